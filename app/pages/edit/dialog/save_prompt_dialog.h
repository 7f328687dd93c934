#pragma once
// Asks before a tab with unsaved changes closes: cancel keeps the tab, "not save" closes it and
// drops the changes, "save" saves and then closes it. The caller does the work of each button.
#include <QWidget>

#include <functional>

class AppButton;

class SavePromptDialog : public QWidget {
    Q_OBJECT
public:
    // The tag the prompt is shown under, so that its buttons close exactly this dialog.
    static constexpr const char* kTag = "checkNeedSave";

    SavePromptDialog(std::function<void()> onCancel, std::function<void()> onNoSave, std::function<void()> onSave,
                     QWidget* parent = nullptr);

    AppButton* cancelButton() const { return m_cancel; }
    AppButton* noSaveButton() const { return m_noSave; }
    AppButton* saveButton() const { return m_save; }

private:
    AppButton* m_cancel = nullptr;
    AppButton* m_noSave = nullptr;
    AppButton* m_save = nullptr;
};

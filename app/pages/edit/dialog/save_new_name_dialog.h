#pragma once
// Asks for a label's name (save under a new name, rename, copy). It only collects the text and
// hands it to the caller's confirm action exactly as typed; the caller checks it and closes.
#include "pages/edit/models/base/template_model.h"

#include <QWidget>

#include <functional>

class AppButton;
class OneLineTextField;
class TextController;

class SaveNewNameDialog : public QWidget {
    Q_OBJECT
public:
    SaveNewNameDialog(std::function<void()> onCancel, std::function<void(const QString&)> onConfirm,
                      const TemplateModel& label, const QString& titleKey, QWidget* parent = nullptr);

    OneLineTextField* nameField() const { return m_field; }
    AppButton* cancelButton() const { return m_cancel; }
    AppButton* okButton() const { return m_ok; }

private:
    TextController* m_name = nullptr;
    OneLineTextField* m_field = nullptr;
    AppButton* m_cancel = nullptr;
    AppButton* m_ok = nullptr;
};

#pragma once
// The notice that a label cannot be uploaded because a file of it is missing, with Cancel,
// Edit and Delete.
#include "pages/share_template/model/upload_template_model.h"

#include <QWidget>

#include <functional>

class AppButton;
class TextLocalize;

class UploadFileFailedDialog : public QWidget {
    Q_OBJECT
public:
    // Each button closes the dialog before its action runs.
    UploadFileFailedDialog(std::function<void()> onDelete, std::function<void()> onEdit, const QString& name,
                           const UploadTemplateModel& result, QWidget* parent = nullptr);

    TextLocalize* message() const { return m_message; }
    AppButton* cancelButton() const { return m_cancel; }
    AppButton* editButton() const { return m_edit; }
    AppButton* deleteButton() const { return m_delete; }

private:
    TextLocalize* m_message = nullptr;
    AppButton* m_cancel = nullptr;
    AppButton* m_edit = nullptr;
    AppButton* m_delete = nullptr;
};

inline constexpr const char* kUploadFileFailedDialogTag = "showUploadFileFailedDialog";

void showUploadFileFailedDialog(std::function<void()> onDelete, std::function<void()> onEdit, const QString& name,
                                const UploadTemplateModel& result);

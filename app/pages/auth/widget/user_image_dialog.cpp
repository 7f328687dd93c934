/*
 * Lets the user replace the avatar: pick a picture, look at it, upload it. m_path carries the
 * state between the steps; it starts as the user's present avatar and becomes a local file after a
 * successful pick. pick prepares the file and redraws the preview, and save uploads only when
 * m_path names an existing file. The file picker is shared by all these dialogs and can be
 * replaced from outside.
 */
#include "pages/auth/widget/user_image_dialog.h"

#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/avatar_picture.h"
#include "pages/auth/provider/user_info_view_model_ex.h"
#include "pages/edit/tool/image_file_picker.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/circular_image_widget.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Empty until one is installed, and selectImage then falls back to imageFilePicker. Being a
// function static, it outlives the single dialogs.
ImageTool::FilePicker& avatarPicker()
{
    static ImageTool::FilePicker picker;
    return picker;
}

} // namespace

UserImageDialog::UserImageDialog(const UserModel& user, QWidget* parent)
    : QWidget(parent)
    , m_path(user.avatar)
{
    setObjectName(QStringLiteral("userImageDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#userImageDialog { background: #F5F5F5; }"));
    setFixedSize(qRound(uiRatio(400)), qRound(uiRatio(350)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, qRound(uiRatio(50)), 0, 0);
    column->setSpacing(0);
    // Needs the column layout set above, which showPicture fetches through layout(), and must run
    // before the buttons are added so that the picture stands over them.
    showPicture();
    column->addSpacing(qRound(uiRatio(60)));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(qRound(uiRatio(20)));
    buttons->addStretch(1);
    buttons->addWidget(appButton({.title = QStringLiteral("button_newSelect"), .onTap = [this] { pick(); },
                                  .width = uiRatio(155), .height = uiRatio(42), .bgColor = QColor(0xFFEEEEEE)}));
    buttons->addWidget(appButton({.title = QStringLiteral("button_save"), .onTap = [this] { save(); },
                                  .width = uiRatio(155), .height = uiRatio(42), .titleColor = Qt::white}));
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
}

void UserImageDialog::showPicture()
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    // A path starting with "http" is a web picture, any other non-empty one a local file. An empty
    // path counts as no file.
    const bool isFile = !m_path.isEmpty() && !m_path.startsWith(QLatin1String("http"));
    auto* picture = circularImageWidget(m_path, {.width = uiRatio(150), .height = uiRatio(150), .isFileImage = isFile,
                                                 .onTap = [this] { pick(); }});
    if (m_picture) {
        // The layout hands back the old picture's item, which is ours to delete.
        delete column->replaceWidget(m_picture, picture);
        m_picture->hide();
        // Deleted later rather than now, because pick may have been started by a tap on this very
        // picture. Hiding it first keeps it from showing over the new one until then.
        m_picture->deleteLater();
    } else {
        column->addWidget(picture, 0, Qt::AlignHCenter);
    }
    m_picture = picture;
}

QString UserImageDialog::selectImage()
{
    const ImageToolData picked = ImageTool::openImageGetData(avatarPicker() ? avatarPicker() : imageFilePicker(this));
    if (picked.isCancelled)
        return {};
    // The overlay covers only the preparation, not the time the picker is open.
    showLodingLocalize();
    const QString prepared = AvatarPicture::prepare(picked, fileTool().cacheDirectoryPath());
    dismissDialog();
    return prepared;
}

void UserImageDialog::pick()
{
    const QString path = selectImage();
    // Cancelled or failed: the former path and preview stay as they are.
    if (path.isEmpty())
        return;
    m_path = path;
    showPicture();
}

void UserImageDialog::save()
{
    // With no new picture chosen, m_path is still the web address or empty, so Save does nothing
    // and the dialog stays open.
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile())
        return;
    showLodingLocalize();
    QPointer<UserImageDialog> self(this);
    UserInfoViewModelEX::uploadAvatar(*userInfoViewModelProvider().read(), m_path, [self](const QString& address) {
        // The loading overlay goes whatever the outcome. An empty address means the upload failed,
        // and the dialog then stays open for another try.
        dismissDialog();
        if (!address.isEmpty() && self)
            closeOwnDialog(self);
    });
}

// Takes effect at the next pick, in open dialogs too. An empty picker brings back the default one.
void installAvatarFilePicker(ImageTool::FilePicker picker)
{
    avatarPicker() = std::move(picker);
}

void showUserImageDialog(const UserModel& user)
{
    OverlayService* service = overlayService();
    // Checked before the dialog's content is created, so that no widget is left without an owner.
    if (!service)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(400);
    frame.height = uiRatio(400);
    frame.dialogBgColor = Qt::white;
    service->showDialog(publicDialogWidget(new UserImageDialog(user), QStringLiteral("user_changeUserImage"), frame));
}

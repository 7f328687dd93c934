/*
 * Builds the password form and sends the change when Save is tapped. Both text controllers report
 * edits to refreshSave, which recomputes m_saveEnabled and puts a new Save button in m_saveRow.
 * save tests the same flag, starts the request and closes the dialog once it succeeds.
 * showUserPasswordChangeDialog puts the form in a titled frame on the overlay.
 */
#include "pages/auth/widget/user_password_change_dialog.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/user_info_view_model_ex.h"
#include "pages/auth/widget/account_row_parts.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_controller.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kEyeHide = QStringLiteral("assets/icons/eye_hide@2x.png");
const QString kEyeOpen = QStringLiteral("assets/icons/eye_open@2x.png");

// The icon path doubles as the object name, so the state shown can be read from the label even
// when the picture is missing. The picture is scaled to the label's present size, so the label
// needs its fixed size before this call.
void showEye(QLabel* eye, bool hidden)
{
    eye->setObjectName(hidden ? kEyeHide : kEyeOpen);
    const QPixmap picture = kit::assetPixmap(hidden ? kEyeHide : kEyeOpen);
    if (!picture.isNull())
        eye->setPixmap(picture.scaled(eye->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

UserPasswordChangeDialog::UserPasswordChangeDialog(const UserModel&, QWidget* parent)
    : QWidget(parent)
    , m_current(new TextController(QString(), this))
    , m_new(new TextController(QString(), this))
{
    setObjectName(QStringLiteral("userPasswordChangeDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#userPasswordChangeDialog { background: #F5F5F5; }"));
    setFixedSize(qRound(uiRatio(400)), qRound(uiRatio(300)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, qRound(uiRatio(20)), 0, 0);
    column->setSpacing(0);
    m_currentField = passwordField(m_current, QStringLiteral("user_currentPassword"));
    // passwordField returns the inner field, whose parent is the white box around it. The box is
    // what belongs in the column.
    column->addWidget(m_currentField->parentWidget(), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(uiRatio(20)));
    m_newField = passwordField(m_new, QStringLiteral("user_newPassword"));
    column->addWidget(m_newField->parentWidget(), 0, Qt::AlignHCenter);
    column->addSpacing(qRound(uiRatio(80)));
    m_saveRow = new QHBoxLayout;
    column->addLayout(m_saveRow);
    column->addStretch(1);
    connect(m_current, &TextController::changed, this, &UserPasswordChangeDialog::refreshSave);
    connect(m_new, &TextController::changed, this, &UserPasswordChangeDialog::refreshSave);
    // Puts in the first Save button, disabled because both texts are still empty. It adds to
    // m_saveRow, so that layout must exist by now.
    refreshSave();
}

OneLineTextField* UserPasswordChangeDialog::passwordField(TextController* text, const QString& hintKey)
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("passwordBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#passwordBox { background: white; border-radius: %1px; }").arg(qRound(uiRatio(6))));
    box->setFixedSize(qRound(uiRatio(350)), qRound(uiRatio(50)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* eye = new QLabel;
    eye->setFixedSize(qRound(uiRatio(30)), qRound(uiRatio(30)));
    showEye(eye, true);
    // The field does not exist yet when its eye's action is made.
    auto self = std::make_shared<QPointer<OneLineTextField>>();
    auto* field = new OneLineTextField(
        Qt::transparent, text, uiRatio(40),
        {.width = uiRatio(300), .hintText = kitText(hintKey), .obscureText = true,
         .leftWidget = AccountRowParts::assetIcon(QStringLiteral("assets/icons/key@3x.png"), 30, 30), .rightWidget = eye,
         .onTapRightWidget =
             [self, eye] {
                 QLineEdit* edit = *self ? (*self)->field() : nullptr;
                 if (!edit)
                     return;
                 // hide is the state to go to, not the present one: a field in Normal mode gives
                 // true and becomes masked, one in Password mode gives false and shows its text.
                 const bool hide = edit->echoMode() != QLineEdit::Password;
                 edit->setEchoMode(hide ? QLineEdit::Password : QLineEdit::Normal);
                 showEye(eye, hide);
             }},
        box);
    *self = field;
    row->addWidget(field, 0, Qt::AlignCenter);
    return field;
}

void UserPasswordChangeDialog::refreshSave()
{
    // Both texts must reach the minimum: lengths 8 and 6 enable Save, 8 and 5 do not.
    m_saveEnabled = m_current->text().size() >= kMinLength && m_new->text().size() >= kMinLength;
    if (m_save) {
        // deleteLater frees the old button only when control is back in the event loop, so it is
        // taken out of the row and hidden now; otherwise it could still show beside its successor.
        m_saveRow->removeWidget(m_save);
        m_save->hide();
        m_save->deleteLater();
    }
    m_save = appButton({.title = QStringLiteral("button_save"), .onTap = [this] { save(); }, .isEnable = m_saveEnabled,
                        .width = uiRatio(155), .height = uiRatio(40),
                        .bgColor = QColor::fromRgba(m_saveEnabled ? kThemeColor : kNattierBlueColor267ECA),
                        .titleColor = Qt::white});
    m_saveRow->addWidget(m_save, 0, Qt::AlignHCenter);
}

void UserPasswordChangeDialog::save()
{
    // save is public and can be called without the button, so the flag is tested here too.
    if (!m_saveEnabled)
        return;
    showLodingLocalize();
    QPointer<UserPasswordChangeDialog> self(this);
    // The new password goes before the current one in this call.
    UserInfoViewModelEX::changePassword(*userInfoViewModelProvider().read(), m_new->text(), m_current->text(),
        [self](bool ok) {
            // The loading overlay is dismissed before self is tested, so that happens even if the
            // form was destroyed during the request. A failure then leaves the form open with both
            // texts in place.
            dismissDialog();
            if (!ok || !self)
                return;
            closeOwnDialog(self);
            showToastLocalize(QStringLiteral("tips_changeSuccess"));
        });
}

void showUserPasswordChangeDialog(const UserModel& user)
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(400);
    frame.height = uiRatio(350);
    frame.dialogBgColor = Qt::white;
    service->showDialog(publicDialogWidget(new UserPasswordChangeDialog(user), QStringLiteral("user_changePassword"), frame));
}

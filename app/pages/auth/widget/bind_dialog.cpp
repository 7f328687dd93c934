/*
 * Lists the sign-in providers with their binding state and lets the user bind or unbind them. The
 * rows are rebuilt from the process-wide user holder whenever its state changes, so the tap
 * handlers never touch a row: they start an operation, and a changed user brings the redraw.
 * Binding shares one polling task between the waiting dialog, whose cancel button stops it, and
 * the handler of the result. That handler finds the waiting dialog by its tag and does not need
 * this widget to be alive.
 */
#include "pages/auth/widget/bind_dialog.h"

#include "common/color/app_colors.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/model/user_model_ex.h"
#include "pages/auth/provider/third_login.h"
#include "pages/auth/provider/user_info_view_model_ex.h"
#include "pages/auth/widget/account_row_parts.h"
#include "pages/auth/widget/email_check_dialog.h"
#include "widget/app_button.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/tile_widget.h"

#include <QVBoxLayout>

using namespace UserModelEx;

namespace {

// The order on screen. A type missing here, such as google or email, gets no row, even though
// other code can handle it.
constexpr ThirdPartyType kRows[] = {ThirdPartyType::apple, ThirdPartyType::facebook, ThirdPartyType::amazon};

// The user may have closed the waiting dialog before the result arrives, so the handlers ask
// before dismissing it. Without an overlay service the answer is false.
bool waitingShown()
{
    OverlayService* service = overlayService();
    return service && service->dialogTags().contains(BindDialog::kWaitingTag);
}

} // namespace

BindDialog::BindDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("bindDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#bindDialog { background: #F5F5F5; }"));
    // The content takes what the title bar leaves of the 500 × 550 frame set up in showBindDialog;
    // the two sizes have to be changed together.
    setFixedSize(qRound(uiRatio(500)), qRound(uiRatio(550) - kDialogTitleWidgetHeight()));
    auto* column = new QVBoxLayout(this);
    const int margin = qRound(uiRatio(20));
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addStretch(1);
    // The subscription is kept in a member so that it lasts as long as the dialog. The direct call
    // after it makes sure that rows exist before the first change.
    m_user = userInfoViewModelProvider().read()->watch([this](const UserInfoState&) { redraw(); });
    redraw();
}

TileWidget* BindDialog::row(ThirdPartyType type) const
{
    // Relies on the object name that redraw gives each tile; a type without a row yields nullptr.
    for (TileWidget* tile : m_tiles)
        if (tile->objectName() == ThirdPartyTypeEx::toString(type))
            return tile;
    return nullptr;
}

void BindDialog::redraw()
{
    // The list is emptied before the old tiles are taken apart, so m_tiles never holds one on its
    // way out. With deleteLater a tile lives until control is back in the event loop, which
    // protects a handler of the tile or its button that is still running.
    for (TileWidget* tile : std::exchange(m_tiles, {})) {
        m_rows->removeWidget(tile);
        tile->hide();
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    const UserModel user = userInfoViewModelProvider().read()->model();
    // The width between the side margins: 500 - 2 × 20 = 460 design pixels.
    const double width = uiRatio(500) - 2 * uiRatio(20);
    const int count = int(std::size(kRows));
    for (int i = 0; i < count; ++i) {
        const ThirdPartyType type = kRows[i];
        const bool bound = hasBind(user, type);
        auto* button = appButton({.title = bound ? QStringLiteral("bound") : QStringLiteral("bind"),
                                  .onTap = [this, type] { tapRow(type); }, .width = uiRatio(80), .height = uiRatio(30),
                                  .bgColor = bound ? QColor::fromRgba(kThemeColor) : QColor(Qt::white),
                                  .borderColor = bound ? QColor(Qt::transparent) : QColor::fromRgba(kThemeColor),
                                  .radius = uiRatio(15),
                                  .titleColor = bound ? QColor(Qt::white) : QColor::fromRgba(kThemeColor),
                                  .fontSize = uiRatio(11)});
        // The button and the tile around it lead to the same tapRow, so the whole row reacts. With
        // three rows, i = 0 rounds the top, i = 2 rounds the bottom, and the dividing line follows
        // rows 0 and 1.
        auto* tile = tileWidget(uiRatio(50),
                                {.text = ThirdPartyTypeEx::displayName(type),
                                 .leftIconWidget = AccountRowParts::assetIcon(ThirdPartyTypeEx::icon(type), 25, 25),
                                 .leftIconWidgetSize = QSize(qRound(uiRatio(25)), qRound(uiRatio(25))),
                                 .rightWidget = button,
                                 .rightWidgetSize = QSize(qRound(uiRatio(80)), qRound(uiRatio(30))),
                                 .borderRadiusTop = i == 0, .borderRadiusBottom = i == count - 1,
                                 .showCutOffLine = i < count - 1,
                                 .padding = QMargins(qRound(uiRatio(20)), 0, qRound(uiRatio(20)), 0), .width = width,
                                 .onTap = [this, type] { tapRow(type); }},
                                this);
        tile->setObjectName(ThirdPartyTypeEx::toString(type));
        tile->setProperty("bound", bound);
        m_rows->addWidget(tile);
        m_tiles.append(tile);
    }
}

void BindDialog::tapRow(ThirdPartyType type)
{
    // The user is read again at the tap instead of trusting what was drawn, and the choice between
    // binding and unbinding rests on that.
    const UserModel user = userInfoViewModelProvider().read()->model();
    if (hasBind(user, type))
        askUnbind(type);
    else
        bind(type);
}

void BindDialog::askUnbind(ThirdPartyType type)
{
    const UserModel user = userInfoViewModelProvider().read()->model();
    CustomDialogArgs args;
    // In this case unbinding is not offered at all: the confirm button opens the e-mail dialog, so
    // that another way to sign in can be set up first. The address is copied into the callback
    // because `user` is gone by the time it runs.
    if (isOnlyOneBind(user)) {
        args.tag = kCantUnbindTag;
        args.title = QStringLiteral("cannotUnbind");
        args.content = QStringLiteral("cannotUnbindReason");
        args.oktitle = QStringLiteral("goBind");
        args.onOK = [email = user.email] { emailCheckDialog(email, false); };
    } else {
        args.tag = kUnbindTag;
        args.content = QStringLiteral("confirmUnbind");
        // The holder is fetched on confirmation. No callback is passed, since a confirmed removal
        // changes the user and the subscription redraws the rows.
        args.onOK = [type] { UserInfoViewModelEX::unbind(*userInfoViewModelProvider().read(), type); };
    }
    customDialog(std::move(args));
}

void BindDialog::bind(ThirdPartyType type)
{
    // Held jointly by the cancel button and the result handler, so it outlives this method.
    auto loop = ThirdLogin::makePollingTask();
    CustomDialogArgs waiting;
    waiting.tag = kWaitingTag;
    waiting.width = uiRatio(300);
    waiting.height = uiRatio(240);
    waiting.showBlueTitleWidget = false;
    // A click beside the dialog must not close it, because that would hide the wait without going
    // through onCancel, which stops the polling.
    waiting.clickMaskDismiss = false;
    waiting.contentWidget = loadingBoxWidget(QStringLiteral("binding"));
    waiting.oktitle = QString();
    waiting.cancelTitle = QStringLiteral("cancelBinding");
    waiting.onCancel = [loop] { loop->cancel(); };
    // Shown before the binding starts, so that a failure reported at once already finds the dialog
    // to dismiss.
    customDialog(std::move(waiting));

    ThirdLogin::thirdBind(*userInfoViewModelProvider().read(), loop, type, [loop](ThirdLoginResult result) {
        // No browser, or no such sign-in in this build: nothing will come back to wait for.
        if (result.failure == ThirdLoginFailure::browser || result.failure == ThirdLoginFailure::notAvailable) {
            if (waitingShown())
                dismissDialog(kWaitingTag);
            showToastLocalize(result.failure == ThirdLoginFailure::browser ? QStringLiteral("openBrowserFailed")
                                                                            : QStringLiteral("signInNotAvailable"));
            return;
        }
        // No token (cancelled, the provider's error, out of time): the waiting dialog stays
        // for the user to cancel.
        if (!result.user)
            return;
        // A user is present from here on, so the attempt has come to its end, whether or not the
        // service accepted it.
        if (waitingShown())
            dismissDialog(kWaitingTag);
        // Success and a plain refusal both end here without a further dialog; just the account
        // that belongs to someone else is explained below.
        if (result.failure != ThirdLoginFailure::alreadyBound)
            return;
        CustomDialogArgs failed;
        failed.title = QStringLiteral("bindFailed");
        failed.content = QStringLiteral("accountAlreadyBound");
        failed.cancelTitle = QStringLiteral("iUnderstand");
        failed.oktitle = QStringLiteral("button_ok");
        failed.onOK = [loop] { loop->cancel(); };
        // Copies the handler, so it has to come after onOK is set and before the arguments are
        // moved away. Either button thus cancels the task.
        failed.onCancel = failed.onOK;
        customDialog(std::move(failed));
    });
}

void showBindDialog()
{
    OverlayService* service = overlayService();
    // Tested before the BindDialog is created, since without a service nobody would take over the
    // parentless widget.
    if (!service)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(500);
    frame.height = uiRatio(550);
    frame.dialogBgColor = Qt::white;
    service->showDialog(publicDialogWidget(new BindDialog, QStringLiteral("otherLoginMethods"), frame),
                        {.clickMaskDismiss = false});
}

/*
 * Builds a fixed-size warning panel whose OK button is replaced once a second while m_counter runs
 * down. The timer callback and drawOk() share that counter, and confirm() checks it again before
 * it sends anything. The view model's answer comes back in a callback, which takes down the
 * loading overlay first and then, on success, this dialog and the settings dialog.
 */
#include "pages/auth/widget/cancel_account_dialog.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/user_info_view_model_ex.h"
#include "pages/auth/widget/account_row_parts.h"
#include "pages/auth/widget/user_setting_dialog.h"
#include "l10n/text_localize.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QPointer>
#include <QVBoxLayout>

CancelAccountDialog::CancelAccountDialog(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cancelAccountDialog"));
    // The content is 50 units lower than the 340-unit frame that showCancelAccountDialog() asks
    // for, so the two sizes have to change together.
    setFixedSize(qRound(uiRatio(500)), qRound(uiRatio(340) - uiRatio(50)));
    auto* column = new QVBoxLayout(this);
    const int side = qRound(uiRatio(30));
    column->setContentsMargins(side, qRound(uiRatio(20)), side, qRound(uiRatio(20)));
    column->setSpacing(0);
    column->addWidget(AccountRowParts::assetIcon(QStringLiteral("assets/icons/notice_yellow@2x.png"), 50, 50),
                      0, Qt::AlignHCenter);
    column->addSpacing(qRound(uiRatio(20)));
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("describeBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#describeBox { background: white; border: 1px solid #EEEEEE; border-radius: %1px; }")
                           .arg(qRound(uiRatio(10))));
    box->setFixedHeight(qRound(uiRatio(100)));
    auto* inBox = new QVBoxLayout(box);
    auto* describe = new TextLocalize(QStringLiteral("user_deletedAccountDescribe"), {.textAlign = Qt::AlignCenter});
    describe->setWordWrap(true);
    inBox->addWidget(describe);
    column->addWidget(box);
    column->addSpacing(qRound(uiRatio(30)));
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(appButton({.title = QStringLiteral("button_cancel"),
                                    .onTap = [this] { closeOwnDialog(this); }, .width = uiRatio(205),
                                    .height = uiRatio(40), .bgColor = QColor(0xFFEEEEEE),
                                    .titleColor = QColor(0xFF333333)}));
    m_buttons->addStretch(1);
    column->addLayout(m_buttons);
    column->addStretch(1);
    // Draws the first button before the timer starts, so the full count of 10 is on screen during
    // the first second.
    drawOk();
    // The tick belongs to this dialog and ends with it.
    m_tick.startRepeating(1000, [this] {
        --m_counter;
        // The timer goes on after zero. Negative counts redraw nothing, so the enabled button
        // drawn at 0 stays in place.
        if (m_counter >= 0)
            drawOk();
    });
}

void CancelAccountDialog::drawOk()
{
    const bool ready = m_counter <= 0;
    // During the countdown the label is translated here, because the seconds are joined to it, as
    // in "(7s)"; at 0 the bare key is passed on.
    const QString title = ready ? QStringLiteral("button_ok")
                                : kitText(QStringLiteral("button_ok")) + QStringLiteral("(%1s)").arg(m_counter);
    // Label, colour and enabled state are given at creation, so the old button makes way for a new
    // one.
    if (m_ok) {
        m_buttons->removeWidget(m_ok);
        m_ok->hide();
        m_ok->deleteLater();
    }
    m_ok = appButton({.title = title, .onTap = [this] { confirm(); }, .isEnable = ready, .width = uiRatio(205),
                      .height = uiRatio(40), .bgColor = QColor::fromRgba(ready ? kThemeColor : kNattierBlueColor267ECA),
                      .titleColor = Qt::white});
    m_buttons->addWidget(m_ok);
}

void CancelAccountDialog::confirm()
{
    // This method is public and can be reached without the button, so the countdown is enforced
    // here as well.
    if (m_counter > 0)
        return;
    showLodingLocalize();
    // The reply may arrive after the dialog is gone; the pointer is then null and only the closing
    // of this dialog is skipped.
    QPointer<CancelAccountDialog> self(this);
    UserInfoViewModelEX::cancelAccount(*userInfoViewModelProvider().read(), [self](bool ok) {
        dismissDialog();
        // After a failure the dialog stays open, and OK can be pressed again without a new
        // countdown.
        if (!ok)
            return;
        if (self)
            closeOwnDialog(self);
        dismissDialog(UserSettingDialog::kTag);
    });
}

void showCancelAccountDialog()
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(500);
    frame.height = uiRatio(340);
    frame.dialogBgColor = Qt::white;
    service->showDialog(publicDialogWidget(new CancelAccountDialog, QStringLiteral("user_deletedAccountTitle"), frame));
}

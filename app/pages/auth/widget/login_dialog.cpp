/*
 * Opens the sign-in page in a framed dialog and ties the frame's cross to closing it and resetting
 * the consent; without an overlay service it does nothing.
 */
#include "pages/auth/widget/login_dialog.h"

#include "manager/screen/screen_manage.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "pages/auth/widget/user_login_page.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

void loginDialog(bool showNeedLogin)
{
    OverlayService* service = overlayService();
    if (!service)
        return;
    PublicDialogArgs frame;
    frame.width = uiRatio(1100);
    frame.height = uiRatio(700);
    frame.onTapClose = [] {
        dismissDialog(UserLoginPage::kDialogTag);
        // Closed by the cross: the next opening asks for the consent again.
        agreementStateVMProvider().reset();
    };
    // Mask clicks and the back action are turned off, so they cannot close the dialog past the
    // handler above, which also resets the consent.
    service->showDialog(publicDialogWidget(new UserLoginPage, QStringLiteral("user_login"), frame),
                        {.tag = UserLoginPage::kDialogTag, .clickMaskDismiss = false, .backDismiss = false});
    if (showNeedLogin)
        showToastLocalize(QStringLiteral("tips_plsLogin"));
}

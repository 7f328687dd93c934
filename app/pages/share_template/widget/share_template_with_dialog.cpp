/*
 * Runs a share and shows how it ended: shareTextOf toasts any reason a failed share carries and
 * passes the text on, and shareTemplateWithDialog frames that with the loading overlay and the
 * share-code dialog.
 */
#include "pages/share_template/widget/share_template_with_dialog.h"

#include "pages/share_template/widget/share_code_dialog.h"
#include "widget/overlay/app_overlay.h"

void shareTextOf(const TemplateModel& label, std::function<void(const QString& text)> done, ShareTemplateFamily& family)
{
    const auto heard = [done = std::move(done)](const ShareTemplateResult& result) {
        if (result.text.isEmpty() && !result.failure.isEmpty())
            showToastLocalize(result.failure);
        done(result.text);
    };
    readShareTemplate(label, heard, family);
}

void shareTemplateWithDialog(const TemplateModel& label, ShareTemplateFamily& family)
{
    showLodingLocalize();
    const auto shown = [](const QString& text) {
        dismissDialog();
        // An empty text means the share failed, so there is no code to show.
        if (!text.isEmpty())
            showShareCodeDialog(text);
    };
    shareTextOf(label, shown, family);
}

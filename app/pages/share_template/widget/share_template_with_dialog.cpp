#include "pages/share_template/widget/share_template_with_dialog.h"

#include "pages/share_template/provider/share_template_provider.h"
#include "pages/share_template/widget/share_code_dialog.h"
#include "widget/overlay/app_overlay.h"

void shareTextOf(const TemplateModel& label, std::function<void(const QString& text)> done)
{
    readShareTemplate(label, [done = std::move(done)](const ShareTemplateResult& result) {
        if (result.text.isEmpty() && !result.failure.isEmpty())
            showToastLocalize(result.failure);
        done(result.text);
    });
}

void shareTemplateWithDialog(const TemplateModel& label)
{
    showLodingLocalize();
    shareTextOf(label, [](const QString& text) {
        dismissDialog();
        if (!text.isEmpty())
            showShareCodeDialog(text);
    });
}

/*
 * Keeps two process-wide slots, the sharing object and the sign-in callback; the setters replace
 * them, and asking for sign-in shows a toast while no callback is set.
 */
#include "pages/template_widget/widget/template_upload_sharing.h"

#include "widget/overlay/app_overlay.h"

namespace {

// Built on first use, so it is ready whenever a setter runs.
std::shared_ptr<TemplateUploadSharing>& part()
{
    static std::shared_ptr<TemplateUploadSharing> shared;
    return shared;
}

std::function<void()>& signIn()
{
    static std::function<void()> show;
    return show;
}

} // namespace

void setTemplateUploadSharing(std::shared_ptr<TemplateUploadSharing> shared) { part() = std::move(shared); }
// Null until set; the pointer is borrowed and the slot keeps ownership.
TemplateUploadSharing* templateUploadSharing() { return part().get(); }

void setTemplateLibrarySignIn(std::function<void()> showLogin) { signIn() = std::move(showLogin); }

void showTemplateLibrarySignIn()
{
    if (signIn())
        signIn()();
    else
        showToastLocalize(QStringLiteral("tips_plsLogin"));
}

/*
 * Reads the chosen model's device name and the current language code at the moment of the call and
 * passes both to getQALink. A failed reply reaches the callback as an empty string, so done needs
 * no error case.
 */
#include "pages/home/provider/help_center_url.h"

#include "l10n/app_lang.h"
#include "manager/net/net_service_template.h"
#include "pages/home/provider/home_info_sources.h"
#include "pages/home/provider/select_printer_view_model.h"

void getHelpCenterURL(std::function<void(const QString& address)> done)
{
    const HomeInfoSources sources = homeInfoSources();
    const QString device = sources.selection()->getState().deviceName;
    const QString lang = sources.lang()->currentLangCode();
    NetServiceTemplate::getQALink(sources.net(), device, lang, 0, [done = std::move(done)](ModelResult<QString> reply) {
        done(reply ? *reply : QString());
    });
}

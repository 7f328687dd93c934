/*
 * Holds one replaceable set of sources and hands out completed copies of it. Callers get
 * functions, so a holder is looked up only when its function is called.
 */
#include "pages/home/provider/home_info_sources.h"

#include "l10n/app_lang.h"
#include "manager/net/net_service.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"

namespace {

HomeInfoSources& installed()
{
    static HomeInfoSources sources;
    return sources;
}

} // namespace

void installHomeInfoSources(HomeInfoSources sources)
{
    installed() = std::move(sources);
}

HomeInfoSources homeInfoSources()
{
    // The gaps are filled in a copy; the installed set keeps its empty members, and each one can
    // be replaced on its own.
    HomeInfoSources s = installed();
    if (!s.net)
        s.net = []() -> NetService& { return netSerice(); };
    if (!s.lang)
        s.lang = [] { return appLangProvider().read(); };
    if (!s.catalogue)
        s.catalogue = [] { return printerInfoViewModelProvider().read(); };
    if (!s.selection)
        s.selection = [] { return selectPrinterViewModelProvider().read(); };
    return s;
}

#pragma once
// What the banner list and the help link read: the service client and the holders of the
// language, the printer-model catalogue and the chosen model. Tests install their own.
#include <functional>
#include <memory>

class AppLang;
class NetService;
class PrinterInfoViewModel;
class SelectPrinterViewModel;

struct HomeInfoSources {
    // An empty member means the process-wide one.
    std::function<NetService&()> net;
    std::function<std::shared_ptr<AppLang>()> lang;
    std::function<std::shared_ptr<PrinterInfoViewModel>()> catalogue;
    std::function<std::shared_ptr<SelectPrinterViewModel>()> selection;
};

// Replaces what the banner list and the help link read; `{}` restores the process-wide ones.
void installHomeInfoSources(HomeInfoSources sources);
// The installed sources, every member filled.
HomeInfoSources homeInfoSources();

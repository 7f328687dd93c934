#pragma once
// What the print panel's CUPS tests share: the panel's dependencies over the real scheduler, the
// wait for its printer list, and one print on the fake clock.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include <QStringList>

#include <optional>

class CupsPrintService;
class FakeClock;
class HiveManager;

namespace PrintPanelCups {

// Jobs go through `service`; the printers are those `cups` lists, kept in `db`. Toasts are
// collected in `toasts`, or dropped when it is null.
PrintPanelDeps deps(HiveManager& db, CupsPrintService& cups, PrintService& service, int maxPrintNum,
                    QStringList* toasts = nullptr);

// Whether the panel listed its printers within 30 s.
bool waitForPrinters(PrintTemplateDialog4& panel);

// Taps print and moves `clock` by `pollMs` steps until the panel reports; none when it has not
// reported within `deadlineMs`.
std::optional<PrintReport> print(PrintTemplateDialog4& panel, FakeClock& clock, qint64 pollMs, int deadlineMs);

} // namespace PrintPanelCups

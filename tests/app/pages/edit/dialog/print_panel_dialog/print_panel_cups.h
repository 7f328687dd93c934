#pragma once
// What the print panel's CUPS tests share: the real scheduler and the panel's dependencies over
// it, the wait for its printer list, and one print on the fake clock.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "manager/database/hive_manager.h"
#include "printer/cups_print_service.h"
#include "recording_print_service.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class FakeClock;

namespace PrintPanelCups {

// Jobs go through `service`; the printers are those `cups` lists, kept in `db`. Toasts are
// collected in `toasts`, or dropped when it is null.
PrintPanelDeps deps(HiveManager& db, CupsPrintService& cups, PrintService& service, int maxPrintNum,
                    QStringList* toasts = nullptr);

// The real scheduler, a service over it that records the id of every job sent, and a database
// of its own for the panel's printer list; `dbOpen` says whether the database opened.
struct Rig {
    Rig();
    PrintPanelDeps deps(int maxPrintNum, QStringList* toasts = nullptr);

    QTemporaryDir dir;
    HiveManager db;
    bool dbOpen = false;
    CupsPrintService cups;
    QList<int> ids;
    RecordingService service;
};

// Whether the panel listed its printers within 30 s.
bool waitForPrinters(PrintTemplateDialog4& panel);

// Taps print and moves `clock` by `pollMs` steps until the panel reports; none when it has not
// reported within `deadlineMs`.
std::optional<PrintReport> print(PrintTemplateDialog4& panel, FakeClock& clock, qint64 pollMs, int deadlineMs);

} // namespace PrintPanelCups

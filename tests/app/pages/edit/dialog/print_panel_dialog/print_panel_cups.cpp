/*
 * Wires the print panel to CUPS for the tests and drives it from outside: the printer list is
 * awaited in real time, while a print moves only as the fake clock is advanced.
 */
#include "print_panel_cups.h"

#include "support/clock_wait.h"
#include "support/fake_clock.h"

#include <QSignalSpy>
#include <QTest>

namespace PrintPanelCups {

PrintPanelDeps deps(HiveManager& db, CupsPrintService& cups, PrintService& service, int maxPrintNum, QStringList* toasts)
{
    PrintPanelDeps d;
    d.service = &service;
    d.printers = std::make_shared<PrinterList>(db, PrinterList::serviceLister(cups));
    d.maxPrintNum = maxPrintNum;
    PrintPanelPrinter::Hooks hooks;
    hooks.toast = [toasts](const QString& text) {
        if (toasts)
            toasts->append(text);
    };
    d.hooks = hooks;
    return d;
}

// The initializers rely on the declaration order in Rig: the directory and database exist before
// the database is opened, the scheduler and id list before the service that uses them.
Rig::Rig() : dbOpen(db.initDB(dir.path()).ok()), service(cups, &ids) {}

PrintPanelDeps Rig::deps(int maxPrintNum, QStringList* toasts)
{
    return PrintPanelCups::deps(db, cups, service, maxPrintNum, toasts);
}

bool waitForPrinters(PrintTemplateDialog4& panel)
{
    return QTest::qWaitFor([&] { return panel.printers().state().phase != PrinterListState::Phase::loading; }, 30'000);
}

std::optional<PrintReport> print(PrintTemplateDialog4& panel, FakeClock& clock, qint64 pollMs, int deadlineMs)
{
    // The spy must listen before the tap, or an early report would be missed.
    QSignalSpy done(&panel, &PrintTemplateDialog4::printFinished);
    panel.tapPrint();
    clock.advance(PrintTemplateDialog4::kPrintDelayMs);
    if (!advanceUntil(clock, pollMs, [&] { return !done.isEmpty(); }, deadlineMs))
        return std::nullopt;
    return done.first().first().value<PrintReport>();
}

} // namespace PrintPanelCups

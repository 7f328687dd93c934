#pragma once
// The printer list of the print panel: the pseudo printer "PDF" followed by the printing
// service's printers, and the current printer, remembered across runs under
// "last_printer_name". Names match exactly; a remembered or current printer that is no longer
// listed leaves "PDF" current.
#include "manager/database/hive_manager.h"
#include "printer/printer.h"
#include "shared/state/family.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

struct PrinterListState {
    enum class Phase { loading, value, failure };
    Phase phase = Phase::loading;
    QString name;  // the current printer's name once loaded
    // The names listed, "PDF" first: a refresh that finds another printer is a new state even
    // when the current printer stays.
    QStringList printers;

    bool operator==(const PrinterListState&) const = default;
};

class PrintService;

class PrinterList : public state::Holder<PrinterListState> {
public:
    static inline const QString kLastPrinterKey = QStringLiteral("last_printer_name");
    // Asks for the printers and hands them to `done` later, on the UI thread.
    using Lister = std::function<void(std::function<void(QList<Printer>)> done)>;

    PrinterList(HiveManager& db, Lister lister);
    // Lists through the service on a worker thread.
    static Lister serviceLister(PrintService& service);

    void reload();
    // Makes the first listed printer of exactly that name current and remembers it; false (and
    // nothing changed) when the list is empty or holds no such printer.
    bool updateCurrentPrint(const QString& name);
    QStringList getAllPrinter() const;
    Printer currentPrinter() const { return m_current; }

protected:
    PrinterListState build() override;

private:
    void load(std::function<void()> then);
    std::optional<QString> rememberedName() const;
    const Printer* listed(const QString& name) const;

    HiveManager& m_db;
    Lister m_lister;
    QList<Printer> m_printers;
    Printer m_current = pseudoPrinter();
    std::shared_ptr<QObject> m_alive = std::make_shared<QObject>();
};

// The print panel's handle; the list is loaded anew each time a panel opens.
state::Single<PrinterList>& printerListProvider();

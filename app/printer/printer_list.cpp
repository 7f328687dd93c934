/*
 * Loads the printer names off the UI thread, settles which printer is current and publishes both
 * as one state. The first build and later reloads share one loading path, which replaces the list
 * and reconciles the current printer with the stored name before its caller's continuation picks
 * the phase to publish. A choice by the user skips loading and works on the list already held, so
 * it succeeds only after a load has answered.
 */
#include "printer/printer_list.h"

#include "printer/print_service.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

PrinterList::PrinterList(HiveManager& db, Lister lister)
    : m_db(db)
    , m_lister(std::move(lister))
{
}

PrinterList::Lister PrinterList::serviceLister(PrintService& service)
{
    // The service is captured by reference and used on a worker thread, so it must outlive every
    // listing still running.
    return [&service](std::function<void(QList<Printer>)> done) {
        auto* watcher = new QFutureWatcher<QList<Printer>>();
        QObject::connect(watcher, &QFutureWatcher<QList<Printer>>::finished, watcher, [watcher, done = std::move(done)] {
            watcher->deleteLater();
            done(watcher->result());
        });
        // Set only after the signal is connected, so that a listing that finishes quickly is not
        // missed.
        watcher->setFuture(QtConcurrent::run([&service] { return service.listPrinters(); }));
    };
}

PrinterListState PrinterList::build()
{
    // The answer may come at once; it must not reach the state before this build returns.
    QPointer<QObject> alive(m_alive.get());
    QMetaObject::invokeMethod(
        m_alive.get(),
        [this, alive] {
            if (!alive)
                return;
            load([this] {
                const std::optional<QString> remembered = rememberedName();
                if (remembered && !listed(*remembered)) {
                    // The stored name is left untouched, so a later reload can still pick that
                    // printer once it is listed again.
                    m_current = pseudoPrinter();
                    setState({PrinterListState::Phase::failure, m_current.name, getAllPrinter()});
                    return;
                }
                setState({PrinterListState::Phase::value, m_current.name, getAllPrinter()});
            });
        },
        Qt::QueuedConnection);
    return {};
}

void PrinterList::reload()
{
    load([this] {
        // A remembered printer that is still not listed leaves the failure as it was.
        const std::optional<QString> remembered = rememberedName();
        // Worked out before setState, because it reads the phase that call replaces.
        const bool stillMissing = remembered && !listed(*remembered) && state().phase == PrinterListState::Phase::failure;
        setState({stillMissing ? PrinterListState::Phase::failure : PrinterListState::Phase::value, m_current.name, getAllPrinter()});
    });
}

void PrinterList::load(std::function<void()> then)
{
    QPointer<QObject> alive(m_alive.get());
    // The answer may come after this object is gone: `alive` is tested first, and only then is a
    // member touched.
    m_lister([this, alive, then = std::move(then)](QList<Printer> printers) {
        if (!alive || disposed())
            return;
        m_printers.clear();
        m_printers.append(pseudoPrinter());
        m_printers.append(printers);
        // The stored name wins over the current one. With "A" stored, "B" current and both listed,
        // "A" becomes current; with only "B" listed, "B" stays.
        if (const std::optional<QString> remembered = rememberedName()) {
            if (const Printer* printer = listed(*remembered))
                m_current = *printer;
        }
        // A printer that went away is not printed to.
        if (const Printer* still = listed(m_current.name))
            m_current = *still;
        else
            m_current = pseudoPrinter();
        then();
    });
}

std::optional<QString> PrinterList::rememberedName() const
{
    if (!m_db.isOpen())
        return std::nullopt;
    const std::optional<hive::HiveValue> value = m_db.keyValue().getValue(kLastPrinterKey);
    if (!value)
        return std::nullopt;
    const QString* text = value->get<QString>();
    // A stored value that is not text still counts as remembered, under an empty name, unlike a
    // missing one.
    return text ? std::optional<QString>(*text) : std::optional<QString>(QString());
}

const Printer* PrinterList::listed(const QString& name) const
{
    // The pseudo printer stands first, so its name finds it even if a service printer shares that
    // name. The pointer is good only until the list changes.
    for (const Printer& printer : m_printers) {
        if (printer.name == name)
            return &printer;
    }
    return nullptr;
}

bool PrinterList::updateCurrentPrint(const QString& name)
{
    if (m_printers.isEmpty())
        return false;
    const Printer* printer = listed(name);
    if (!printer)
        return false;
    m_current = *printer;
    // With the database closed the choice still holds, but only as long as this object.
    if (m_db.isOpen())
        m_db.keyValue().addKeyValue(kLastPrinterKey, hive::HiveValue(name));
    setState({PrinterListState::Phase::value, name, getAllPrinter()});
    return true;
}

QStringList PrinterList::getAllPrinter() const
{
    QStringList names;
    for (const Printer& printer : m_printers)
        names.append(printer.name);
    return names;
}

state::Single<PrinterList>& printerListProvider()
{
    // The database and the service are looked up when the factory runs, not when the handle is
    // made.
    static state::Single<PrinterList> provider(
        [] { return std::make_shared<PrinterList>(hiveDB(), PrinterList::serviceLister(printService())); },
        state::Lifetime::AutoDispose);
    return provider;
}

// The library page of the real program, offscreen, over a stored library of 2,000 or 10,000
// labels written as the program writes them: a folder with the label's JSON and its preview, and
// a record in the database, with a printer model chosen earlier. Every figure runs to the cards
// in view painted: BM_StartToFirstCards from the start-up to the local tab's first cards painted
// with their previews; BM_Search from the Enter after a typed name, BM_Sort from the tap on a
// sort row, both to the new cards painted with their previews; BM_ScrollPage from a Page Down
// on the grid to the cards of the next page painted (their previews follow on workers; the
// counter previews_ms says when). The program starts once per process, so run each entry alone
// (--benchmark_filter=StartToFirstCards/2000) and start the process again for more starts. With
// QV_SCREENSHOT_DIR set, each entry saves the window as it left it there.
#include "app/journeys/journey_app.h"

#include "common/tool/freed_memory.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/home/home.h"
#include "pages/home/model/printer_info_model.h"
#include "pages/home/widget/template_cell.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "pages/template_widget/widget/template_sort_popup.h"
#include "support/test_files.h"
#include "tool/id/random_sha1.h"
#include "widget/views/search_suggestion_bar.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kDevice = QStringLiteral("L2 Pro");
const char* const kWords[] = {"Shelf", "Box", "Tray", "Bin", "Drawer", "Rack", "Crate", "Folder"};

// A label card's preview as the editor saves it: the label drawn at 8 pixels a millimetre.
QByteArray previewBytes()
{
    QImage preview(400, 240, QImage::Format_ARGB32);
    preview.fill(Qt::white);
    QPainter paint(&preview);
    paint.setPen(QPen(QColor(0x4A90D9), 6));
    paint.drawRect(preview.rect().adjusted(8, 8, -8, -8));
    paint.setFont(QFont(QStringLiteral("Sans"), 36, QFont::Bold));
    paint.drawText(preview.rect(), Qt::AlignCenter, QStringLiteral("Shelf 1234"));
    paint.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    preview.save(&buffer, "PNG");
    return bytes;
}

// `count` labels of 50 × 30 mm with a few kilobytes of elements each, named "<word> <n>", saved a
// minute apart, in the library folder and the database of the data folder above it.
bool writeLibrary(const QString& library, int count)
{
    HiveManager db;
    if (!db.initDB(QFileInfo(library).absolutePath()).ok())
        return false;
    PrinterInfoModel printer;
    printer.deviceName = kDevice;
    bool ok = db.printers().setLastUsePrinter(printer);
    const QByteArray preview = previewBytes();
    QString elements = QStringLiteral("[");
    for (int e = 0; e < 6; ++e)
        elements += QStringLiteral("%1{\"type\":0,\"content\":\"%2\"}").arg(e ? QStringLiteral(",") : QString(), QString(700, QLatin1Char('x')));
    elements += QLatin1Char(']');
    const QDateTime start = QDateTime::fromString(QStringLiteral("2025-01-01T08:00:00"), Qt::ISODate);
    for (int i = 0; i < count && ok; ++i) {
        TemplateModel label = makeTemplateModel(QStringLiteral("%1 %2").arg(QLatin1String(kWords[i % 8])).arg(i));
        label.device = kDevice;
        label.ribbonData = elements;
        label.updateTime = start.addSecs(60 * ((i * 7919) % count)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        label.localDirectoryName = randomSHA1();
        const QString folder = library + QLatin1Char('/') + label.localDirectoryName;
        writeFile(folder + QStringLiteral("/template.json"), templateModelToJson(label).toUtf8());
        writeFile(folder + QStringLiteral("/preview.png"), preview);
        ok = db.templates().addTemplateModel(label);
    }
    return ok;
}

// Which cards have been painted since the last clear, and with their preview in.
class CardPaints : public QObject {
public:
    CardPaints() { qApp->installEventFilter(this); }
    ~CardPaints() override { qApp->removeEventFilter(this); }

    void clear()
    {
        m_painted.clear();
        m_loaded.clear();
    }
    bool painted(QWidget* card) const { return m_painted.contains(card); }
    bool paintedLoaded(QWidget* card) const { return m_loaded.contains(card); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (auto* cell = qobject_cast<TemplateCell*>(watched)) {
            if (!m_painted.contains(cell))
                connect(cell, &QObject::destroyed, this, [this, cell] {
                    m_painted.remove(cell);
                    m_loaded.remove(cell);
                });
            m_painted.insert(cell);
            if (cell->previewLoad() != TemplateCell::Load::waiting)
                m_loaded.insert(cell);
        }
        return false;
    }

private:
    QSet<QObject*> m_painted;
    QSet<QObject*> m_loaded;
};

// The cards of `grid` that lie in its viewport.
QList<QWidget*> cardsInView(TemplateCardGrid* grid)
{
    QList<QWidget*> shown;
    for (QWidget* card : grid->cards())
        if (grid->viewport()->rect().intersects(card->geometry()))
            shown.append(card);
    return shown;
}

// Runs the event loop until every card in view has been painted (with its preview in, when
// `withPreviews`), or 60 s have gone. The previews are read on workers, so the loop spins.
bool waitForCards(TemplateCardGrid* grid, const CardPaints& paints, bool withPreviews)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60'000) {
        QCoreApplication::processEvents();
        const QList<QWidget*> shown = cardsInView(grid);
        const bool done = !shown.isEmpty() && std::all_of(shown.begin(), shown.end(), [&](QWidget* card) {
            return withPreviews ? paints.paintedLoaded(card) : paints.painted(card);
        });
        if (done)
            return true;
    }
    return false;
}

// How the window answers once its cards are in: the event loop is run for two seconds, and a
// turn of it that takes longer than a frame and a half means the window did not answer for that
// long. busyUntilMs is when the last such turn ended (on `since`'s clock), 0 when none did.
struct Responsiveness {
    qint64 watchedMs = 2'000;
    qint64 busyUntilMs = 0;
    qint64 longestStallMs = 0;
};

Responsiveness watchEventLoop(const QElapsedTimer& since)
{
    Responsiveness seen;
    QElapsedTimer watched;
    watched.start();
    while (watched.elapsed() < seen.watchedMs) {
        const qint64 before = since.elapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 turn = since.elapsed() - before;
        seen.longestStallMs = std::max(seen.longestStallMs, turn);
        if (turn > 25)
            seen.busyUntilMs = since.elapsed();
    }
    return seen;
}

// The iterations' times in ms, whose median the entries report beside the mean.
struct Samples {
    std::vector<double> ms;
    void add(benchmark::State& state, qint64 ns)
    {
        state.SetIterationTime(double(ns) / 1e9);
        ms.push_back(double(ns) / 1e6);
    }
    void report(benchmark::State& state)
    {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["max_ms"] = ms.back();
    }
};

// The program started over a stored library of `count` labels, once per process; `sinceWritten`
// runs from the moment the library's files are written, just before the start-up proper.
struct LibraryApp {
    explicit LibraryApp(int count)
        : count(count)
    {
        JourneyApp::Options options;
        options.windowSize = QSize(1600, 1000);
        options.realClock = true;
        options.beforeStart = [this, count](const QString& library) {
            written = writeLibrary(library, count);
            sinceWritten.start();
        };
        app = std::make_unique<JourneyApp>(options);
        windowMs = sinceWritten.elapsed();
    }

    HomeTemplateWidget* page() const
    {
        return app->home() ? qobject_cast<HomeTemplateWidget*>(app->home()->contentPage(HomeMenuType::myTemplate)) : nullptr;
    }
    TemplateCardGrid* grid() const { return page() ? page()->grid(0) : nullptr; }
    bool ready() const { return written && app->started() && grid() && grid()->isVisible(); }

    int count;
    bool written = false;
    QElapsedTimer sinceWritten;
    qint64 windowMs = 0;
    std::unique_ptr<JourneyApp> app;
};

std::unique_ptr<LibraryApp> started;

// The start-up over `count` stored labels: from the start to the first cards painted with their
// previews; window_ms is when the start-up handed over the shown window, busy_ms when the window
// last left an input waiting longer than a frame and a half in the two seconds after the cards,
// stall_ms the longest such wait.
void BM_StartToFirstCards(benchmark::State& state)
{
    if (started)
        return state.SkipWithError("the program starts once per process: run this entry alone");
    for (auto _ : state) {
        CardPaints paints;
        started = std::make_unique<LibraryApp>(int(state.range(0)));
        if (!started->ready())
            return state.SkipWithError("the program did not start over its library");
        const bool shown = waitForCards(started->grid(), paints, true);
        const qint64 cardsMs = started->sinceWritten.elapsed();
        state.SetIterationTime(double(started->sinceWritten.nsecsElapsed()) / 1e9);
        if (!shown)
            return state.SkipWithError("no cards painted");
        const Responsiveness after = watchEventLoop(started->sinceWritten);
        started->app->shot(QStringLiteral("library-%1-start").arg(started->count));
        state.counters["window_ms"] = double(started->windowMs);
        state.counters["busy_ms"] = double(std::max(after.busyUntilMs, cardsMs));
        state.counters["stall_ms"] = double(after.longestStallMs);
        state.counters["cards"] = double(started->grid()->model()->rowCount());
    }
}

// The 2,000-label program, started at the first entry that needs it, with every card in view
// painted with its preview.
LibraryApp* library(benchmark::State& state)
{
    if (!started) {
        CardPaints paints;
        started = std::make_unique<LibraryApp>(2000);
        if (started->ready())
            waitForCards(started->grid(), paints, true);
    }
    if (started->count != 2000 || !started->ready()) {
        state.SkipWithError("the 2,000-label program did not start");
        return nullptr;
    }
    return started.get();
}

// The name field: a name typed and Enter, to the found cards painted with their previews; the
// searches take turns, so each finds other cards.
void BM_Search(benchmark::State& state)
{
    LibraryApp* lib = library(state);
    if (!lib)
        return;
    QLineEdit* field = lib->page()->searchBar()->field();
    const QStringList names = {QStringLiteral("shelf 12"), QStringLiteral("box 3"), QStringLiteral("tray 1"),
                               QStringLiteral("drawer 4")};
    CardPaints paints;
    Samples samples;
    int turn = 0;
    int found = 0;
    for (auto _ : state) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, names[turn++ % names.size()]);
        JourneyApp::settle();
        paints.clear();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, Qt::Key_Return);
        const bool shown = waitForCards(lib->grid(), paints, true);
        samples.add(state, timer.nsecsElapsed());
        if (!shown)
            return state.SkipWithError("no cards found");
        found = lib->grid()->model()->rowCount();
    }
    samples.report(state);
    state.counters["found"] = found;
    lib->app->shot(QStringLiteral("library-2000-search"));
    // The whole library again for the entries after.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    CardPaints after;
    waitForCards(lib->grid(), after, true);
}

// The sort button, then a sort row: from the tap on the row to the cards of the new order painted
// with their previews. The orders take turns: newest first, then by name.
void BM_Sort(benchmark::State& state)
{
    LibraryApp* lib = library(state);
    if (!lib)
        return;
    CardPaints paints;
    Samples samples;
    int turn = 0;
    for (auto _ : state) {
        QToolButton* button = lib->page()->sortButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        JourneyApp::settle();
        TemplateSortPopup* popup = lib->app->window().findChild<TemplateSortPopup*>();
        if (!popup || popup->rows().size() < 3)
            return state.SkipWithError("no sort popup");
        QPushButton* row = popup->rows()[turn++ % 2 ? 0 : 2];
        paints.clear();
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        const bool shown = waitForCards(lib->grid(), paints, true);
        samples.add(state, timer.nsecsElapsed());
        if (!shown)
            return state.SkipWithError("no cards after the sort");
        JourneyApp::settle();
    }
    samples.report(state);
    lib->app->shot(QStringLiteral("library-2000-sort"));
}

// Page Down on the grid, down the whole list and back to its top: one frame, to the cards of the
// new page painted (a spinner where the preview is still being read).
void BM_ScrollPage(benchmark::State& state)
{
    LibraryApp* lib = library(state);
    if (!lib)
        return;
    TemplateCardGrid* grid = lib->grid();
    grid->setFocus();
    CardPaints paints;
    Samples samples;
    double previewsMs = 0;
    int frames = 0;
    for (auto _ : state) {
        QScrollBar* bar = grid->verticalScrollBar();
        if (bar->value() >= bar->maximum()) {
            state.PauseTiming();
            bar->setValue(0);
            CardPaints top;
            waitForCards(grid, top, true);
            state.ResumeTiming();
        }
        paints.clear();
        QElapsedTimer timer;
        timer.start();
        const int from = bar->value();
        QTest::keyClick(grid, Qt::Key_PageDown);
        const bool shown = waitForCards(grid, paints, false);
        samples.add(state, timer.nsecsElapsed());
        if (!shown || bar->value() <= from)
            return state.SkipWithError("the page did not scroll to painted cards");
        state.PauseTiming();
        waitForCards(grid, paints, true);
        previewsMs += double(timer.nsecsElapsed()) / 1e6;
        ++frames;
        state.ResumeTiming();
    }
    samples.report(state);
    lib->app->shot(QStringLiteral("library-2000-scroll"));
    state.counters["previews_ms"] = frames ? previewsMs / frames : 0;
}

} // namespace

BENCHMARK(BM_StartToFirstCards)->Arg(2000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPage)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does at start.
    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    started.reset();
    benchmark::Shutdown();
    return 0;
}

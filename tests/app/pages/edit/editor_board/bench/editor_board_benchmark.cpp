// The editor driven as a user drives it, offscreen: a drag step on a selected frame, an arrow
// key, an undo and a pan of a label with many elements, on the board inside the tab's editor with
// its bars. Each iteration runs what the event loop does for it: the frames' upkeep and one paint
// of the whole window, so that a figure holds the paint the user waits for, once.
// BM_DragStepAsShown paints only what the step itself marked for repainting, as the shown window
// does. BM_OpenLabel opens a stored label from its card in the library of the real program (1,000
// shapes, 10,000 texts one over the other or in a grid, 10,000 elements of mixed kinds) and
// reports the process's peak memory during the open; the *InTheProgram steps run on the label of
// 1,000 shapes in the program's window. The program runs on its own clock and event loop, so
// the delays it sets are waited for as the user waits for them; it starts once per process, so
// run each of them alone (--benchmark_filter=OpenLabel/1). BM_OpenLabelInTheWindow is the same
// open in the real window: under xvfb-run with QT_QPA_PLATFORM=xcb, the card clicked through the
// X server. The *AndRecord steps count the deferred undo record the key sets off.
#include "app/journeys/journey_app.h"
#include "editor_board/large_label.h"

#include "common/tool/freed_memory.h"
#include "manager/screen/screen_manage.h"

#include "pages/edit/dialog/save_prompt_dialog.h"
#include "widget/app_button.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/editor/editor_tab.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "support/peak_memory.h"
#include "support/test_files.h"
#include "widget/overlay/overlay_service.h"
#include "widget/tab/contained_tab_bar_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Runs the event loop's share of one step: posted upkeep, then the paint.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Frames that left the view go, as the running event loop would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The label shown in the tab's whole editor, as the home shell shows it.
struct TabLabel : LargeLabel {
    explicit TabLabel(int count)
        : LargeLabel(count, 150, 100, [this](std::shared_ptr<EditorBoardModel> shown) {
            return std::make_unique<EditorTab>(std::move(shown), tabs);
        })
    {
    }

    // The step's paint: the whole window marked for repainting, so that the event loop's one
    // paint of it covers the whole tab, not only what changed. The board is marked too: marking
    // the window alone left most of the board unpainted (see the painted% counter).
    void paint()
    {
        window->update();
        board->canvas()->labelBoard()->update();
        settle();
    }
};

// Counts the paints of a widget and the share of it they cover, so that a figure shows the paint
// is inside it and how much of the widget it drew.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;
    double covered = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            double pixels = 0;
            for (const QRect& part : static_cast<QPaintEvent*>(event)->region())
                pixels += double(part.width()) * part.height();
            covered += pixels / std::max(1.0, double(m_widget->width()) * m_widget->height());
        }
        return false;
    }

private:
    QWidget* m_widget;
};

void report(benchmark::State& state, const EditorBoard* board, const PaintCount& count)
{
    state.counters["frames"] = board->frameCount();
    state.counters["paints"] = benchmark::Counter(count.paints, benchmark::Counter::kAvgIterations);
    // The share of the board each step painted, in hundredths.
    state.counters["painted%"] = benchmark::Counter(100 * count.covered, benchmark::Counter::kAvgIterations);
}

// A drag step, painted whole (`wholePaint`) or as the window paints it: only what the step marked.
void dragSteps(benchmark::State& state, bool wholePaint)
{
    TabLabel label(int(state.range(0)));
    label.select(int(state.range(1)));
    label.paint();
    EditRibbonLocaltionWidget* frame = label.board->frameOf(label.selectedViews().front()->ribbonUUID);
    const QPoint start = frame->mapToGlobal(frame->rect().center());
    QTest::mousePress(frame, Qt::LeftButton, {}, frame->rect().center());
    // Past the drag distance, then back and forth by 3 pixels.
    QTest::mouseMove(frame, frame->mapFromGlobal(start + QPoint(20, 0)));
    label.paint();
    int step = 0;
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        const QPoint at = start + QPoint(20 + (++step % 2 ? 3 : 0), 0);
        QTest::mouseMove(frame, frame->mapFromGlobal(at));
        if (wholePaint)
            label.paint();
        else
            settle();
    }
    QTest::mouseRelease(frame, Qt::LeftButton, {}, frame->mapFromGlobal(start + QPoint(20, 0)));
    report(state, label.board, paints);
}

void BM_DragStep(benchmark::State& state)
{
    dragSteps(state, true);
}

void BM_DragStepAsShown(benchmark::State& state)
{
    dragSteps(state, false);
}

void BM_ArrowKey(benchmark::State& state)
{
    TabLabel label(int(state.range(0)));
    label.select(int(state.range(1)));
    label.paint();
    QWidget* keys = label.board->commands().listener();
    int step = 0;
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        QTest::keyClick(keys, ++step % 2 ? Qt::Key_Right : Qt::Key_Left);
        label.paint();
        state.PauseTiming();
        label.clock.advance(200); // the step's record
        label.paint();
        state.ResumeTiming();
    }
    report(state, label.board, paints);
}

// The key and the undo record it sets off, each with its paint.
void BM_ArrowKeyAndRecord(benchmark::State& state)
{
    TabLabel label(int(state.range(0)));
    label.select(int(state.range(1)));
    label.paint();
    QWidget* keys = label.board->commands().listener();
    int step = 0;
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        QTest::keyClick(keys, ++step % 2 ? Qt::Key_Right : Qt::Key_Left);
        label.paint();
        label.clock.advance(200); // the step's record
        label.paint();
    }
    report(state, label.board, paints);
}

void BM_Undo(benchmark::State& state)
{
    TabLabel label(int(state.range(0)));
    const int selected = int(state.range(1));
    label.select(selected);
    label.paint();
    QWidget* keys = label.board->commands().listener();
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(keys, Qt::Key_Right);
        label.clock.advance(200);
        label.paint();
        state.ResumeTiming();
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        label.clock.advance(50); // the undo applies the stored frames after 50 ms
        label.paint();
        state.PauseTiming();
        label.select(selected);
        label.paint();
        state.ResumeTiming();
    }
    report(state, label.board, paints);
}

// The redo of a step just undone, with its paint.
void BM_Redo(benchmark::State& state)
{
    TabLabel label(int(state.range(0)));
    const int selected = int(state.range(1));
    label.select(selected);
    label.paint();
    QWidget* keys = label.board->commands().listener();
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(keys, Qt::Key_Right);
        label.clock.advance(200);
        label.paint();
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        label.clock.advance(50);
        label.paint();
        state.ResumeTiming();
        QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
        label.clock.advance(50); // the redo applies the stored frames after 50 ms
        label.paint();
        state.PauseTiming();
        label.select(selected);
        label.paint();
        state.ResumeTiming();
    }
    report(state, label.board, paints);
}

// Alt+wheel on the canvas, zoomed in so that the label scrolls and part of it is in view.
void BM_Pan(benchmark::State& state)
{
    TabLabel label(int(state.range(0)));
    EditorBoardHolders& holders = label.board->holders();
    EditorBoardEX::zoomTemplate(holders, std::min(holders.zoom->state() * 3, holders.zoom->maxZoom()));
    label.select(50);
    label.paint();
    EditorBoardCanvas* canvas = label.board->canvas();
    int step = 0;
    PaintCount paints(label.board->canvas()->labelBoard());
    for (auto _ : state) {
        const int delta = ++step % 2 ? -120 : 120;
        const QPointF at = QRectF(canvas->rect()).center();
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::AltModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
        label.paint();
    }
    report(state, label.board, paints);
}

// The stored labels of the program's library, each in its own folder.
struct StoredLabel {
    const char* what;
    QString folder;
    int count;
};
const StoredLabel kStoredLabels[] = {
    {"1,000 shapes", QStringLiteral("8123456789abcdef0123456789abcdef01234567"), 1000},
    {"10,000 texts one over the other", QStringLiteral("8123456789abcdef0123456789abcdef01234568"), 10000},
    {"10,000 texts in a grid", QStringLiteral("8123456789abcdef0123456789abcdef01234569"), 10000},
    {"10,000 elements of mixed kinds", QStringLiteral("8123456789abcdef0123456789abcdef0123456a"), 10000},
};

inline const QString kPrinterModel = QStringLiteral("L1");

// The real program with the stored labels in its library folder.
class StoredLabelApp {
public:
    StoredLabelApp()
    {
        JourneyApp::Options options;
        options.windowSize = QSize(1600, 1000);
        // What a user waits for runs on the program's own clock and event loop.
        options.realClock = true;
        options.beforeStart = [](const QString& library) {
            for (const StoredLabel& stored : kStoredLabels) {
                const QString folder = library + QLatin1Char('/') + stored.folder;
                TemplateModel label;
                switch (&stored - kStoredLabels) {
                case 0: label = largeTemplate(stored.count); break;
                case 1: label = stackedTextsTemplate(stored.count); break;
                case 2: label = textGridTemplate(stored.count); break;
                default: label = mixedTemplate(stored.count, pictures(folder)); break;
                }
                label.name = QString::fromLatin1(stored.what);
                // The library lists the labels of the printer model chosen at the first start.
                label.device = kPrinterModel;
                label.localUUID = stored.folder;
                label.localDirectoryName = stored.folder;
                writeFile(folder + QStringLiteral("/template.json"), templateModelToJson(label).toUtf8());
            }
        };
        app = std::make_unique<JourneyApp>(options);
        if (!app->started() || !app->chooseFirstPrinterModel(kPrinterModel))
            app.reset();
    }

    // Two photos of a camera's size in the label's folder, as a user's pictures are kept.
    static QStringList pictures(const QString& folder)
    {
        QStringList paths;
        QDir().mkpath(folder);
        for (const QColor colour : {QColor(0x4A90D9), QColor(0xD94A4A)}) {
            QImage photo(1600, 1200, QImage::Format_RGB32);
            photo.fill(colour);
            QPainter paint(&photo);
            paint.setPen(QPen(Qt::white, 40));
            paint.drawEllipse(photo.rect().adjusted(200, 200, -200, -200));
            paint.end();
            paths << folder + QStringLiteral("/photo%1.png").arg(paths.size());
            photo.save(paths.back());
        }
        return paths;
    }

    // Through the window, as the pointer gives it, so that the window moves the keyboard as on
    // screen.
    void click(QWidget* widget, QPoint at = {})
    {
        QWindow* window = app->window().windowHandle();
        const QPoint point = widget->mapTo(&app->window(), at.isNull() ? widget->rect().center() : at);
        QTest::mouseMove(window, point);
        QTest::mouseClick(window, Qt::LeftButton, {}, point);
        JourneyApp::settle();
    }

    // My Templates, its local tab, and the card of the label stored in `folder`.
    TemplateCell* libraryCard(const QString& folder)
    {
        HomeTopLabelListWidget* strip = app->home()->tabStrip();
        click(strip, strip->logoBox().center());
        app->advance(300);
        for (HomeMenuRow* row : app->home()->menu()->rows())
            if (row->type() == HomeMenuType::myTemplate)
                click(row);
        app->advance(300);
        auto* library = qobject_cast<HomeTemplateWidget*>(app->home()->contentPage(HomeMenuType::myTemplate));
        if (!library)
            return nullptr;
        QWidget* tabs = library->tabView()->tabBar();
        click(tabs, QPoint(tabs->width() / 6, tabs->height() / 2));
        for (int wait = 0; wait < 100; ++wait) {
            for (QWidget* candidate : library->grid(0)->cards())
                if (auto* cell = qobject_cast<TemplateCell*>(candidate); cell && cell->previewPath().contains(folder))
                    return cell;
            app->advance(100);
        }
        return nullptr;
    }

    EditorConsumerWidget* editors() const { return app->window().findChild<EditorConsumerWidget*>(); }

    std::unique_ptr<JourneyApp> app;
};

// Started at the first open, ended before the application.
std::unique_ptr<StoredLabelApp> storedApp;

// Counts the paints of label boards, wherever they are made.
class BoardPaints : public QObject {
public:
    BoardPaints() { qApp->installEventFilter(this); }
    ~BoardPaints() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<LabelBoard*>(watched))
            ++paints;
        return false;
    }
};

// The program started with its stored label, once per process.
StoredLabelApp* startedApp(benchmark::State& state)
{
    if (!storedApp)
        storedApp = std::make_unique<StoredLabelApp>();
    if (!storedApp->app) {
        state.SkipWithError("the program did not start, or its first printer model could not be chosen");
        return nullptr;
    }
    return storedApp.get();
}

// A click on the stored label's card; the label's board once it is painted in the window with
// its `count` elements.
EditorBoard* openFromCard(StoredLabelApp& stored, TemplateCell* card, int count)
{
    BoardPaints paints;
    stored.click(card);
    stored.app->advanceUntil([&] {
        EditorConsumerWidget* editors = stored.editors();
        return editors && editors->currentBoard() && editors->currentBoard()->isVisible() && paints.paints > 0;
    }, 50, 30'000);
    EditorConsumerWidget* editors = stored.editors();
    EditorBoard* board = editors ? editors->currentBoard() : nullptr;
    const bool opened = board && board->model()->allRibbonProvider->getLastState().size() == count;
    return opened ? board : nullptr;
}

// With QV_PERF_CONTROL naming the control fifo of `perf record --control=fifo:<fifo> -D -1`,
// the profile holds the timed opens only, not the start-up and the library around them.
void profileOpens(bool on)
{
    static const QString fifo = qEnvironmentVariable("QV_PERF_CONTROL");
    if (fifo.isEmpty())
        return;
    QFile control(fifo);
    if (control.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        control.write(on ? "enable\n" : "disable\n");
}

// From the click on the label's card in the library to its board painted in the window, with
// the process's peak memory during it.
void BM_OpenLabel(benchmark::State& state)
{
    StoredLabelApp* stored = startedApp(state);
    if (!stored)
        return;
    const StoredLabel& label = kStoredLabels[state.range(0)];
    state.SetLabel(label.what);
    QImage picture(stored->app->window().size(), QImage::Format_ARGB32_Premultiplied);
    double before = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TemplateCell* card = stored->libraryCard(label.folder);
        if (!card) {
            state.ResumeTiming();
            state.SkipWithError("no card of the stored label");
            break;
        }
        resetPeak();
        before = before > 0 ? std::min(before, peakMiB()) : peakMiB();
        state.ResumeTiming();
        profileOpens(true);
        const bool opened = openFromCard(*stored, card, label.count);
        stored->app->window().render(&picture);
        benchmark::DoNotOptimize(picture.constBits());
        profileOpens(false);
        state.PauseTiming();
        peak = std::max(peak, peakMiB());
        if (EditorConsumerWidget* editors = stored->editors())
            editors->closeCurrentLabel();
        stored->app->advance(1000);
        state.ResumeTiming();
        if (!opened) {
            state.SkipWithError("the label's board did not open with its elements");
            break;
        }
    }
    // The highest peak of the opens, and the resident size before the first.
    state.counters["peak_MiB"] = peak;
    state.counters["before_MiB"] = before;
}

// Waits for the first press of the mouse that reaches `target` through the window system, and
// keeps when it came.
class PressArrival : public QObject {
public:
    explicit PressArrival(QWidget* target)
        : m_target(target)
    {
        qApp->installEventFilter(this);
    }
    ~PressArrival() override { qApp->removeEventFilter(this); }
    QElapsedTimer since;
    qint64 pressedNs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (pressedNs < 0 && event->type() == QEvent::MouseButtonPress && watched == m_target)
            pressedNs = since.nsecsElapsed();
        return false;
    }

private:
    QWidget* m_target;
};

// The open as the user makes it in the real window (the xcb platform, under Xvfb): the pointer
// of the X server moved to the card and clicked there (xdotool), timed on the wall clock from
// the press reaching the card to the label's board painted. launch_ms is the time xdotool took to
// deliver the press.
void BM_OpenLabelInTheWindow(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return state.SkipWithError("run under xvfb-run with QT_QPA_PLATFORM=xcb");
    StoredLabelApp* stored = startedApp(state);
    if (!stored)
        return;
    const StoredLabel& label = kStoredLabels[state.range(0)];
    state.SetLabel(label.what);
    std::vector<double> ms;
    double peak = 0;
    double launchMs = 0;
    for (auto _ : state) {
        TemplateCell* card = stored->libraryCard(label.folder);
        if (!card)
            return state.SkipWithError("no card of the stored label");
        stored->app->window().activateWindow();
        stored->app->advance(300);
        const QPoint at = card->mapToGlobal(card->rect().center());
        BoardPaints paints;
        PressArrival press(card);
        resetPeak();
        press.since.start();
        profileOpens(true);
        QProcess::startDetached(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                 QStringLiteral("click"), QStringLiteral("1")});
        const bool opened = stored->app->advanceUntil([&] {
            EditorConsumerWidget* editors = stored->editors();
            return press.pressedNs >= 0 && editors && editors->currentBoard() && editors->currentBoard()->isVisible()
                && paints.paints > 0
                && editors->currentBoard()->model()->allRibbonProvider->getLastState().size() == label.count;
        }, 50, 60'000);
        const qint64 endNs = press.since.nsecsElapsed();
        profileOpens(false);
        if (!opened)
            return state.SkipWithError("the label's board did not open with its elements after the click");
        const double openMs = double(endNs - press.pressedNs) / 1e6;
        state.SetIterationTime(openMs / 1e3);
        ms.push_back(openMs);
        launchMs = std::max(launchMs, double(press.pressedNs) / 1e6);
        peak = std::max(peak, peakMiB());
        stored->app->shot(QStringLiteral("open-in-the-window-%1").arg(state.range(0)));
        if (EditorConsumerWidget* editors = stored->editors())
            editors->closeCurrentLabel();
        stored->app->advance(1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["peak_MiB"] = peak;
    state.counters["launch_ms"] = launchMs;
}

// The stored label opened from its card in the program's window with all its elements selected,
// as a user has it: the home page lies under the editor, and the window paints what a step
// marked, as it does when shown. Run alone, like BM_OpenLabel.
EditorBoard* openAllSelected(benchmark::State& state, StoredLabelApp*& stored)
{
    stored = startedApp(state);
    const StoredLabel& label = kStoredLabels[0];
    TemplateCell* card = stored ? stored->libraryCard(label.folder) : nullptr;
    EditorBoard* board = card ? openFromCard(*stored, card, label.count) : nullptr;
    if (!board) {
        if (stored)
            state.SkipWithError("the label's board did not open with its elements");
        return nullptr;
    }
    // A click on the canvas beside the label gives the board the keyboard, which the library's
    // card grid keeps after the open.
    stored->app->advance(1000);
    stored->click(board->canvas(), QPoint(20, 20));
    stored->app->advance(300);
    QTest::keyClick(stored->app->window().windowHandle(), Qt::Key_A, Qt::ControlModifier);
    stored->app->advance(300);
    if (board->model()->tapRibbonProvider->getTapRibbosTags().size() != label.count) {
        state.SkipWithError("Ctrl+A did not select every element");
        return nullptr;
    }
    return board;
}

void closeLabel(StoredLabelApp& stored)
{
    if (EditorConsumerWidget* editors = stored.editors())
        editors->closeCurrentLabel();
    stored.app->advance(1000);
    // The moved label's save prompt: "Not saved".
    OverlayService* overlay = overlayService();
    QWidget* content = overlay && !overlay->dialogTags().isEmpty() ? overlay->dialogContent(overlay->dialogTags().last()) : nullptr;
    if (auto* prompt = qobject_cast<SavePromptDialog*>(content))
        stored.click(prompt->noSaveButton());
    stored.app->advance(1000);
}

// Runs `step` once an iteration on the label opened all selected in the program's window; `keys`
// is the window the keys are typed into, as the user types them.
void inTheProgram(benchmark::State& state, const std::function<void(StoredLabelApp&, QWindow* keys)>& step)
{
    StoredLabelApp* stored = nullptr;
    EditorBoard* board = openAllSelected(state, stored);
    if (!board)
        return;
    QWindow* keys = stored->app->window().windowHandle();
    PaintCount paints(board->canvas()->labelBoard());
    for (auto _ : state)
        step(*stored, keys);
    report(state, board, paints);
    closeLabel(*stored);
}

void BM_ArrowKeyInTheProgram(benchmark::State& state)
{
    int step = 0;
    inTheProgram(state, [&](StoredLabelApp& stored, QWindow* keys) {
        QTest::keyClick(keys, ++step % 2 ? Qt::Key_Right : Qt::Key_Left);
        JourneyApp::settle();
        state.PauseTiming();
        stored.app->advance(200); // the step's record
        state.ResumeTiming();
    });
}

void BM_ArrowKeyAndRecordInTheProgram(benchmark::State& state)
{
    int step = 0;
    inTheProgram(state, [&](StoredLabelApp& stored, QWindow* keys) {
        QTest::keyClick(keys, ++step % 2 ? Qt::Key_Right : Qt::Key_Left);
        JourneyApp::settle();
        stored.app->advance(200); // the step's record
    });
}

void BM_RedoInTheProgram(benchmark::State& state)
{
    inTheProgram(state, [&](StoredLabelApp& stored, QWindow* keys) {
        state.PauseTiming();
        QTest::keyClick(keys, Qt::Key_Right);
        stored.app->advance(200);
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        stored.app->advance(50);
        state.ResumeTiming();
        QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
        stored.app->advance(50); // the redo applies the stored frames after 50 ms
        state.PauseTiming();
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        stored.app->advance(300);
        state.ResumeTiming();
    });
}

void BM_UndoInTheProgram(benchmark::State& state)
{
    inTheProgram(state, [&](StoredLabelApp& stored, QWindow* keys) {
        state.PauseTiming();
        QTest::keyClick(keys, Qt::Key_Right);
        stored.app->advance(200);
        state.ResumeTiming();
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        stored.app->advance(50); // the undo applies the stored frames after 50 ms
        state.PauseTiming();
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        stored.app->advance(300);
        state.ResumeTiming();
    });
}

} // namespace

BENCHMARK(BM_DragStep)
    ->Args({500, 1})
    ->Args({500, 50})
    ->Args({1000, 1000})
    ->Args({5000, 50})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStepAsShown)->Args({500, 1})->Args({500, 50})->Args({5000, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowKey)->Args({500, 50})->Args({1000, 1000})->Args({5000, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowKeyAndRecord)->Args({1000, 1000})->Args({5000, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Args({500, 50})->Args({1000, 1000})->Args({5000, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo)->Args({1000, 1000})->Args({5000, 50})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pan)->Arg(5000)->Unit(benchmark::kMillisecond);
// The stored label by its place in kStoredLabels.
BENCHMARK(BM_OpenLabel)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenLabelInTheWindow)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ArrowKeyInTheProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowKeyAndRecordInTheProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoInTheProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoInTheProgram)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does at start.
    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    // The program measures the screen before it builds any view; the entries that build a board
    // of their own would otherwise fix every layout size at a screen ratio of 1 for the run.
    screenIns().displaySize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    storedApp.reset();
    benchmark::Shutdown();
    return 0;
}

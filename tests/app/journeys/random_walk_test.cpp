// Random walks through the real program's window. For a seed, a sequence of a user's steps is
// drawn and played: opening the stored labels from their library cards and from Recently Opened,
// new labels, every shortcut key of the editor, the buttons of the editor's bars, dialogs opened
// and closed every way (their buttons, Escape, a click on the mask), tab switches and closes, the
// home page and back, typing into whatever has the keyboard, pasting with an empty clipboard and
// with text on it, runs of undo and redo, clicks and drags on the board. After every step one
// check looks at what must always hold: no dialog is left without its label's tab, every label
// file in the library reads back, and each open board draws exactly the elements of its element
// list, whose current undo snapshot holds those same elements. And, once the step's timers have
// run, the keys reach the label in front: whenever its editor is in front with nothing over it
// and no text box being typed in, a nudge with the Right key moves its selection and the Ctrl+S
// that follows writes its file. The roads in are the library's cards, Recently Opened, the print
// history's edit icon, new labels, Save As and the window restored.
//
// The program starts once per process, so each seed plays in a process of its own (this program
// again, with QV_WALK_CHILD set). When one ends badly (a failed check, a crash, a sanitizer's
// report, a hang: two minutes without a word) this prints the seed, the numbered steps it
// played, each with what it drew, and what the process wrote last. A seed plays the same steps
// every time, in the plain and the sanitizer build alike (the walk waits for the service's
// replies and the worker jobs after each step), so a failing one goes into
// random_walk_seeds.txt and is played on every run after.
//
// Environment:
//   QV_WALK_SEEDS       how many fresh seeds to play besides the corpus (default 3)
//   QV_WALK_FIRST_SEED  the first fresh seed (default the date as yyyymmdd × 100, so that each
//                       day explores new ones)
//   QV_WALK_STEPS       steps per seed (default 150; a corpus line may give its own count)
//   QV_WALK_TRACE=1     shows everything the seeds' processes write, every step as it is played
// A longer search by hand is larger values, e.g. QV_WALK_SEEDS=40 QV_WALK_STEPS=400.
#include "app/journeys/editor_journey.h"
#include "app/journeys/spreadsheet_journey.h"

#include "common/web/url_tool.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "keyboard/keyboard_focus.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/layer_btn_widget.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/home/editor/editor_tab.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/last_open/last_open_page.h"
#include "pages/print_history/print_history_page.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/input/one_line_text_field.h"
#include "widget/input/text_entry.h"
#include "widget/overlay/overlay_service.h"
#include "widget/tab/contained_tab_bar_view.h"
#include "widget/views/switch_button.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <map>
#include <random>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_WALK_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define QV_WALK_LEAK_CHECKED 1
#endif
#ifdef QV_WALK_LEAK_CHECKED
// The D-Bus library, which the X platform's desktop and accessibility bridges use, keeps a
// connection's buffers for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

namespace {

// ---------------------------------------------------------------------------------------------
// The seeds: the corpus on every run, then the fresh ones.

struct Walk {
    quint32 seed = 0;
    int steps = 0;
    QString origin;   // "corpus" or "fresh"
    QString problem;  // a corpus line that could not be read: the case fails with it
};

// 0 when QV_WALK_STEPS is set to anything but a positive number.
int stepsPerSeed()
{
    if (!qEnvironmentVariableIsSet("QV_WALK_STEPS"))
        return 150;
    const int steps = qEnvironmentVariable("QV_WALK_STEPS").toInt();
    return std::max(steps, 0);
}

// How gtest names a case's seed.
void PrintTo(const Walk& walk, std::ostream* out)
{
    *out << walk.origin.toStdString() << " seed " << walk.seed << ", " << walk.steps << " steps";
}

std::vector<Walk> corpusWalks()
{
    QFile file(QStringLiteral(QV_WALK_SEED_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {{0, 0, QStringLiteral("corpus"), QStringLiteral("cannot read ") + file.fileName()}};
    std::vector<Walk> walks;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QString text = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).trimmed();
        if (text.isEmpty())
            continue;
        // "seed" or "seed steps".
        const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
        bool seedOk = false;
        bool stepsOk = parts.size() == 1;
        Walk walk{parts.front().toUInt(&seedOk), stepsPerSeed(), QStringLiteral("corpus"), {}};
        if (parts.size() == 2)
            walk.steps = parts.back().toInt(&stepsOk);
        if (!seedOk || !stepsOk || parts.size() > 2 || walk.steps <= 0)
            walk.problem = QStringLiteral("line %1 of %2 is not \"seed [steps]\": %3").arg(line).arg(file.fileName(), text);
        walks.push_back(walk);
    }
    return walks;
}

// None when QV_WALK_FIRST_SEED is set to anything but a number.
std::optional<quint32> firstFreshSeed()
{
    if (!qEnvironmentVariableIsSet("QV_WALK_FIRST_SEED"))
        return quint32(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toUInt()) * 100;
    bool ok = false;
    const quint32 first = qEnvironmentVariable("QV_WALK_FIRST_SEED").toUInt(&ok);
    return ok ? std::optional(first) : std::nullopt;
}

std::vector<Walk> allWalks()
{
    std::vector<Walk> walks = corpusWalks();
    bool countOk = true;
    const int count = qEnvironmentVariableIsSet("QV_WALK_SEEDS") ? qEnvironmentVariable("QV_WALK_SEEDS").toInt(&countOk) : 3;
    const std::optional<quint32> first = firstFreshSeed();
    if (!countOk || !first || count < 0 || stepsPerSeed() == 0) {
        walks.push_back({0, 0, QStringLiteral("fresh"), QStringLiteral("QV_WALK_SEEDS, QV_WALK_FIRST_SEED or QV_WALK_STEPS is not a number")});
        return walks;
    }
    for (int i = 0; i < count; ++i)
        walks.push_back({*first + quint32(i), stepsPerSeed(), QStringLiteral("fresh"), {}});
    return walks;
}

// ---------------------------------------------------------------------------------------------
// What the walk keeps out of its way: every window of its own the program opens (the file
// choosers, the date picker) is cancelled as a user would, and no address reaches a browser. A
// loop of its own that the toolkit runs for a menu, a dialog or a drag waits for input that no
// step can send (the steps come from this thread, which the loop holds): it is ended as Escape
// would end it. A menu that only pops up (the element's, the save-as entries) stays for
// the next steps' keys and clicks.

class OutsideWindows : public QObject {
public:
    OutsideWindows()
    {
        // The toolkit's own file chooser, a window this filter sees, instead of the desktop's.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        qApp->installEventFilter(this);
        UrlTool::setLauncher([this](const QString& address) {
            m_notes << QStringLiteral("address %1 not opened").arg(address);
            return true;
        });
        // Real time: inside such a loop the fake clock stands still.
        m_loopGuard.callOnTimeout([this] { endModalLoop(); });
        m_loopGuard.start(50);
    }
    ~OutsideWindows() override
    {
        UrlTool::setLauncher(nullptr);
        qApp->removeEventFilter(this);
    }
    QStringList takeNotes() { return std::exchange(m_notes, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow()) {
                m_notes << QStringLiteral("%1 cancelled").arg(QString::fromLatin1(dialog->metaObject()->className()));
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // The walk itself runs no event loop: one that runs now is the toolkit's.
    void endModalLoop()
    {
        if (QThread::currentThread()->loopLevel() == 0)
            return;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            m_notes << QStringLiteral("%1 run in a loop of its own closed").arg(QString::fromLatin1(popup->metaObject()->className()));
            popup->close();
        } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            m_notes << QStringLiteral("%1 run in a loop of its own cancelled").arg(QString::fromLatin1(dialog->metaObject()->className()));
            dialog->reject();
        } else {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->findChildren<QDrag*>().isEmpty()) {
                    m_notes << QStringLiteral("a drag cancelled");
                    QDrag::cancel();
                    return;
                }
            }
        }
    }

    QStringList m_notes;
    QTimer m_loopGuard;
};

// ---------------------------------------------------------------------------------------------
// The stored labels.

EditRibbonBaseModel element(const QString& json, RibbonType type)
{
    return ribbonTransformTool().makeBaseModel(json, int(type));
}

TemplateModel labelWith(const QString& name, const QList<EditRibbonBaseModel>& elements)
{
    TemplateModel d = makeTemplateModel(name);
    // The printer model chosen at the first start, whose labels the library lists.
    d.device = QStringLiteral("L1");
    d.width = 50;
    d.height = 30;
    d.rotation = 0;
    d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);
    return d;
}

EditRibbonBaseModel text(double x, double y, const QString& content)
{
    return element(QStringLiteral(R"({"x":%1,"y":%2,"width":26,"height":7,"fontSize":3,"content":"%3"})").arg(x).arg(y).arg(content),
                   RibbonType::text);
}

EditRibbonBaseModel shape(double x, double y)
{
    return element(QStringLiteral(R"({"x":%1,"y":%2,"width":9,"height":7,"rotation":0,"shape":5,"isLock":false})").arg(x).arg(y),
                   RibbonType::shape);
}

EditRibbonBaseModel barcode(double x, double y)
{
    return element(QStringLiteral(R"({"x":%1,"y":%2,"width":30,"height":10,"content":"1234567890","encondingType":1,"fontSize":2.4,"style":2})")
                       .arg(x)
                       .arg(y),
                   RibbonType::barcode);
}

const QString kSheet = QStringLiteral("walk-rows.csv");

// Starts each line of a played step in the child's output.
const char* const kStepMark = "[walk] ";

// ---------------------------------------------------------------------------------------------
// The key presses of the editor's shortcut table, and the plain keys a user types in between.

struct KeyPress {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const KeyPress kKeys[] = {
    {"Ctrl+N", Qt::Key_N, Qt::ControlModifier},         {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
    {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},         {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},         {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
    {"Ctrl+P", Qt::Key_P, Qt::ControlModifier},         {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier},
    {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier},     {"Ctrl+L", Qt::Key_L, Qt::ControlModifier},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},         {"Ctrl+B", Qt::Key_B, Qt::ControlModifier},
    {"Ctrl+I", Qt::Key_I, Qt::ControlModifier},         {"Ctrl+U", Qt::Key_U, Qt::ControlModifier},
    {"Ctrl+T", Qt::Key_T, Qt::ControlModifier},         {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},         {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
    {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier}, {"Delete", Qt::Key_Delete, {}},
    {"Escape", Qt::Key_Escape, {}},                     {"Left", Qt::Key_Left, {}},
    {"Right", Qt::Key_Right, {}},                       {"Up", Qt::Key_Up, {}},
    {"Down", Qt::Key_Down, {}},                         {"Enter", Qt::Key_Return, {}},
    {"Backspace", Qt::Key_Backspace, {}},               {"Tab", Qt::Key_Tab, {}},
};

// Two arrows held together: the board takes them without moving anything.
const std::pair<Qt::Key, Qt::Key> kArrowPairs[] = {
    {Qt::Key_Left, Qt::Key_Down}, {Qt::Key_Right, Qt::Key_Down}, {Qt::Key_Left, Qt::Key_Up},
    {Qt::Key_Right, Qt::Key_Up},  {Qt::Key_Up, Qt::Key_Down},
};

const char* const kTyped[] = {"a", "Hello", "42", "3.5", "-7", "x y", "0", "12345678901234567890", "ÄÖü"};

const char* const kTopButtons[] = {"New", "Save", "SaveAs", "Print", "LabelSettings", "Copy",
                                   "Lock", "Rotate", "Mirror", "Delete", "Undo", "Redo"};
const char* const kAddButtons[] = {"text", "barcode", "qrcode", "image", "resource", "frame",
                                   "time", "serial", "line", "shape", "spreadsheet", "table"};

QString keyName(Qt::Key key)
{
    return QKeySequence(key).toString();
}

QString pointText(const QPoint& p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

// ---------------------------------------------------------------------------------------------

class RandomWalk : public ::testing::TestWithParam<Walk> {
protected:
    struct Step {
        QString text;
        // Plays the step; what it met on the way, if anything worth telling.
        std::function<QString()> play;
    };
    struct Offer {
        int weight;
        std::function<Step()> make;
    };

    // The program starts once per process: each seed plays in a process of its own, this
    // program again with QV_WALK_CHILD set.
    static bool inChild() { return qEnvironmentVariableIsSet("QV_WALK_CHILD"); }

    void SetUp() override
    {
        ASSERT_TRUE(GetParam().problem.isEmpty()) << GetParam().problem.toStdString();
        if (!inChild())
            return;
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "this test needs an X display";
        m_outside = std::make_unique<OutsideWindows>();
        m_app = std::make_unique<JourneyApp>();
        m_editor = std::make_unique<EditorJourney>(*m_app);
        ASSERT_TRUE(app().started());
        ASSERT_TRUE(app().chooseFirstPrinterModel(QStringLiteral("L1")));
        storeLabels();
    }
    void TearDown() override
    {
        if (!m_app)
            return;
        if (OverlayService* overlay = overlayService()) {
            for (int i = 0; i < 20 && (overlay->blocksInput() || overlay->toastCount()); ++i)
                overlay->dismiss();
        }
        const auto boards = workspace().boards();
        for (const auto& board : boards)
            workspace().closeEditoBoard(board->templateModel().localUUID, std::nullopt, true);
        app().advance(1000);
    }

    // Plays this case's seed in a child process and reports what ended it badly: the steps it
    // played and the end of what it wrote (the failed check, the crash, the sanitizer's report).
    void playInChild()
    {
        const Walk& walk = GetParam();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QV_WALK_CHILD"), QStringLiteral("1"));
        // The child draws the same fresh seeds, also past midnight.
        environment.insert(QStringLiteral("QV_WALK_FIRST_SEED"), QString::number(firstFreshSeed().value_or(0)));
        child.setProcessEnvironment(environment);
        const bool trace = qEnvironmentVariableIntValue("QV_WALK_TRACE") == 1;
        child.setProcessChannelMode(trace ? QProcess::ForwardedChannels : QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(info->test_suite_name()),
                                                                QString::fromLatin1(info->name()))});
        ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
        // The child writes as it goes; one that has written nothing for this long hangs. Generous
        // for the sanitizer build, which runs several times slower.
        constexpr qint64 kSilenceLimitMs = 120'000;
        QByteArray output;
        QElapsedTimer silence;
        silence.start();
        bool ended = false;
        while (!(ended = child.waitForFinished(1000))) {
            const QByteArray more = child.readAll();
            output += more;
            if (!more.isEmpty())
                silence.restart();
            else if (!trace && silence.elapsed() > kSilenceLimitMs)
                break;
        }
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        output += child.readAll();
        const QStringList lines = QString::fromUtf8(output).split(u'\n');
        QStringList steps;
        qsizetype lastStep = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(QLatin1String(kStepMark))) {
                steps << lines[i].mid(qsizetype(qstrlen(kStepMark)));
                lastStep = i;
            }
        }
        const bool passed = ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        // A child that found no case of this name would pass having played nothing.
        if (passed && (trace || !steps.isEmpty()))
            return;
        const QString how = passed                                      ? QStringLiteral("played nothing")
                            : !ended                                    ? QStringLiteral("hangs: it wrote nothing for %1 s").arg(kSilenceLimitMs / 1000)
                            : child.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                        : QStringLiteral("failed (exit code %1)").arg(child.exitCode());
        ADD_FAILURE() << "seed " << walk.seed << " " << how.toStdString() << "\nsteps played:\n"
                      << steps.join(u'\n').toStdString() << "\nthen:\n"
                      << lines.mid(lastStep + 1, 400).join(u'\n').toStdString();
    }

    JourneyApp& app() { return *m_app; }
    EditorJourney& editor() { return *m_editor; }
    QWidget& window() { return app().window(); }
    QWindow* handle() { return app().window().windowHandle(); }
    static OverlayService& overlay() { return *overlayService(); }
    static EditAllEditorBoardViewModel& workspace() { return *editAllEditorBoardViewModelProvider().read(); }
    static bool homeInFront() { return homeEditorBoardSwitchViewModelProvider().read()->state(); }
    HomeTopLabelListWidget* strip() { return app().home()->tabStrip(); }
    // The board of the label in front; none on the home page.
    EditorBoard* frontBoard() { return homeInFront() ? nullptr : editor().board(); }

    // Three labels in the library, stored by the editor's own Save: shapes and a text, a code and
    // a text, and one bound to a spreadsheet. Each is opened once from its card, so that
    // Recently Opened lists it too.
    void storeLabels()
    {
        const QString sheet = SpreadsheetJourney::folder() + u'/' + kSheet;
        QDir().mkpath(SpreadsheetJourney::folder());
        QFile rows(sheet);
        ASSERT_TRUE(rows.open(QIODevice::WriteOnly));
        rows.write("name,code\nFirst,QV-0001\nSecond,QV-0002\nThird,QV-0003\n");
        rows.close();
        SpreadsheetJourney::list(app(), kSheet);

        const TemplateModel labels[] = {
            labelWith(QStringLiteral("Shapes"), {shape(4, 4), shape(30, 16), text(3, 20, QStringLiteral("Shapes"))}),
            labelWith(QStringLiteral("Codes"), {barcode(4, 3), text(4, 18, QStringLiteral("Code"))}),
            labelWith(QStringLiteral("Rows"), {text(2, 2, QStringLiteral("Row"))}),
        };
        int stored = 0;
        for (const TemplateModel& label : labels) {
            ASSERT_TRUE(editor().open(label)) << label.name.toStdString();
            if (label.name == QStringLiteral("Rows")) {
                SpreadsheetJourney::importAndBind(app(), kSheet, true);
                ASSERT_FALSE(HasFatalFailure());
            }
            auto* bar = editor().board()->findChild<EditorTopToolBar*>();
            ASSERT_NE(bar, nullptr);
            editor().click(bar->button(EditorTopToolBar::Button::Save));
            ++stored;
            ASSERT_TRUE(advanceUntil(
                app().clock(), 100,
                [&] { return hiveDB().templates().getAllTemplateModel().size() == stored && !overlay().blocksInput(); }, 30000))
                << "the editor's Save did not store " << label.name.toStdString();
        }
        closeTabs();
        for (int card = 0; card < 3; ++card) {
            const QString opened = openCard(HomeMenuType::myTemplate, card);
            ASSERT_EQ(opened, QStringLiteral("card %1 of 3").arg(card));
            closeTabs();
        }
        ASSERT_EQ(hiveDB().lastOpen().getAllLastOpenModel().size(), 3);
        // One of them printed, as the print history keeps it: its record and its own folder.
        TemplateModel printed = hiveDB().templates().getAllTemplateModel().front();
        const QString from = fileTool().templateDirPath() + u'/' + printed.localDirectoryName + QStringLiteral("/template.json");
        printed.localStorageType = 1;
        printed.localHistoryPrintNum = 1;
        printed.localHistoryPrintTimeMillis = app().clock().nowMs();
        printed.localUUID = QStringLiteral("4b0d5000-0000-4000-8000-0000000000ad");
        printed.localDirectoryName = QStringLiteral("4b0d5000000000000000000000000000000000ad");
        const QString to = fileTool().templateHistoryDirPath() + u'/' + printed.localDirectoryName;
        ASSERT_TRUE(QDir().mkpath(to));
        ASSERT_TRUE(QFile::copy(from, to + QStringLiteral("/template.json")));
        ASSERT_TRUE(hiveDB().templateHistory().addTemplateHistoryModel(printed));
    }
    void closeTabs()
    {
        while (!strip()->tabs().empty()) {
            LabelTabWidget* tab = strip()->tabs().front();
            editor().click(editor().onWindow(tab, tab->closeButtonBox().center()));
            app().advance(1000);
            ASSERT_TRUE(overlay().dialogTags().isEmpty()) << "closing an unchanged label asked something";
        }
        ASSERT_TRUE(workspace().boards().isEmpty());
    }

    // ---- randomness, kept to one generator so that a seed replays

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    int within(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    template <class T>
    T oneOf(const QList<T>& list) { return list.at(below(int(list.size()))); }

    // ---- what the pointer can reach

    // A click at `at` (window pixels) lands on `target` or inside it: in the window, not covered.
    bool lands(const QPoint& at, const QWidget* target)
    {
        if (!window().rect().contains(at))
            return false;
        const QWidget* hit = window().childAt(at);
        return hit && (hit == target || target->isAncestorOf(hit));
    }
    bool reachable(const QWidget* w)
    {
        return w && w->isVisibleTo(&window()) && !w->size().isEmpty() && lands(editor().onWindow(w, w->rect().center()), w);
    }
    static bool clickable(const QWidget* w)
    {
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor)
            return true;
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
               || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
               || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w)
               || qobject_cast<const LayerBtnWidget*>(w) || qobject_cast<const ImageBtnWidget*>(w)
               || qobject_cast<const TopMenuToolBtn*>(w) || qobject_cast<const SwitchButton*>(w);
    }
    // The widgets under `root` a user can click now. Not the print panel's Print: that would
    // print on this machine's printer.
    QList<QWidget*> clickablesIn(QWidget* root)
    {
        QList<QWidget*> found;
        if (!root)
            return found;
        for (QWidget* w : root->findChildren<QWidget*>())
            if (clickable(w) && w->objectName() != QStringLiteral("printButton") && reachable(w))
                found << w;
        return found;
    }
    static QString nameOf(const QWidget* w)
    {
        QString name = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty())
            name += u'#' + w->objectName();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
            name += QStringLiteral(" \"%1\"").arg(button->text().left(20));
        return name;
    }

    // The newest dialog's content; none while no dialog is open.
    QWidget* topDialog()
    {
        const QStringList tags = overlay().dialogTags();
        return tags.isEmpty() ? nullptr : overlay().dialogContent(tags.back());
    }

    // ---- the user's steps

    // Only a moment passes: the next step may come before the key's timers (the arrows' undo
    // step, the paste's copy) have fired.
    void key(const KeyPress& press)
    {
        QTest::keyClick(handle(), press.key, press.modifiers);
        app().advance(20);
    }
    // Each character pressed and released, as a keyboard sends it.
    void type(const QString& typed)
    {
        for (const QChar c : typed) {
            const char ascii = c.toLatin1();
            const int code = c.unicode() < 0x80 ? int(QTest::asciiToKey(ascii)) : int(c.toUpper().unicode());
            QTest::simulateEvent(handle(), true, code, {}, QString(c), false);
            QTest::simulateEvent(handle(), false, code, {}, QString(c), false);
        }
    }

    std::vector<Offer> offers()
    {
        std::vector<Offer> all;
        const bool blocked = overlay().blocksInput();
        EditorBoard* board = frontBoard();

        // Keys go wherever the keyboard is, behind a dialog too.
        all.push_back({board && !blocked ? 24 : 6, [this] {
                           const KeyPress& press = kKeys[below(int(std::size(kKeys)))];
                           return Step{QStringLiteral("key %1").arg(QLatin1String(press.name)), [this, press] {
                                           key(press);
                                           return QString();
                                       }};
                       }});
        all.push_back({board && !blocked ? 2 : 0, [this] {
                           const Qt::Key arrow = oneOf(QList<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down});
                           const int repeats = within(2, 12);
                           return Step{QStringLiteral("%1 held for %2 repeats").arg(keyName(arrow)).arg(repeats),
                                       [this, arrow, repeats] {
                                           QTest::simulateEvent(handle(), true, arrow, {}, QString(), false);
                                           for (int i = 0; i < repeats; ++i) {
                                               QTest::simulateEvent(handle(), true, arrow, {}, QString(), true);
                                               app().advance(30);
                                           }
                                           QTest::simulateEvent(handle(), false, arrow, {}, QString(), false);
                                           app().advance(100);
                                           return QString();
                                       }};
                       }});
        all.push_back({board && !blocked ? 2 : 0, [this] {
                           const auto arrows = kArrowPairs[below(int(std::size(kArrowPairs)))];
                           const Qt::Key first = arrows.first;
                           const Qt::Key second = arrows.second;
                           return Step{QStringLiteral("arrows %1+%2 held").arg(keyName(first), keyName(second)),
                                       [this, first, second] {
                                           QTest::keyPress(handle(), first);
                                           QTest::keyPress(handle(), second);
                                           QTest::keyRelease(handle(), second);
                                           QTest::keyRelease(handle(), first);
                                           app().advance(100);
                                           return QString();
                                       }};
                       }});
        all.push_back({4, [this] {
                           const QString typed = QString::fromUtf8(kTyped[below(int(std::size(kTyped)))]);
                           QWidget* focus = QApplication::focusWidget();
                           return Step{QStringLiteral("type \"%1\" into %2").arg(typed, focus ? nameOf(focus) : QStringLiteral("nothing")),
                                       [this, typed] {
                                           type(typed);
                                           app().advance(100);
                                           return QString();
                                       }};
                       }});
        all.push_back({3, [this] {
                           const bool empty = below(2) == 0;
                           return Step{empty ? QStringLiteral("Ctrl+V with an empty clipboard")
                                             : QStringLiteral("Ctrl+V with \"Pasted\" on the clipboard"),
                                       [this, empty] {
                                           if (empty)
                                               QGuiApplication::clipboard()->clear();
                                           else
                                               QGuiApplication::clipboard()->setText(QStringLiteral("Pasted"));
                                           JourneyApp::settle();
                                           key({"Ctrl+V", Qt::Key_V, Qt::ControlModifier});
                                           return QString();
                                       }};
                       }});
        all.push_back({board && !blocked ? 4 : 1, [this] {
                           QString run;
                           for (int i = within(2, 6); i > 0; --i)
                               run += below(3) == 0 ? u'Y' : u'Z';
                           return Step{QStringLiteral("undo/redo run Ctrl+%1").arg(run), [this, run] {
                                           for (QChar c : run)
                                               key({"", c == u'Z' ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier});
                                           return QString();
                                       }};
                       }});
        all.push_back({1, [this] {
                           const int ms = oneOf(QList<int>{500, 1500, 4000});
                           return Step{QStringLiteral("wait %1 ms").arg(ms), [this, ms] {
                                           app().advance(ms);
                                           return QString();
                                       }};
                       }});

        if (QWidget* dialog = topDialog())
            offerDialogSteps(all, dialog);
        offerStripSteps(all);
        if (board)
            offerBoardSteps(all, *board);
        return all;
    }

    void offerDialogSteps(std::vector<Offer>& all, QWidget* dialog)
    {
        const QList<QWidget*> inside = clickablesIn(dialog);
        QList<QWidget*> buttons;
        for (QWidget* w : inside)
            if (qobject_cast<QAbstractButton*>(w))
                buttons << w;
        if (!buttons.isEmpty())
            all.push_back({10, [this, buttons] { return clickStep(QStringLiteral("dialog button"), oneOf(buttons)); }});
        if (!inside.isEmpty())
            all.push_back({6, [this, inside] { return clickStep(QStringLiteral("dialog click"), oneOf(inside)); }});
        all.push_back({3, [this] {
                           return Step{QStringLiteral("dialog Escape"), [this] {
                                           key({"Escape", Qt::Key_Escape, {}});
                                           return QString();
                                       }};
                       }});
        // A point of the mask: one of a grid over the window, outside every dialog's content.
        QList<QPoint> mask;
        for (int x = 1; x < 16; x += 2) {
            for (int y = 1; y < 12; y += 2) {
                const QPoint at(window().width() * x / 16, window().height() * y / 12);
                bool onContent = false;
                for (const QString& tag : overlay().dialogTags())
                    if (QWidget* content = overlay().dialogContent(tag))
                        onContent = onContent || lands(at, content);
                if (!onContent)
                    mask << at;
            }
        }
        if (!mask.isEmpty())
            all.push_back({3, [this, mask] {
                               const QPoint at = oneOf(mask);
                               return Step{QStringLiteral("mask click at %1").arg(pointText(at)), [this, at] {
                                               editor().click(at);
                                               return QString();
                                           }};
                           }});
        // The new-label road on: the custom size, then its confirmation.
        if (auto* panel = dialog->findChild<SystemLabel*>(); panel && reachable(panel->customCard()))
            all.push_back({6, [this, panel] { return clickStep(QStringLiteral("new label: custom size"), panel->customCard()); }});
        auto* form = qobject_cast<NewCustomLabelDialog*>(dialog);
        if (!form)
            form = dialog->findChild<NewCustomLabelDialog*>();
        if (QWidget* confirm = form ? form->findChild<QWidget*>(QStringLiteral("confirmButton")) : nullptr; reachable(confirm))
            all.push_back({6, [this, confirm] { return clickStep(QStringLiteral("label form: confirm"), confirm); }});
    }

    void offerStripSteps(std::vector<Offer>& all)
    {
        HomeTopLabelListWidget* tabs = strip();
        const QPoint logo = editor().onWindow(tabs, tabs->logoBox().center());
        if (!lands(logo, tabs))
            return;  // under a dialog's mask
        all.push_back({3, [this] { return openStep(HomeMenuType::myTemplate); }});
        all.push_back({3, [this] { return openStep(HomeMenuType::lastOpen); }});
        all.push_back({2, [this] {
                           return Step{QStringLiteral("open the print history's first entry with its edit icon"),
                                       [this] { return openPrinted(); }};
                       }});
        all.push_back({1, [this] {
                           return Step{QStringLiteral("another window in front, then this one again"), [this] {
                                           QWidget other;
                                           other.resize(200, 150);
                                           other.show();
                                           other.activateWindow();
                                           QApplication::setActiveWindow(&other);
                                           app().advance(100);
                                           other.hide();
                                           window().activateWindow();
                                           QApplication::setActiveWindow(&window());
                                           app().advance(300);
                                           return QString();
                                       }};
                       }});
        if (!homeInFront())
            all.push_back({2, [this, logo] {
                               return Step{QStringLiteral("home (the logo)"), [this, logo] {
                                               editor().click(logo);
                                               return QString();
                                           }};
                           }});
        if (reachable(tabs->addButton()))
            all.push_back({3, [this, tabs] { return clickStep(QStringLiteral("new label: the strip's add button"), tabs->addButton()); }});
        const std::vector<LabelTabWidget*>& shown = tabs->tabs();
        if (shown.empty())
            return;
        all.push_back({4, [this, shown] {
                           const int index = below(int(shown.size()));
                           LabelTabWidget* tab = shown[size_t(index)];
                           const QPoint at = editor().onWindow(tab, QPoint(tab->width() / 3, tab->height() / 2));
                           return Step{QStringLiteral("tab %1 \"%2\"").arg(index).arg(tab->label().name), [this, at] {
                                           editor().click(at);
                                           return QString();
                                       }};
                       }});
        all.push_back({2, [this, shown] {
                           const int index = below(int(shown.size()));
                           LabelTabWidget* tab = shown[size_t(index)];
                           const QPoint at = editor().onWindow(tab, tab->closeButtonBox().center());
                           return Step{QStringLiteral("close tab %1 \"%2\"").arg(index).arg(tab->label().name), [this, at] {
                                           editor().click(at);
                                           return QString();
                                       }};
                       }});
    }

    void offerBoardSteps(std::vector<Offer>& all, EditorBoard& board)
    {
        if (auto* bar = board.findChild<EditorTopToolBar*>(); bar && !overlay().blocksInput())
            all.push_back({2, [this, bar] {
                               return Step{QStringLiteral("save as \"Copy\" from the top bar's menu"), [this, bar] { return saveAs(*bar); }};
                           }});
        if (auto* bar = board.findChild<EditorTopToolBar*>()) {
            QList<std::pair<QString, QWidget*>> buttons;
            for (int i = 0; i < int(std::size(kTopButtons)); ++i)
                if (QWidget* button = bar->button(EditorTopToolBar::Button(i)); reachable(button))
                    buttons.append({QString::fromLatin1(kTopButtons[i]), button});
            for (auto [name, button] : {std::pair<QString, QWidget*>{QStringLiteral("guides"), bar->guidesSwitch()},
                                        std::pair<QString, QWidget*>{QStringLiteral("grid"), bar->gridSwitch()}})
                if (reachable(button))
                    buttons.append({name, button});
            if (!buttons.isEmpty())
                all.push_back({8, [this, buttons] {
                                   const auto [name, button] = oneOf(buttons);
                                   return clickStep(QStringLiteral("top bar ") + name, button);
                               }});
        }
        if (auto* add = board.findChild<NewRibbonToolWidget*>()) {
            QList<std::pair<QString, QWidget*>> buttons;
            for (int i = 0; i < NewRibbonToolWidget::count; ++i)
                if (QWidget* button = add->button(NewRibbonToolWidget::Button(i)); reachable(button))
                    buttons.append({QString::fromLatin1(kAddButtons[i]), button});
            if (!buttons.isEmpty())
                all.push_back({6, [this, buttons] {
                                   const auto [name, button] = oneOf(buttons);
                                   return clickStep(QStringLiteral("add bar ") + name, button);
                               }});
        }
        if (auto* layers = board.findChild<RibbonLayerToolWidget*>()) {
            QList<std::pair<int, QWidget*>> buttons;
            for (int i = 0; i < RibbonLayerToolWidget::kButtonCount; ++i)
                if (QWidget* button = layers->button(i); reachable(button))
                    buttons.append({i, button});
            if (!buttons.isEmpty())
                all.push_back({3, [this, buttons] {
                                   const auto [index, button] = oneOf(buttons);
                                   return clickStep(QStringLiteral("layer bar %1").arg(index), button);
                               }});
        }
        if (const QList<QWidget*> panel = clickablesIn(board.propertyPanel()); !panel.isEmpty())
            all.push_back({6, [this, panel] { return clickStep(QStringLiteral("property panel"), oneOf(panel)); }});
        if (const QList<QWidget*> bottom = clickablesIn(board.bottomBar()); !bottom.isEmpty())
            all.push_back({2, [this, bottom] { return clickStep(QStringLiteral("bottom bar"), oneOf(bottom)); }});

        // The board: points of the label board in view, and the elements' centres and corners.
        LabelBoard* labelBoard = board.canvas()->labelBoard();
        const QRect inView = labelBoard->visibleRegion().boundingRect();
        if (inView.isEmpty() || !lands(editor().onWindow(labelBoard, inView.center()), board.canvas()))
            return;
        all.push_back({6, [this, &board, labelBoard, inView] {
                           const auto point = boardPoint(board, labelBoard, inView);
                           const QString what = point.first;
                           const QPoint at = point.second;
                           const bool ctrl = below(4) == 0;
                           return Step{QStringLiteral("%1click on the board at %2 (%3)").arg(ctrl ? QStringLiteral("Ctrl+") : QString(),
                                                                                            pointText(at), what),
                                       [this, at, ctrl] {
                                           editor().click(at, ctrl ? Qt::ControlModifier : Qt::NoModifier);
                                           return QString();
                                       }};
                       }});
        all.push_back({6, [this, &board, labelBoard, inView] {
                           const auto point = boardPoint(board, labelBoard, inView);
                           const QString what = point.first;
                           const QPoint from = point.second;
                           // One draw a statement: the order of a call's arguments differs between compilers.
                           const int dx = within(-120, 120);
                           const int dy = within(-90, 90);
                           QPoint by(dx, dy);
                           // The pointer stays in the window.
                           const QPoint to(std::clamp(from.x() + by.x(), 1, window().width() - 2),
                                           std::clamp(from.y() + by.y(), 1, window().height() - 2));
                           by = to - from;
                           return Step{QStringLiteral("drag on the board from %1 (%2) by %3").arg(pointText(from), what, pointText(by)),
                                       [this, from, by] {
                                           editor().drag(from, by);
                                           return QString();
                                       }};
                       }});
        // A double click starts typing into a text in place; a right click on a selected element
        // opens its menu, whose entries the keys then choose.
        const struct {
            int weight;
            const char* name;
            void (*press)(QWindow*, const QPoint&);
        } presses[] = {
            {3, "double click", [](QWindow* w, const QPoint& at) { QTest::mouseDClick(w, Qt::LeftButton, {}, at); }},
            {2, "right click", [](QWindow* w, const QPoint& at) { QTest::mouseClick(w, Qt::RightButton, {}, at); }},
        };
        for (const auto& press : presses) {
            all.push_back({press.weight, [this, &board, labelBoard, inView, name = press.name, play = press.press] {
                               const auto point = boardPoint(board, labelBoard, inView);
                               const QPoint at = point.second;
                               return Step{QStringLiteral("%1 on the board at %2 (%3)").arg(QLatin1String(name), pointText(at), point.first),
                                           [this, at, play] {
                                               QTest::mouseMove(handle(), at);
                                               play(handle(), at);
                                               app().advance(300);
                                               return QString();
                                           }};
                           }});
        }
        // The wheel with Ctrl zooms, with Alt moves the label up and down.
        all.push_back({2, [this, &board, labelBoard, inView] {
                           const QPoint at = boardPoint(board, labelBoard, inView).second;
                           const Qt::Key held = oneOf(QList<Qt::Key>{Qt::Key_Control, Qt::Key_Alt, Qt::Key_unknown});
                           const int turn = below(2) == 0 ? 120 : -120;
                           return Step{QStringLiteral("wheel %1 at %2%3")
                                           .arg(turn > 0 ? QStringLiteral("up") : QStringLiteral("down"), pointText(at),
                                                held == Qt::Key_unknown ? QString() : QStringLiteral(" with ") + keyName(held)),
                                       [this, at, held, turn] {
                                           QWidget* under = window().childAt(at);
                                           if (!under)
                                               return QStringLiteral("nothing under the pointer");
                                           const Qt::KeyboardModifiers modifiers = held == Qt::Key_Control ? Qt::ControlModifier
                                                                                   : held == Qt::Key_Alt   ? Qt::AltModifier
                                                                                                           : Qt::NoModifier;
                                           if (held != Qt::Key_unknown)
                                               QTest::keyPress(handle(), held);
                                           const QPointF local = under->mapFrom(&window(), QPointF(at));
                                           QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, turn), Qt::NoButton,
                                                             modifiers, Qt::NoScrollPhase, false);
                                           QApplication::sendEvent(under, &wheel);
                                           if (held != Qt::Key_unknown)
                                               QTest::keyRelease(handle(), held);
                                           app().advance(100);
                                           return QString();
                                       }};
                       }});
    }

    // A point on the board: an element's centre or corner, or anywhere on the label board in view.
    std::pair<QString, QPoint> boardPoint(EditorBoard& board, LabelBoard* labelBoard, const QRect& inView)
    {
        const EditRibbonViews views = board.model()->allRibbonProvider->getLastState();
        if (!views.isEmpty() && below(3) != 0) {
            const int index = below(int(views.size()));
            const QRectF box = editor().box(views[index]->tag());
            const bool corner = below(4) == 0;
            const QPoint at = corner ? editor().onWindow(box.bottomRight()) : editor().onWindow(box.center());
            if (lands(at, board.canvas()))
                return {QStringLiteral("%1 of element %2").arg(corner ? QStringLiteral("corner") : QStringLiteral("centre")).arg(index), at};
        }
        const int x = within(inView.left(), inView.right());
        const int y = within(inView.top(), inView.bottom());
        const QPoint local(x, y);
        return {QStringLiteral("free point"), editor().onWindow(labelBoard, local)};
    }

    Step clickStep(const QString& what, QWidget* target)
    {
        const QPoint at = editor().onWindow(target, target->rect().center());
        return Step{QStringLiteral("%1: %2 at %3").arg(what, nameOf(target), pointText(at)), [this, at] {
                        editor().click(at);
                        return QString();
                    }};
    }

    // Opens a stored label from a card of My Templates (its local tab) or of Recently Opened, as
    // a user goes there: the logo, the menu entry, the card.
    Step openStep(HomeMenuType page)
    {
        const int card = below(3);
        return Step{QStringLiteral("open card %1 of %2")
                        .arg(card)
                        .arg(page == HomeMenuType::myTemplate ? QStringLiteral("My Templates") : QStringLiteral("Recently Opened")),
                    [this, page, card] { return openCard(page, card); }};
    }

    // What stopped the road, or which card of how many it opened.
    QString openCard(HomeMenuType page, int card)
    {
        const bool library = page == HomeMenuType::myTemplate;
        HomeTopLabelListWidget* tabs = strip();
        if (!homeInFront())
            editor().click(editor().onWindow(tabs, tabs->logoBox().center()));
        HomeMenuRow* entry = nullptr;
        for (HomeMenuRow* row : app().home()->menu()->rows())
            if (row->type() == page)
                entry = row;
        if (!reachable(entry))
            return QStringLiteral("stopped: the menu entry is out of reach");
        editor().click(entry);
        auto* libraryPage = qobject_cast<HomeTemplateWidget*>(app().home()->contentPage(page));
        auto* recentPage = qobject_cast<LastOpenPage*>(app().home()->contentPage(page));
        if (library) {
            if (!libraryPage)
                return QStringLiteral("stopped: no library page");
            // Its local tab: the first of the three titles, which share the bar.
            QWidget* titles = libraryPage->tabView()->tabBar();
            const QPoint local(titles->width() / 6, titles->height() / 2);
            if (!lands(editor().onWindow(titles, local), titles))
                return QStringLiteral("stopped: the library's tabs are out of reach");
            editor().click(editor().onWindow(titles, local));
        } else if (!recentPage) {
            return QStringLiteral("stopped: no recently opened page");
        }
        QList<QWidget*> cards;
        QWidget* empty = nullptr;
        const auto listed = [&] {
            cards.clear();
            if (library) {
                for (QWidget* c : libraryPage->grid(0)->cards())
                    if (qobject_cast<TemplateCell*>(c) && reachable(c))
                        cards << c;
                empty = libraryPage->grid(0)->emptyBox();
            } else {
                if (recentPage->grid())
                    for (QWidget* c : recentPage->grid()->cells())
                        if (reachable(c))
                            cards << c;
                empty = recentPage->emptyBox();
            }
            return !cards.isEmpty() || reachable(empty);
        };
        if (!advanceUntil(app().clock(), 100, listed, 10000))
            return QStringLiteral("stopped: neither a card nor the empty list in reach");
        if (cards.isEmpty())
            return QStringLiteral("stopped: the list is empty");
        QWidget* target = cards.at(card % cards.size());
        editor().click(target);
        app().advance(700);
        return QStringLiteral("card %1 of %2").arg(card % cards.size()).arg(cards.size());
    }

    // Opens the print history's first entry, as a user goes there: the logo, the menu entry, the
    // entry's edit icon.
    QString openPrinted()
    {
        HomeTopLabelListWidget* tabs = strip();
        if (!homeInFront())
            editor().click(editor().onWindow(tabs, tabs->logoBox().center()));
        HomeMenuRow* entry = nullptr;
        for (HomeMenuRow* row : app().home()->menu()->rows())
            if (row->type() == HomeMenuType::printHistory)
                entry = row;
        if (!reachable(entry))
            return QStringLiteral("stopped: the menu entry is out of reach");
        editor().click(entry);
        auto* page = qobject_cast<PrintHistoryPage*>(app().home()->contentPage(HomeMenuType::printHistory));
        if (!page)
            return QStringLiteral("stopped: no print history page");
        if (QWidget* refresh = page->findChild<QWidget*>(QStringLiteral("refreshButton")); reachable(refresh))
            editor().click(refresh);
        QToolButton* edit = nullptr;
        if (!advanceUntil(app().clock(), 100, [&] {
                edit = page->historyList()->findChild<QToolButton*>(QStringLiteral("editButton"));
                return reachable(edit);
            }, 10000))
            return QStringLiteral("stopped: no edit icon in reach");
        editor().click(edit);
        app().advance(700);
        return QString();
    }

    // The label in front saved under a new name: the top bar's save-as menu, its first entry,
    // the name typed into its dialog and confirmed.
    QString saveAs(EditorTopToolBar& bar)
    {
        const QList<QAction*> entries = bar.saveAsMenu()->menu()->actions();
        if (entries.isEmpty())
            return QStringLiteral("stopped: the save-as menu is empty");
        entries.front()->trigger();
        app().advance(300);
        auto* dialog = qobject_cast<SaveNewNameDialog*>(overlay().dialogContent(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
        if (!dialog)
            return QStringLiteral("stopped: no name dialog");
        QLineEdit* field = dialog->nameField()->field();
        if (!reachable(field) || !reachable(dialog->okButton()))
            return QStringLiteral("stopped: the name dialog is out of reach");
        editor().click(field);
        field->selectAll();
        type(QStringLiteral("Copy"));
        editor().click(dialog->okButton());
        app().advance(1500);
        return QString();
    }

    // Lets the work that runs beside the event loop end (the service's replies, the jobs of the
    // worker pool) and be taken in at this moment of the clock, so that what the next step finds
    // does not depend on how fast this machine is. What is still running after a while.
    static QString waitForQuiet()
    {
        const auto quiet = [] { return netSerice().openReplies() == 0 && QThreadPool::globalInstance()->activeThreadCount() == 0; };
        // What ends may start more (a reply that asks again, a list read after a reply).
        for (int round = 0; round < 5; ++round) {
            if (!QTest::qWaitFor(quiet, 10000))
                return QStringLiteral("replies or worker jobs still running after 10 s");
            JourneyApp::settle();
            if (quiet())
                return {};
        }
        return QStringLiteral("replies or worker jobs kept starting");
    }

    // ---- what must always hold

    // `settled`: long enough after the step for the undo steps it records a moment later (the
    // next steps may come sooner, into the timers of the last).
    QStringList problems(bool settled)
    {
        QStringList found;
        checkDialogs(found);
        checkLibraryFiles(found);
        for (EditorTab* tab : window().findChildren<EditorTab*>())
            if (EditorBoard* board = tab->board(); board && workspace().boards().contains(board->model()))
                checkBoard(*board, settled, found);
        // The check saves the label, which runs the clock on: only where the step's own timers
        // have run, so that the next step still comes into the timers of a quick one.
        if (found.isEmpty() && settled)
            checkKeys(found);
        return found;
    }

    // What the files of the library's labels of that name hold, by path (a label opened from the
    // print history is saved as a label of its own, beside the one it was printed from).
    static std::map<QString, QByteArray> filesNamed(const QString& name)
    {
        std::map<QString, QByteArray> files;
        for (const TemplateModel& stored : hiveDB().templates().getAllTemplateModel()) {
            if (stored.name != name)
                continue;
            const QString path = fileTool().templateDirPath() + u'/' + stored.localDirectoryName + QStringLiteral("/template.json");
            files[path] = readFile(path);
        }
        return files;
    }

    // Whenever a label's editor is in front with nothing over it, the window active and no text
    // box being typed in, the keys are the label's: a nudge with Right moves its selection (when
    // it has one), and Ctrl+S then writes its file.
    void checkKeys(QStringList& found)
    {
        EditorBoard* board = frontBoard();
        QWidget* focus = QApplication::focusWidget();
        if (!board || overlay().blocksInput() || QApplication::activePopupWidget() || QApplication::activeWindow() != &window()
            || isTextEntry(focus))
            return;
        // The keys act on the workspace's current label, which it finds by the label's id. A label
        // saved from the print history goes on in its tab under its old id, and two tabs may then
        // share one: the tab in front is not always the current label. That is the saving's fault,
        // not the keyboard's.
        int tabsOfLabel = 0;
        for (const auto& open : workspace().boards())
            tabsOfLabel += open->templateModel().localUUID == board->model()->templateModel().localUUID ? 1 : 0;
        if (tabsOfLabel > 1 || workspace().currentEditorBoard() != board->model())
            return;
        // Where the keys were, told before they are pressed: a save may replace what they reach.
        const QString keyboard = (focus ? nameOf(focus) : QStringLiteral("nothing"))
                                 + (keyboardInEditorBoardFocusProvider().read()->boardHasKeyboard()
                                        ? QString()
                                        : QStringLiteral(", the board said to be without it"))
                                 + (focus && !board->isAncestorOf(focus) ? QStringLiteral(", outside the board in front") : QString());
        // The name as the label now has it: the label settings rename it.
        const QString label = board->model()->getLastState().name;
        // The selected elements the board shows (a selection may name one that has gone).
        QList<int> tags;
        const QList<int> shown = editor().tags();
        for (const int tag : editor().selected())
            if (shown.contains(tag))
                tags << tag;
        std::map<int, QRectF> before;
        for (const int tag : tags)
            before[tag] = editor().box(tag);
        if (!tags.isEmpty()) {
            key({"Right", Qt::Key_Right, {}});
            for (const int tag : tags) {
                if (editor().box(tag) != before[tag].translated(5, 0)) {
                    found << QStringLiteral("a nudge with Right did not move element %1 of \"%2\" (the keyboard was on %3)")
                                 .arg(tag)
                                 .arg(label, keyboard);
                    return;
                }
            }
        }
        const std::map<QString, QByteArray> written = filesNamed(label);
        key({"Ctrl+S", Qt::Key_S, Qt::ControlModifier});
        // A fixed time, so that a seed replays the same steps whatever the speed of the disk.
        for (int i = 0; i < 30; ++i) {
            app().advance(100);
            waitForQuiet();
        }
        const bool saved = !overlay().blocksInput() && filesNamed(label) != written;
        if (!saved)
            found << QStringLiteral("Ctrl+S did not write the file of \"%1\" (the keyboard was on %2)").arg(label, keyboard);
    }

    // No dialog outlives the widget it serves, and none serves the tab of a closed label. (A
    // drop-down list serves its button, which may lie in the home page or in another dialog.)
    void checkDialogs(QStringList& found)
    {
        const QStringList tags = overlay().dialogTags();
        for (auto it = m_owners.begin(); it != m_owners.end();)
            it = tags.contains(it->first) ? std::next(it) : m_owners.erase(it);
        for (const QString& tag : tags) {
            QWidget* owner = overlay().dialogOwner(tag);
            Owner& seen = m_owners[tag];
            if (!owner) {
                if (seen.had && !seen.widget)
                    found << QStringLiteral("dialog \"%1\" is still open after the widget it served (%2) went").arg(tag, seen.name);
                continue;
            }
            seen = {owner, nameOf(owner), true};
            EditorTab* tab = nullptr;
            for (QWidget* w = owner; w && !tab; w = w->parentWidget())
                tab = qobject_cast<EditorTab*>(w);
            if (tab && (!tab->board() || !workspace().boards().contains(tab->board()->model())))
                found << QStringLiteral("dialog \"%1\" serves the tab of a closed label").arg(tag);
        }
    }

    // Every label file the program wrote reads back, with every element it holds.
    static void checkLibraryFiles(QStringList& found)
    {
        for (const QString& root : {fileTool().templateDirPath(), fileTool().templateHistoryDirPath()}) {
            for (const QString& folder : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QString path = root + u'/' + folder + QStringLiteral("/template.json");
                QFile file(path);
                if (!file.exists())
                    continue;
                if (!file.open(QIODevice::ReadOnly)) {
                    found << QStringLiteral("%1 cannot be opened").arg(path);
                    continue;
                }
                const ModelResult<TemplateModel> label = templateModelFromJson(QString::fromUtf8(file.readAll()));
                if (!label) {
                    found << QStringLiteral("%1 does not read back: %2").arg(path, label.error().message);
                    continue;
                }
                const LabelEntries entries = decodeLabelEntries(label->ribbonData);
                if (!entries.unreadable.isEmpty())
                    found << QStringLiteral("%1 holds elements that do not read back: %2").arg(path, entries.unreadable.join(u' '));
            }
        }
    }

    // The board draws the elements of its list, each once and nothing else, in the list's layer
    // order; once settled, the current undo snapshot holds the same elements.
    static void checkBoard(EditorBoard& board, bool settled, QStringList& found)
    {
        const QString label = board.model()->templateModel().name;
        EditAllRibbon& list = *board.model()->allRibbonProvider;
        QList<int> listed;
        for (const auto& view : list.getLastState())
            listed << view->tag();
        QList<int> drawn;
        for (const auto& element : board.canvas()->labelBoard()->scene().elements)
            drawn << (element ? element->tag() : -1);
        if (drawn != listed)
            found << QStringLiteral("the board of \"%1\" draws elements %2, its list holds %3").arg(label, tagsText(drawn), tagsText(listed));

        if (!settled || !list.recordProvider)
            return;
        const auto& nodes = list.recordProvider->state().nodes;
        const int index = list.recordProvider->currentIndex;
        if (index < 0 || index >= nodes.size()) {
            found << QStringLiteral("the undo list of \"%1\" points at snapshot %2 of %3").arg(label).arg(index).arg(nodes.size());
            return;
        }
        QList<int> recorded;
        for (const auto& wrapper : nodes[index]->allModels)
            recorded << wrapper->tag;
        std::sort(recorded.begin(), recorded.end());
        std::sort(listed.begin(), listed.end());
        if (recorded != listed)
            found << QStringLiteral("the current undo snapshot (%1 of %2) of \"%3\" holds elements %4, the list holds %5")
                         .arg(index)
                         .arg(nodes.size())
                         .arg(label, tagsText(recorded), tagsText(listed));
    }

    static QString tagsText(const QList<int>& tags)
    {
        QStringList parts;
        for (int tag : tags)
            parts << QString::number(tag);
        return u'[' + parts.join(u',') + u']';
    }

    // ---- the walk

    void play()
    {
        const Walk& walk = GetParam();
        rng.seed(walk.seed);
        // Each step is written as it is played, so that the parent can tell them after a crash.
        const auto keep = [&](const QString& line) {
            std::printf("%s%s\n", kStepMark, qPrintable(line));
            std::fflush(stdout);
        };
        keep(QStringLiteral("seed %1, %2 steps (replay: QV_WALK_FIRST_SEED=%1 QV_WALK_SEEDS=1 QV_WALK_STEPS=%2)")
                 .arg(walk.seed)
                 .arg(walk.steps));
        for (int n = 1; n <= walk.steps; ++n) {
            const std::vector<Offer> all = offers();
            int total = 0;
            for (const Offer& offer : all)
                total += offer.weight;
            int draw = below(total);
            size_t chosen = 0;
            while (draw >= all[chosen].weight)
                draw -= all[chosen++].weight;
            Step step = all[chosen].make();
            const qint64 pause = oneOf(QList<qint64>{0, 50, 100, 300, 300, 800, 2000});
            keep(QStringLiteral("%1. %2, then %3 ms").arg(n).arg(step.text).arg(pause));
            QStringList met{step.play(), waitForQuiet()};
            app().advance(pause);
            met << waitForQuiet() << m_outside->takeNotes();
            met.removeAll(QString());
            if (!met.isEmpty())
                keep(QStringLiteral("   (%1)").arg(met.join(QStringLiteral("; "))));
            const QStringList broken = problems(pause >= 300);
            if (!broken.isEmpty()) {
                ADD_FAILURE() << "after step " << n << " of seed " << walk.seed << ":\n  "
                              << broken.join(QStringLiteral("\n  ")).toStdString();
                return;
            }
        }
    }

    struct Owner {
        QPointer<QWidget> widget;
        QString name;
        bool had = false;
    };

    std::unique_ptr<OutsideWindows> m_outside;
    std::unique_ptr<JourneyApp> m_app;
    std::unique_ptr<EditorJourney> m_editor;
    std::mt19937 rng;
    std::map<QString, Owner> m_owners;
};

TEST_P(RandomWalk, EveryStepKeepsTheDialogsTheLibraryAndTheBoardsSound)
{
    if (inChild())
        play();
    else
        playInChild();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::ValuesIn(allWalks()), [](const auto& info) {
    return QStringLiteral("%1_%2_%3").arg(info.param.origin).arg(info.index).arg(info.param.seed).toStdString();
});

} // namespace

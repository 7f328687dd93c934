// Every page, dialog and property panel of the real root view, opened one after another at the
// default window size of a 1600 × 1000 screen, in six languages, at scale factor 1 and 2: no
// enabled control may lie where the user cannot see or scroll to it, and no fixed-size or rich text may
// be cut. With QV_SCREENSHOT_DIR set, each screen is saved there as a picture.
#include "layout_check.h"

#include "app/l10n/memory_key_value_store.h"
#include "l10n/app_lang.h"
#include "l10n/lang_type.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/screen/screen_manage.h"
#include "pages/auth/widget/login_dialog.h"
#include "pages/edit/dialog/catalogue/catalogue_picker_page.h"
#include "pages/edit/dialog/catalogue/image_material_page.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/table/table_ribbon_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/excel/widget/excel_bind_data_widget.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "pages/home/dialog/first_select_printer_dialog.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/setting/about_me_dialog.h"
#include "pages/setting/backup/backup_dialog.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/shortcut/shortcutkeys_dialog.h"
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "printer/printer_list.h"
#include "widget/app_button.h"
#include "startup/root_view.h"
#include "startup/window_size_config.h"
#include "support/fake_clock.h"
#include "widget/overlay/overlay_service.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Environment variable that marks a process started by a case below whose scale is not 1. Such a
// case skips itself when the mark is set, so a child can never start children of its own.
constexpr const char* kChildMark = "QV_LAYOUT_CHECK_CHILD";

// Every size of the program follows the screen: it is measured as a 1600 × 1000 one.
const bool kScreenInstalled = [] {
    // Set in the initialiser of a namespace constant, so the source is in place before any test
    // body asks for a size. The screen is looked up inside the lambdas at each call, because no
    // application object need exist yet at this point; without a screen the ratio counts as 1.
    installScreenSource({[] { return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0; },
                         [] {
                             // The size is handed over in logical units, so the screen keeps the
                             // same number of device pixels at either factor: 1600 × 1000 at ratio
                             // 1, 800 × 500 at ratio 2.
                             const double ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
                             return QSizeF(1600 / ratio, 1000 / ratio);
                         }});
    return true;
}();

// Brings the window to rest. Three rounds are made because handling one event may post others or
// schedule deletions. With `ms` above 0 the fake clock then moves on, which fires timers without
// real waiting, and one more pass delivers what they posted.
void settle(FakeClock& clock, qint64 ms = 0)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // processEvents() does not deliver deferred deletions. Without this line, widgets released
        // with deleteLater() would stay in the tree, where findChild() and the layout check could
        // still meet them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (ms > 0) {
        // Deletions scheduled by the timers fired here are not carried out in this call; they wait
        // for the next settle(), which is one reason why dialog() and check() settle again.
        clock.advance(ms);
        QCoreApplication::processEvents();
    }
}

// One language: the program in a window of the default size, walked through screen by screen.
class Walk {
public:
    // Sets up registry, database, network and language before MyApp is made, so that the widgets
    // are built on them and in the language under test.
    explicit Walk(LangType lang)
        : m_lang(lang)
    {
        // The property panels are made for the element kinds the registry knows, as in the program.
        RibbonViewModels::registerAll();
        // Kept for ready() instead of asserted here, because a fatal gtest assertion returns from
        // its function and cannot be used in a constructor.
        m_dataOk = hiveDB().initDB(m_dir.filePath(QStringLiteral("data"))).ok();
        // Nothing listens there: every service request fails at once.
        NetService::init(QStringLiteral("http://127.0.0.1:9"), {});
        installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QStringLiteral("en"); }});
        appLangProvider().read()->changeLang(lang);
        m_window.resize(windowSizeConfig().minimum);
        // A Qt child of m_window, which deletes it. Its geometry is set by hand because m_window
        // has no layout that would stretch it.
        m_app = new MyApp(&m_window);
        m_app->setGeometry(m_window.rect());
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        // After 600 ms of fake time the first-run printer chooser may be up; homePages() begins by
        // closing it.
        settle(m_clock, 600);
        m_home = m_app->findChild<Home*>();
        // Language code, "@" and the pixel ratio, so the ending is "@1" or "@2". It leads each
        // finding and picture name, which keeps the pictures of the scale-2 run from overwriting
        // those of the scale-1 run.
        m_prefix = langHeaderCode(lang) + QLatin1Char('@')
                   + QString::number(m_window.devicePixelRatioF());
    }

    // Must be asked before walking, since homePages() uses m_home without a check of its own.
    bool ready() const { return m_dataOk && m_home; }
    const QStringList& found() const { return m_found; }

    // Examines the window as it stands, without moving the clock. Findings are gathered rather
    // than asserted, so one run reports the problems of all the screens it reached.
    void check(const QString& where)
    {
        settle(m_clock);
        m_found << layout_check::problems(&m_window, m_prefix + QLatin1Char(' ') + where);
        const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QString name = m_prefix + QLatin1Char('-') + where;
            // Anything but ASCII letters, digits, "@", "." and "-" becomes "_", so a screen name
            // such as "page3-tab1" passes unchanged. The folder must exist already, as saving does
            // not create it.
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9@.-]")), QStringLiteral("_"));
            m_window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // Shows a dialog, checks the window with it and closes every dialog again.
    void dialog(const QString& where, const std::function<void()>& open, qint64 waitMs = 400)
    {
        // `open` has to return while its dialog is still showing. It may settle or wait itself, as
        // the custom-label and print-cups openers do.
        open();
        // The first call runs the opening for waitMs; the second carries out the deletions it left
        // behind and gives follow-up timers another 100 ms.
        settle(m_clock, waitMs);
        settle(m_clock, 100);
        check(where);
        closeDialogs();
    }

    void closeDialogs()
    {
        // Dismisses one dialog per round and gives it 400 ms to leave the tag list. The limit of
        // ten rounds ends the loop even if a tag never goes away.
        for (int i = 0; i < 10 && !overlayService()->dialogTags().isEmpty(); ++i) {
            overlayService()->dismiss();
            settle(m_clock, 400);
        }
    }

    void homePages()
    {
        closeDialogs();  // the first-run printer chooser
        const auto& rows = m_home->menu()->rows();
        // Starts at 1 because row 0 opens the new-label dialog instead of a page; that dialog has
        // its turn in homeDialogs().
        for (size_t i = 1; i < rows.size(); ++i) {
            QTest::mouseClick(rows[i], Qt::LeftButton, {}, rows[i]->rect().center());
            settle(m_clock, 400);
            check(QStringLiteral("page%1").arg(i));
            // The pages with tabs: each tab.
            if (QWidget* page = m_home->shownContentPage()) {
                for (QTabBar* bar : page->findChildren<QTabBar*>()) {
                    // Tab 0 was covered by the check of the page itself, so a bar with three tabs
                    // adds the screens "-tab1" and "-tab2", and one with a single tab adds none.
                    for (int t = 1; t < bar->count(); ++t) {
                        bar->setCurrentIndex(t);
                        settle(m_clock, 300);
                        check(QStringLiteral("page%1-tab%2").arg(i).arg(t));
                    }
                    // Back to the first tab, so that a further tab bar on the same page is
                    // examined with this one in its starting state.
                    bar->setCurrentIndex(0);
                }
            }
        }
    }

    void homeDialogs()
    {
        dialog(QStringLiteral("first-printer"), [] { firstSelectPrinterDialog(); });
        dialog(QStringLiteral("new-label"), [] { showNewSystemLabelDialog(); });
        dialog(QStringLiteral("custom-label"), [this] {
            showNewSystemLabelDialog();
            settle(m_clock, 400);
            auto* panel = m_window.findChild<SystemLabel*>();
            // The card appears only once the request for papers has ended. That happens in real
            // time, which the fake clock cannot hurry, hence a true wait of up to five seconds.
            if (panel && QTest::qWaitFor([panel] { return panel->customCard() != nullptr; }, 5000))
                QTest::mouseClick(panel->customCard(), Qt::LeftButton);
        });
        dialog(QStringLiteral("settings"), [] { showSettingDialog(); });
        dialog(QStringLiteral("backup"), [] { showBackupDialog(uiRatio(1000), uiRatio(600)); });
        dialog(QStringLiteral("shortcuts"), [] { showShortcutkeysDialog(); });
        dialog(QStringLiteral("about"), [] { showAboutMeDialog(); });
        dialog(QStringLiteral("sign-in"), [] { loginDialog(false); });
    }

    // A label open in the editor with one element of every kind, each selected in turn.
    void editor()
    {
        TemplateModel label = makeTemplateModel(QStringLiteral("Layout"));
        label.width = 60;
        label.height = 40;
        label.device = QStringLiteral("Test Printer");
        auto workspace = editAllEditorBoardViewModelProvider().read();
        workspace->addEditorModel(label);
        // The editor in front, as opening a label puts it.
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        // Opening the board and bringing the editor forward get a full second of fake time before
        // the board list is read.
        settle(m_clock, 1000);
        // Recorded as a finding, which fails the test at its final expectation, while the rest of
        // the editor walk is left out because it needs a board.
        if (workspace->boards().isEmpty()) {
            m_found << m_prefix + QStringLiteral(" editor: no label opened");
            return;
        }
        // The label added above is the last board. The shared pointer is held by the openers below
        // as well, so the board outlives each of them.
        const std::shared_ptr<EditorBoardModel> board = workspace->boards().back();
        const QString picture = m_dir.filePath(QStringLiteral("picture.png"));
        // 200 × 100 pixels have the same 2:1 shape as the 20 × 10 element made from this picture
        // further down.
        QImage(200, 100, QImage::Format_RGB32).save(picture);
        TableRibbonModel table = makeTabelModel();
        // One row per element kind: the ending of its screen name, the JSON its model is read from
        // and the type number that tells makeBaseModel() how to read it. A new kind needs just
        // another row here.
        const struct {
            const char* name;
            QString json;
            int type;
        } kinds[] = {
            {"text", QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"fontSize":3,"content":"Hello"})"), 1},
            {"barcode", QStringLiteral(R"({"x":2,"y":12,"width":30,"height":10,"content":"1234567890","encondingType":1,"fontSize":2.4,"style":2})"), 2},
            {"qrcode", QStringLiteral(R"({"x":5,"y":4,"width":15,"height":15,"content":"hello","encodingType":1})"), 3},
            {"time", QStringLiteral(R"({"x":2,"y":12,"width":40,"height":5,"fontSize":3,"dateFormat":1,"dateFormatType":1,"timeFormat":0,"timeFormatType":0,"timestamp":1700000000,"realTime":false})"), 5},
            {"table", tableRibbonModelToJson(table), 8},
            {"shape", QStringLiteral(R"({"x":5,"y":5,"width":20,"height":10,"rotation":0,"shape":5,"lineThickness":0.3,"lineGap":0.4})"), 9},
            {"line", QStringLiteral(R"({"x":2,"y":20,"width":20,"height":1.25,"rotation":0,"lineThickness":0.4,"lineGap":0.4,"shape":6})"), 10},
            {"serial", QStringLiteral(R"({"x":2,"y":12,"width":30,"height":5,"fontSize":3,"startValue":"01","incrementValue":1})"), 11},
        };
        for (const auto& kind : kinds) {
            // Elements are not removed between rounds, so the label fills up. select() takes the
            // last element of the list, which is the one just added.
            board->allRibbonProvider->addNewRibbon({ribbonTransformTool().makeBaseModel(kind.json, kind.type)});
            settle(m_clock, 300);
            select(board, QStringLiteral("panel-") + QLatin1String(kind.name));
        }
        // The image has its own helper because it is made from a file rather than from JSON.
        board->allRibbonProvider->addNewRibbon({makeBaseImageModel(picture, 20, 10)});
        settle(m_clock, 300);
        select(board, QStringLiteral("panel-image"));
        // An empty list clears the selection, which gives the panel shown when no element is
        // chosen.
        board->allRibbonProvider->updateTapRibbonUI({});
        settle(m_clock, 300);
        check(QStringLiteral("panel-none"));

        dialog(QStringLiteral("label-settings"), [board] { showLabelSettingsDialog(board->getLastState(), [](const TemplateModel&) {}); });
        dialog(QStringLiteral("picture"), [board] { imageMaterialDialog(board->templateModel().localUUID, {}); });
        dialog(QStringLiteral("frame"), [] { overlayService()->showDialog(frameDialog(QStringLiteral("Test Printer"), {})); });
        const QString csv = writeCsv();
        dialog(QStringLiteral("import"), [csv] { excelDataImportWidgetDialog({}, csv, {}); }, 1500);
        // Built in a lambda called on the spot, so the finished source can be const. It is read
        // straight from the CSV and does not depend on the import dialog before it; with no sheet
        // found, sheetName stays as openExcel() left it.
        const ExcelRibbonModel source = [&] {
            ExcelRibbonModel read = ExcelTool::openExcel(csv);
            read.firstRowSelected = true;
            read.seletedIndexs = {1, 2};
            if (!read.sheetModelList.isEmpty())
                read.sheetName = read.sheetModelList.first().name;
            return read;
        }();
        dialog(QStringLiteral("bind"), [board, source] { showExcelBindDataWidget(board->getLastState(), source, true, {}); }, 800);
        // With a printer of the printing service chosen, the panel shows that printer's Settings link.
        dialog(QStringLiteral("print-cups"), [this, board] {
            // The print dialog is opened before the queue is looked for, so the panel has to
            // follow a change of printer while it is showing.
            showPrintTemplateDialog4(board->getLastState(), false, std::nullopt);
            // The machine running the test must offer a print queue of this name; otherwise the
            // walk records a finding.
            const QString queue = QStringLiteral("QvTestPdf");
            const std::shared_ptr<PrinterList> printers = printerListProvider().read();
            // The list comes from the printing service on a worker thread.
            if (!QTest::qWaitFor([&] { return printers->getAllPrinter().contains(queue); }, 10000)
                || !printers->updateCurrentPrint(queue)) {
                m_found << m_prefix + QStringLiteral(" print-cups: the test queue is not listed");
                return;
            }
            settle(m_clock, 100);
            auto* panel = m_window.findChild<PrintTemplateDialog4*>();
            // isVisibleTo() follows the chain of parents up to the window, so a link inside a
            // hidden container counts as missing too.
            if (!panel || !panel->settingsButton()->isVisibleTo(&m_window))
                m_found << m_prefix + QStringLiteral(" print-cups: no Settings link beside the printer");
        });
    }

private:
    // Selects the newest element, which brings up its property panel, and checks that screen. It
    // must run right after the element was added; with no elements it checks nothing.
    void select(const std::shared_ptr<EditorBoardModel>& board, const QString& where)
    {
        const auto views = board->allRibbonProvider->getLastState();
        if (views.isEmpty())
            return;
        board->allRibbonProvider->updateTapRibbonUI({views.last()});
        settle(m_clock, 300);
        check(where);
    }

    QString writeCsv() const
    {
        // A header line and three rows in Latin, Cyrillic and Chinese script, so the data dialogs
        // are measured with mixed text. The file is closed when `file` goes out of scope, so the
        // caller can read it at once.
        const QString path = m_dir.filePath(QStringLiteral("rows.csv"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("Name,Code,Price\nÄpfel,4006381333931,1.20\nКофе,12345678,3.50\n咖啡,ABC-1,2.00\n");
        return path;
    }

    LangType m_lang;
    // Holds the database, the picture and the CSV, and is removed with the Walk. Members are
    // destroyed in reverse order, so the folder outlasts the clock and the window declared after
    // it.
    QTemporaryDir m_dir;
    bool m_dataOk = false;
    // Declared before m_window so that it exists before the first widget and is still there while
    // the widgets are destroyed.
    FakeClock m_clock;
    QWidget m_window;
    MyApp* m_app = nullptr;
    Home* m_home = nullptr;
    QString m_prefix;
    QStringList m_found;
};

struct Case {
    LangType lang;
    // 1 walks in this process; another value becomes QT_SCALE_FACTOR of a child process.
    int scale;
};

class LayoutCheck : public ::testing::TestWithParam<Case> {};

QString report(const QStringList& found)
{
    return found.join(QLatin1Char('\n'));
}

} // namespace

// A scale-1 case walks the program here. A scale-2 case starts this same test binary again with
// the factor set and judges it by its exit code and output.
TEST_P(LayoutCheck, EveryControlIsReachableAndEveryFixedTextFits)
{
    const Case c = GetParam();
    if (c.scale != 1) {
        // The scale factor is read once when the program starts: the same walk in a second run.
        if (qEnvironmentVariableIsSet(kChildMark))
            GTEST_SKIP();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(c.scale));
        env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        // Error output joins standard output, so the child's findings and Qt's warnings both
        // appear in the failure message.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Picks the scale-1 case of the same language, whose body then walks at the factor given
        // by the environment. The leading "*" covers the "Languages/" prefix of the suite.
        const QString filter = QStringLiteral("--gtest_filter=*LayoutCheck.EveryControlIsReachableAndEveryFixedTextFits/")
                               + langHeaderCode(c.lang) + QStringLiteral("_1");
        child.start(QCoreApplication::applicationFilePath(), {filter});
        // Up to five minutes, given in milliseconds, for a whole walk.
        ASSERT_TRUE(child.waitForFinished(300'000));
        const QString out = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        // A filter that matches nothing can also end with exit code 0, so the summary must say
        // that one test really passed.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
        return;
    }
    Walk walk(c.lang);
    ASSERT_TRUE(walk.ready());
    // The order counts: homePages() first closes the first-run chooser, and editor() comes last
    // because it leaves the editor in front of the home pages.
    walk.homePages();
    walk.homeDialogs();
    walk.editor();
    EXPECT_TRUE(walk.found().isEmpty()) << walk.found().size() << " problems:\n" << report(walk.found()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheck,
                         ::testing::Values(Case{LangType::en, 1}, Case{LangType::de, 1}, Case{LangType::ru, 1},
                                           Case{LangType::ar, 1}, Case{LangType::he, 1}, Case{LangType::ja, 1},
                                           Case{LangType::en, 2}, Case{LangType::de, 2}, Case{LangType::ru, 2},
                                           Case{LangType::ar, 2}, Case{LangType::he, 2}, Case{LangType::ja, 2}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Gives names ending in "_1" or "_2" after the language code. The
                             // child's filter above is put together in the same form, so the two
                             // must change together; gtest accepts only letters, digits and
                             // underscores here.
                             return langHeaderCode(info.param.lang).toStdString() + "_" + std::to_string(info.param.scale);
                         });

// Printing through the real program to the CUPS PDF queue of the test set-up, every page read
// back: a label bound to a spreadsheet from the import to the printed rows (import → bind a text
// and a barcode → save → close → reopen from the library → print from the editor, from the
// library card and from the recently opened list), and what a refused print leaves behind.
#include "app/journeys/editor_journey.h"
#include "app/journeys/journey_app.h"
#include "app/journeys/spreadsheet_journey.h"

#include "cups_test_queue.h"
#include "pdf_page.h"
#include "serial_code_renderer.h"
#include "xlsx_fixture.h"

#include "manager/database/hive_manager.h"
#include "pages/last_open/model/last_open_model.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "widget/input/one_line_text_field.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/excel/widget/excel_row_navigator.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/last_open/last_open_page.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "printer/print_road.h"
#include "runner/cups_jobs.h"
#include "support/clock_wait.h"
#include "widget/app_button.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"
#include "widget/tab/contained_tab_bar_view.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kRows = 30;
const QString kLabelName = QStringLiteral("Rows");

QString codeOfRow(int row) { return QStringLiteral("QV-%1").arg(row, 4, 10, QLatin1Char('0')); }

QByteArray csvBytes()
{
    QByteArray text = "name,code\n";
    for (int row = 1; row <= kRows; ++row)
        text += QStringLiteral("Item %1,%2\n").arg(row).arg(codeOfRow(row)).toUtf8();
    return text;
}

bool writeXlsx(const QString& path)
{
    XlsxFixture::Book book;
    book.sharedStrings = {"name", "code"};
    std::string rows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)";
    for (int row = 1; row <= kRows; ++row) {
        const int r = row + 1;
        book.sharedStrings.push_back(QStringLiteral("Item %1").arg(row).toStdString());
        book.sharedStrings.push_back(codeOfRow(row).toStdString());
        const auto first = std::to_string(book.sharedStrings.size() - 2);
        const auto second = std::to_string(book.sharedStrings.size() - 1);
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>" + first + "</v></c><c r=\"B"
            + std::to_string(r) + "\" t=\"s\"><v>" + second + "</v></c></row>";
    }
    book.sheets = {{"Rows", rows}};
    return XlsxFixture::write(path, XlsxFixture::parts(book));
}

using SpreadsheetJourney::shown;

void click(QWidget* widget, QPoint at = {})
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    JourneyApp::settle();
}

// This user's jobs on the queue above `after`, ascending.
QList<int> jobsAfter(const QString& queue, int after)
{
    QList<int> ids;
    if (const std::optional<runner::CupsQueueStatus> status = runner::queueStatus(queue.toStdString(), after + 1))
        for (const auto& [id, state] : status->jobs)
            if (id > after)
                ids.append(id);
    return ids;
}

int newestJob(const QString& queue)
{
    const QList<int> ids = jobsAfter(queue, 0);
    return ids.isEmpty() ? 0 : ids.last();
}

struct Page {
    int pages = 0;
    QSizeF mm;
    QString code;
};

class PrintJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CupsTestQueue::queueExists(CupsTestQueue::queueName()))
            GTEST_SKIP() << "no CUPS queue (scripts/cups-test-queue.sh adds it)";
        app = std::make_unique<JourneyApp>();
        ASSERT_TRUE(app->started());
        ASSERT_TRUE(CupsTestQueue::storeJobNamedOutput(app->homeFolder(), {CupsTestQueue::queueName(), rowsQueue()}));
        ASSERT_TRUE(app->chooseFirstPrinterModel(QStringLiteral("L1")));
    }
    void TearDown() override
    {
        if (auto* overlay = overlayService())
            for (const QString& tag : overlay->dialogTags())
                overlay->dismiss(tag);
        app.reset();
    }

    // A PDF queue of the rows journey's own: its jobs are only this print's, even while other
    // programs print to the shared one.
    static QString rowsQueue() { return CupsTestQueue::queueName() + QStringLiteral("_Rows"); }

    QWidget& window() { return app->window(); }
    FakeClock& clock() { return app->clock(); }
    EditAllEditorBoardViewModel& workspace() { return *editAllEditorBoardViewModelProvider().read(); }

    // A spreadsheet the user added to the program earlier: in its spreadsheet folder and listed.
    void addSpreadsheet(const QString& name)
    {
        const QString path = SpreadsheetJourney::folder() + u'/' + name;
        if (name.endsWith(QLatin1String(".xlsx"))) {
            ASSERT_TRUE(writeXlsx(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(csvBytes());
        }
        SpreadsheetJourney::list(*app, name);
    }

    // The strip's add button → the custom size → a 50 × 30 mm label in a new tab.
    void newLabel()
    {
        click(app->home()->tabStrip()->addButton());
        OverlayService* overlay = overlayService();
        ASSERT_TRUE(overlay->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)));
        auto* panel = overlay->dialogContent(QLatin1String(kNewSystemLabelDialogTag))->findChild<SystemLabel*>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->customCard() != nullptr; }, 10000));
        click(panel->customCard());
        app->advance(200);
        auto* dialog = shown<NewCustomLabelDialog>(window());
        ASSERT_NE(dialog, nullptr);
        // The form's fields, set as typing and confirming them does.
        ASSERT_TRUE(dialog->setWidth(50));
        ASSERT_TRUE(dialog->setHeight(30));
        dialog->setName(kLabelName);
        dialog->confirm();
        app->advance(1000);
        ASSERT_EQ(workspace().boards().size(), 1);
    }

    ExcelRowNavigator* navigator() { return shown<ExcelRowNavigator>(window()); }
    TopMenuToolBtn* topButton(EditorTopToolBar::Button which)
    {
        auto* bar = shown<EditorTopToolBar>(window());
        return bar ? bar->button(which) : nullptr;
    }

    void goHomeTo(HomeMenuType entry)
    {
        HomeTopLabelListWidget* strip = app->home()->tabStrip();
        click(strip, strip->logoBox().center());
        app->advance(300);
        for (HomeMenuRow* row : app->home()->menu()->rows())
            if (row->type() == entry)
                click(row);
        app->advance(300);
    }

    // The local tab of My Templates and its card of the label.
    TemplateCell* libraryCard()
    {
        goHomeTo(HomeMenuType::myTemplate);
        auto* library = qobject_cast<HomeTemplateWidget*>(app->home()->contentPage(HomeMenuType::myTemplate));
        if (!library)
            return nullptr;
        // The first of the three titles, which share the bar's width.
        QWidget* tabs = library->tabView()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(tabs->width() / 6, tabs->height() / 2));
        TemplateCardGrid* grid = library->grid(0);
        TemplateCell* card = nullptr;
        const bool listed = advanceUntil(
            clock(), 100,
            [&] {
                for (QWidget* candidate : grid->cards())
                    if (auto* cell = qobject_cast<TemplateCell*>(candidate))
                        card = cell;
                return card != nullptr;
            },
            10000);
        return listed ? card : nullptr;
    }

    // The recently opened page's card of the stored label.
    TemplateCell* recentCard()
    {
        goHomeTo(HomeMenuType::lastOpen);
        auto* page = qobject_cast<LastOpenPage*>(app->home()->contentPage(HomeMenuType::lastOpen));
        if (!page)
            return nullptr;
        const QString folder = storedLabel().localDirectoryName;
        for (TemplateCell* cell : page->findChildren<TemplateCell*>())
            if (cell->isVisibleTo(&window()) && !folder.isEmpty() && cell->previewPath().contains(folder))
                return cell;
        return nullptr;
    }
    static TemplateModel storedLabel()
    {
        const QList<TemplateModel> stored = hiveDB().templates().getAllTemplateModel();
        return stored.size() == 1 ? stored.first() : TemplateModel{};
    }
    // The recently opened entry of the stored label.
    static std::optional<LastOpenModel> recentEntry()
    {
        const QString folder = storedLabel().localDirectoryName;
        for (const LastOpenModel& entry : hiveDB().lastOpen().getAllLastOpenModel())
            if (!folder.isEmpty() && entry.localDirectoryName == folder)
                return entry;
        return std::nullopt;
    }
    void save()
    {
        click(topButton(EditorTopToolBar::Button::Save));
        app->advance(1000);
    }

    static void chooseMenuEntry(TemplateCell* card, const QString& key)
    {
        ASSERT_NE(card, nullptr);
        const std::unique_ptr<QMenu> menu = card->makeMenu();
        for (QAction* action : menu->actions())
            if (action->text() == kitText(key)) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no menu entry " << key.toStdString();
    }

    PrintTemplateDialog4* printPanel()
    {
        PrintTemplateDialog4* panel = nullptr;
        const bool opened = advanceUntil(
            clock(), 100,
            [&] {
                panel = shown<PrintTemplateDialog4>(window());
                return panel != nullptr;
            },
            10000);
        return opened ? panel : nullptr;
    }

    // Chooses the queue in the panel (the printer drop-down's choice), taps Print and waits for
    // the print to end; none when it did not.
    std::optional<PrintReport> print(PrintTemplateDialog4& panel, const QString& queue)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel.printers().state().phase != PrinterListState::Phase::loading; }, 30000));
        EXPECT_TRUE(panel.printers().updateCurrentPrint(queue)) << queue.toStdString();
        QSignalSpy done(&panel, &PrintTemplateDialog4::printFinished);
        click(panel.printButton());
        EXPECT_TRUE(advanceUntil(clock(), PrintRoad::kPollMs, [&] { return !done.isEmpty(); }, 180'000));
        if (done.isEmpty())
            return std::nullopt;
        return done.first().first().value<PrintReport>();
    }

    // Prints to the queue and reads back each job CUPS completed.
    QList<Page> printAll(PrintTemplateDialog4& panel, const QString& queue)
    {
        const int before = newestJob(queue);
        const std::optional<PrintReport> report = print(panel, queue);
        if (!report)
            return {};
        EXPECT_TRUE(report->ok()) << report->problems.join(u';').toStdString();
        QList<Page> pages;
        for (int id : jobsAfter(queue, before)) {
            EXPECT_TRUE(CupsTestQueue::waitForJob(id));
            EXPECT_EQ(runner::jobState(id), runner::CupsJobState::completed) << "job " << id;
            const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(id);
            EXPECT_TRUE(pdf) << "job " << id;
            if (!pdf)
                continue;
            // Read finer than the page was made, so that the narrow bars of the binding dialog's
            // code come out whole.
            pages.append({CupsTestQueue::pdfPageCount(*pdf), CupsTestQueue::pdfPageMm(*pdf),
                          decodeBarcode(firstPdfPage(*pdf, {}, 600))});
        }
        panel.closePanel();
        app->advance(1000);
        return pages;
    }

    // The panel offers the print range and counts every row.
    static void expectTheRange(PrintTemplateDialog4& panel)
    {
        EXPECT_TRUE(panel.rangeSection() && panel.rangeSection()->isVisibleTo(&panel));
        ASSERT_NE(panel.navigationText(), nullptr);
        EXPECT_EQ(panel.navigationText()->text(), QStringLiteral("1 / %1").arg(kRows));
    }

    static void expectEveryRow(const QList<Page>& pages)
    {
        ASSERT_EQ(pages.size(), kRows);
        for (int i = 0; i < kRows; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(pages[i].pages, 1);
            // The label's 50 × 30 mm, turned to the feed direction or not.
            const QSizeF mm = pages[i].mm;
            EXPECT_NEAR(std::max(mm.width(), mm.height()), 50, 1);
            EXPECT_NEAR(std::min(mm.width(), mm.height()), 30, 1);
            EXPECT_EQ(pages[i].code, codeOfRow(i + 1));
        }
    }

    std::unique_ptr<JourneyApp> app;
};

class SpreadsheetPrintJourney : public PrintJourney, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(SpreadsheetPrintJourney, AReopenedBoundLabelPrintsEveryRowFromTheEditorTheCardAndRecentlyOpened)
{
    CupsTestQueue::removeQueue(rowsQueue());
    ASSERT_TRUE(CupsTestQueue::addQueue(rowsQueue()));
    const auto removeQueue = qScopeGuard([] { CupsTestQueue::removeQueue(rowsQueue()); });
    const QString file = QString::fromLatin1(GetParam());
    addSpreadsheet(file);
    newLabel();
    SpreadsheetJourney::importAndBind(*app, file, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(navigator(), nullptr);
    EXPECT_EQ(navigator()->counterText(), QStringLiteral("1 / %1").arg(kRows));
    app->shot(QStringLiteral("spreadsheet-1-bound"));

    save();
    ASSERT_EQ(hiveDB().templates().getAllTemplateModel().size(), 1);
    ASSERT_EQ(app->home()->tabStrip()->tabs().size(), 1u);
    LabelTabWidget* tab = app->home()->tabStrip()->tabs().front();
    click(tab, tab->closeButtonBox().center());
    app->advance(1000);
    ASSERT_TRUE(workspace().boards().isEmpty());

    // Reopened from My Templates → Local Templates: the navigator counts the rows again.
    click(libraryCard());
    ASSERT_TRUE(advanceUntil(clock(), 100, [&] { return workspace().boards().size() == 1 && navigator(); }, 20000));
    app->advance(1000);
    EXPECT_EQ(navigator()->counterText(), QStringLiteral("1 / %1").arg(kRows));

    // From the editor: the panel shows the rows and the range, and prints them all.
    click(topButton(EditorTopToolBar::Button::Print));
    PrintTemplateDialog4* panel = printPanel();
    ASSERT_NE(panel, nullptr);
    expectTheRange(*panel);
    app->shot(QStringLiteral("spreadsheet-2-editor-print"));
    {
        SCOPED_TRACE("from the editor");
        expectEveryRow(printAll(*panel, rowsQueue()));
    }

    // From the label's card in the library.
    chooseMenuEntry(libraryCard(), QStringLiteral("templateCellMenuType_print"));
    panel = printPanel();
    ASSERT_NE(panel, nullptr);
    {
        SCOPED_TRACE("from the card");
        expectTheRange(*panel);
        expectEveryRow(printAll(*panel, rowsQueue()));
    }

    // From Recently Opened.
    chooseMenuEntry(recentCard(), QStringLiteral("templateCellMenuType_print"));
    panel = printPanel();
    ASSERT_NE(panel, nullptr);
    {
        SCOPED_TRACE("from recently opened");
        expectTheRange(*panel);
        expectEveryRow(printAll(*panel, rowsQueue()));
    }

    // The editor and the card log their prints; the recently opened list prints without a log.
    EXPECT_TRUE(advanceUntil(clock(), 100, [] { return hiveDB().templateHistory().getAllTemplateHistoryModel().size() == 2; }, 10000));
    for (const TemplateModel& entry : hiveDB().templateHistory().getAllTemplateHistoryModel())
        EXPECT_EQ(entry.localHistoryPrintNum, 1);
    ASSERT_TRUE(recentEntry());
    EXPECT_EQ(recentEntry()->printNum, 2);
}

// A bound label saved under a new name, changed, and taken back by the tool bar's Undo to the
// label as Save As opened it, prints every row from its tab.
TEST_F(PrintJourney, ABoundLabelSavedAsAndUndoneToItsOpeningPrintsEveryRow)
{
    CupsTestQueue::removeQueue(rowsQueue());
    ASSERT_TRUE(CupsTestQueue::addQueue(rowsQueue()));
    const auto removeQueue = qScopeGuard([] { CupsTestQueue::removeQueue(rowsQueue()); });
    addSpreadsheet(QStringLiteral("rows.csv"));
    newLabel();
    SpreadsheetJourney::importAndBind(*app, QStringLiteral("rows.csv"), true);
    ASSERT_FALSE(HasFatalFailure());

    auto* bar = shown<EditorTopToolBar>(window());
    ASSERT_NE(bar, nullptr);
    bar->saveAsMenu()->menu()->actions().at(0)->trigger();
    JourneyApp::settle();
    auto* dialog = qobject_cast<SaveNewNameDialog*>(overlayService()->dialogContent(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
    ASSERT_NE(dialog, nullptr);
    QLineEdit* field = dialog->nameField()->field();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Rows B"));
    click(dialog->okButton());
    app->advance(1500);
    ASSERT_EQ(workspace().boards().size(), 1);
    ASSERT_EQ(workspace().boards().front()->templateModel().name, QStringLiteral("Rows B"));

    EditorJourney editor(*app);
    ASSERT_FALSE(editor.tags().isEmpty());
    editor.drag(editor.centre(editor.tags().first()), QPoint(30, 0));
    click(topButton(EditorTopToolBar::Button::Undo));
    app->advance(1000);
    ASSERT_NE(navigator(), nullptr);
    EXPECT_EQ(navigator()->counterText(), QStringLiteral("1 / %1").arg(kRows));

    click(topButton(EditorTopToolBar::Button::Print));
    PrintTemplateDialog4* panel = printPanel();
    ASSERT_NE(panel, nullptr);
    expectTheRange(*panel);
    app->shot(QStringLiteral("spreadsheet-save-as-undo-print"));
    expectEveryRow(printAll(*panel, rowsQueue()));
}

// A print the printer refuses as a whole is no print: the history and the recently opened list
// stay as they were. A print that went through is logged once.
TEST_F(PrintJourney, ARefusedPrintLeavesTheHistoryAndRecentlyOpenedAsTheyWere)
{
    const QString stopped = CupsTestQueue::queueName() + QStringLiteral("_Stopped");
    CupsTestQueue::removeQueue(stopped);
    ASSERT_TRUE(CupsTestQueue::addQueue(stopped));
    ASSERT_TRUE(CupsTestQueue::disableQueue(stopped));
    const auto removeStopped = qScopeGuard([&] { CupsTestQueue::removeQueue(stopped); });

    newLabel();
    auto* bar = shown<NewRibbonToolWidget>(window());
    ASSERT_NE(bar, nullptr);
    click(bar->button(NewRibbonToolWidget::text));
    app->advance(200);
    save();
    ASSERT_FALSE(storedLabel().localDirectoryName.isEmpty());
    const auto printedCount = [] { return recentEntry() ? recentEntry()->printNum : 0; };
    const qint64 printedBefore = printedCount();

    click(topButton(EditorTopToolBar::Button::Print));
    PrintTemplateDialog4* panel = printPanel();
    ASSERT_NE(panel, nullptr);
    const std::optional<PrintReport> refused = print(*panel, stopped);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok());
    EXPECT_EQ(refused->completed, 0);
    app->advance(1000);
    EXPECT_TRUE(hiveDB().templateHistory().getAllTemplateHistoryModel().isEmpty());
    EXPECT_EQ(printedCount(), printedBefore);

    // The same panel on the test queue: one label, logged as one copy.
    const std::optional<PrintReport> printed = print(*panel, CupsTestQueue::queueName());
    ASSERT_TRUE(printed);
    EXPECT_TRUE(printed->ok()) << printed->problems.join(u';').toStdString();
    EXPECT_TRUE(advanceUntil(clock(), 100, [] { return hiveDB().templateHistory().getAllTemplateHistoryModel().size() == 1; }, 10000));
    const QList<TemplateModel> history = hiveDB().templateHistory().getAllTemplateHistoryModel();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().localHistoryPrintNum, 1);
    EXPECT_EQ(history.first().localHistoryPrintDevice, CupsTestQueue::queueName());
    EXPECT_EQ(printedCount(), printedBefore + 1);
    panel->closePanel();
    app->advance(1000);
}

INSTANTIATE_TEST_SUITE_P(Files, SpreadsheetPrintJourney, ::testing::Values("rows.csv", "rows.xlsx"),
                         [](const auto& info) { return std::string(QString::fromLatin1(info.param).section(u'.', 1).toStdString()); });

/*
 * Drives a print panel the way a user does, with taps, typed digits, arrows and mouse clicks, and
 * checks what it sends, shows and logs. The fixture's open() builds a panel around a fake print
 * service and hooks that append to lists and counters, which the tests read afterwards. A real
 * printer has to be made current with updateCurrentPrint() before print() gets past the tap;
 * print() then moves the fixture's clock over the delay and waits in the event loop for
 * printFinished. Table tests open a new panel per case but keep the fixture's state between cases.
 * The last test needs no panel: it turns hand-made reports into user messages.
 */
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "app/widget/kit_fixture.h"
#include "fake_print_service.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/print_panel_dialog/print_panel_icon.h"
#include "pages/edit/dialog/print_panel_dialog/print_preview_view.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "print_panel_labels.h"
#include "widget/app_button.h"
#include "widget/qty/input_qty.h"
#include "widget/qty/qty_step_button.h"
#include "widget/views/switch_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>

using namespace PrintPanelLabels;

namespace {

// Reads the number of the first serial element on the panel's board, taken from the latest state
// of each element's view model. Labels count from 1, so the -1 for a board without a serial
// element can't pass for a label number.
qint64 serialIndex(PrintTemplateDialog4& panel)
{
    for (const auto& view : panel.labelBoard().elements()->getLastState()) {
        const RibbonModel model = view->ribbonViewModel->getLastState();
        if (const auto* serial = std::get_if<SerialRibbonModel>(&model))
            return serial->index;
    }
    return -1;
}

// Owns everything a panel reports to. The hooks capture this fixture and the panel gets a raw
// pointer to printService, so a panel has to be destroyed before the fixture; the tests hold
// theirs as locals, which ensures that.
class PrintTemplateDialog4Test : public KitFixture {
protected:
    // Each test starts with a database in its own temporary directory, so printer choices stored
    // by one test can't reach the next. ASSERT stops a test whose database did not open.
    void SetUp() override { ASSERT_TRUE(db.initDB(dir.path()).ok()); }

    // One call of the saveHistory hook, kept as it was received. An empty cover means the hook was
    // given none.
    struct History {
        std::optional<QByteArray> cover;
        qint64 copies;
        QString printer;
    };

    // Builds a shown panel and returns it once its printer list has left the loading phase. With
    // the default arguments there is no spreadsheet, no history and a limit of 999 copies. The
    // wait uses EXPECT because ASSERT can't be used in a function that returns a value, so a
    // timeout is recorded and the panel still returned.
    std::unique_ptr<PrintTemplateDialog4> open(const TemplateModel& model, std::optional<ExcelRibbonModel> excel = {},
                                               bool saveHistory = false, std::optional<double> maxPrintNum = 999,
                                               PrintLabelBoard::FillRow fillRow = {})
    {
        PrintPanelDeps deps;
        deps.fillRow = std::move(fillRow);
        deps.service = &printService;
        // The printers are delivered through a queued call, so they arrive after the constructor
        // has returned, as an asynchronous search would deliver them. The list is read when the
        // call runs, not when it is queued.
        deps.printers = std::make_shared<PrinterList>(db, [this](std::function<void(QList<Printer>)> done) {
            QMetaObject::invokeMethod(qApp, [this, done] { done(printers); }, Qt::QueuedConnection);
        });
        deps.maxPrintNum = maxPrintNum;
        PrintPanelPrinter::Hooks hooks;
        hooks.toast = [this](const QString& text) { toasts.append(text); };
        hooks.showLoading = [this] { ++loadingShown; };
        hooks.closeLoading = [this] { ++loadingClosed; };
        hooks.saveHistory = [this](std::optional<QByteArray> cover, qint64 copies, const QString& printer) {
            history.push_back({cover, copies, printer});
        };
        hooks.addLastOpen = [this](const TemplateModel& label) { lastOpen.append(label); };
        // Answers that the resolution is unknown for whichever printer is asked about.
        hooks.printerDpi = [](const QString&) { return std::optional<double>(); };
        deps.hooks = hooks;
        deps.openPrinterSettings = [this](const QString& name) { settingsOpened.append(name); };
        // The model is copied in, while excel and deps are moved and are empty from here on.
        auto panel = std::make_unique<PrintTemplateDialog4>(model, saveHistory, std::move(excel), std::move(deps));
        panel->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->printers().state().phase != PrinterListState::Phase::loading; }, 5000));
        return panel;
    }

    // Taps Print and lets the 300 ms pass; true when a print ran to its end.
    bool print(PrintTemplateDialog4& panel, std::optional<PrintReport>* report = nullptr)
    {
        // The spy has to exist before the tap, or a run that ended early would emit its signal
        // unseen.
        QSignalSpy done(&panel, &PrintTemplateDialog4::printFinished);
        panel.tapPrint();
        clock.advance(PrintTemplateDialog4::kPrintDelayMs);
        // The button stays disabled from an accepted tap until the run ends. If it is enabled
        // right after the delay, the tap was refused, and returning now saves the long wait for a
        // signal that won't come.
        if (panel.printButton()->isEnabled())
            return false;  // refused before the road started
        // Waits in real time, up to 20 seconds, because the run itself needs the event loop and
        // not just the fixture's clock.
        const bool ended = done.wait(20'000);
        // The report is filled in only for a run that ended. Callers therefore assert on the
        // returned value before they dereference it.
        if (ended && report)
            *report = done.first().first().value<PrintReport>();
        return ended;
    }

    // Declared before db, so the database is destroyed first and the directory is removed after
    // it.
    QTemporaryDir dir;
    HiveManager db;
    FakePrintService printService;
    // What the fake printer search finds. "PDF" is not in it, yet the panel offers that name too,
    // so tests can switch between "PDF" and "Queue".
    QList<Printer> printers{Printer{QStringLiteral("ipp://q"), QStringLiteral("Queue"), false, true}};
    QStringList toasts;
    QStringList settingsOpened;
    int loadingShown = 0;
    int loadingClosed = 0;
    std::vector<History> history;
    QList<TemplateModel> lastOpen;
};

} // namespace

// A new panel stands on "PDF", which doesn't count as a chosen printer. The history flag is on
// here, so the empty history comes from the refusal and not from the flag. The toast says that no
// printer is selected, and the overlay count of 0 shows that the refusal comes before the run
// begins.
TEST_F(PrintTemplateDialog4Test, WithoutAPrinterOnlyTheToastIsShown)
{
    auto panel = open(label({text(QStringLiteral("A"))}), {}, true);
    EXPECT_EQ(panel->printers().currentPrinter().name, QStringLiteral("PDF"));
    EXPECT_FALSE(panel->settingsButton()->isVisible());
    EXPECT_FALSE(print(*panel));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("未选择打印机")});
    EXPECT_TRUE(printService.sent().isEmpty());
    EXPECT_TRUE(history.empty());
    EXPECT_TRUE(lastOpen.isEmpty());
    EXPECT_EQ(loadingShown, 0);
    EXPECT_TRUE(panel->printButton()->isEnabled());
}

// Taps at 0 ms and again at 100 ms, then moves the clock to 300 ms. The second tap must neither
// start another run nor restart the delay, which would then still have 100 ms left.
TEST_F(PrintTemplateDialog4Test, PrintIsDisabledFromTheFirstTapUntilTheRunEnds)
{
    TemplateModel model = label({text(QStringLiteral("A"))});
    model.localDirectoryName = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    auto panel = open(model, {}, true);
    ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("Queue")));
    // isVisibleTo() asks whether the button would show if the panel did, so the answer doesn't
    // depend on the state of the window around it.
    EXPECT_TRUE(panel->settingsButton()->isVisibleTo(panel.get()));
    panel->setCopies(5);

    QSignalSpy done(panel.get(), &PrintTemplateDialog4::printFinished);
    panel->tapPrint();
    EXPECT_FALSE(panel->printButton()->isEnabled());
    clock.advance(100);
    panel->tapPrint();  // within the delay: no second run
    clock.advance(200);
    ASSERT_TRUE(done.wait(20'000));
    // Gives a second run, had the other tap queued one, the time to start and finish before the
    // signals are counted.
    clock.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(done.size(), 1);
    EXPECT_TRUE(done.first().first().value<PrintReport>().ok());
    // Each copy goes out as a job of its own, so 5 copies make 5 entries.
    EXPECT_EQ(printService.sent().size(), 5);
    EXPECT_TRUE(panel->printButton()->isEnabled());
    // The overlay must be closed as often as it is shown, or it would stay over the panel after
    // the run.
    EXPECT_EQ(loadingShown, 1);
    EXPECT_EQ(loadingClosed, 1);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history[0].cover.has_value());
    EXPECT_EQ(history[0].copies, 5);
    EXPECT_EQ(history[0].printer, QStringLiteral("Queue"));
    ASSERT_EQ(lastOpen.size(), 1);
    // The recently opened entry carries the number of copies in the label model itself, and it has
    // to agree with the history entry.
    EXPECT_EQ(lastOpen[0].localHistoryPrintNum, 5);
    EXPECT_TRUE(toasts.isEmpty());
}

// The service accepts both jobs and then reports them as aborted, so the failure is found after
// sending. That is a different path from a job refused on submission.
TEST_F(PrintTemplateDialog4Test, FailedJobsCloseTheOverlayAndSaySo)
{
    printService.stateOfNewJobs = PrintJobState::aborted;
    auto panel = open(label({text(QStringLiteral("A"))}), {}, false);
    ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("Queue")));
    panel->setCopies(2);
    std::optional<PrintReport> report;
    ASSERT_TRUE(print(*panel, &report));
    // Copies of a plain label are all label 1, so two failed copies are listed as 1 and 1.
    // Removing duplicates here would lose the count of 2 that the toast shows.
    EXPECT_EQ(report->failedLabels, (QList<int>{1, 1}));
    EXPECT_EQ(loadingClosed, 1);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("2 of 2 labels were not printed: the printer gave up the job.")});
    EXPECT_TRUE(history.empty());  // opened without the history flag
}

// The second argument of label() is the print direction, and 45 is not one of the quarter turns.
// The tap is accepted and the run ends with an error, so unlike a missing printer this path has an
// overlay to close and a button to enable again.
TEST_F(PrintTemplateDialog4Test, AnUnknownPrintDirectionPrintsNothing)
{
    auto panel = open(label({text(QStringLiteral("A"))}, 45));
    ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("Queue")));
    std::optional<PrintReport> report;
    ASSERT_TRUE(print(*panel, &report));
    EXPECT_FALSE(report->error.isEmpty());
    EXPECT_TRUE(printService.sent().isEmpty());
    EXPECT_EQ(loadingClosed, 1);
    EXPECT_TRUE(panel->printButton()->isEnabled());
}

// Printing moves the board through the labels: with 3 copies the serial element is drawn as 1, 2
// and 3. The board is left on the last one, and the range state, the element and the counter all
// have to agree on 3.
TEST_F(PrintTemplateDialog4Test, SerialLabelsPrintNumberedAndTheBoardEndsOnTheLast)
{
    auto panel = open(label({serial()}));
    ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("Queue")));
    panel->setCopies(3);
    std::optional<PrintReport> report;
    ASSERT_TRUE(print(*panel, &report));
    EXPECT_TRUE(report->ok());
    ASSERT_EQ(printService.sent().size(), 3);
    EXPECT_EQ(panel->range().getState().index, 3);
    EXPECT_EQ(serialIndex(*panel), 3);
    EXPECT_EQ(panel->navigationText()->text(), QStringLiteral("3 / 3"));
}

// The navigation bar needs more than one distinct label. Copies of a plain label are identical, so
// 3 of them still show no bar, while 3 serial copies are 3 different labels. The range section
// depends on spreadsheet rows and not on copies.
TEST_F(PrintTemplateDialog4Test, NavigationAndRangeAppearOnlyWhereTheyMeanSomething)
{
    struct Case {
        const char* name;
        QList<RibbonModel> elements;
        std::optional<ExcelRibbonModel> excel;
        int copies;
        bool navigation;
        bool range;
        // Expected counter text, compared only in cases where the bar is shown.
        QString counter;
    };
    // With a spreadsheet the counter counts rows: 4 copies of 8 rows still read "1 / 8", not "1 /
    // 32".
    const Case cases[] = {
        {"plain, 1 copy", {text(QStringLiteral("A"))}, std::nullopt, 1, false, false, {}},
        {"plain, 3 copies", {text(QStringLiteral("A"))}, std::nullopt, 3, false, false, {}},
        {"serial, 1 copy", {serial()}, std::nullopt, 1, false, false, {}},
        {"serial, 3 copies", {serial()}, std::nullopt, 3, true, false, QStringLiteral("1 / 3")},
        {"spreadsheet, 1 copy", {text(QStringLiteral("A")), excel(8)}, excel(8), 1, true, true, QStringLiteral("1 / 8")},
        {"spreadsheet, 4 copies", {text(QStringLiteral("A")), excel(8)}, excel(8), 4, true, true, QStringLiteral("1 / 8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = open(label(c.elements), c.excel);
        // Every opening starts at 1 copy, range all, mirror off, label 1.
        EXPECT_EQ(panel->range().getState().page, 1);
        EXPECT_EQ(panel->range().getState().printRangeType, PrintRangeType::all);
        EXPECT_FALSE(panel->mirror());
        panel->setCopies(c.copies);
        EXPECT_EQ(panel->navigationBar()->isVisibleTo(panel.get()), c.navigation);
        // A panel may have no range section at all, so the pointer is tested before its
        // visibility.
        EXPECT_EQ(panel->rangeSection() && panel->rangeSection()->isVisibleTo(panel.get()), c.range);
        if (c.navigation)
            EXPECT_EQ(panel->navigationText()->text(), c.counter);
    }
}

// Navigation stops at both ends and does not wrap. With 3 labels the steps next, last, next,
// first, previous show 2, 3, 3, 1, 1.
TEST_F(PrintTemplateDialog4Test, NavigationShowsEachSerialNumberOnTheBoard)
{
    auto panel = open(label({serial()}));
    panel->setCopies(3);
    panel->navigate(PrintTemplateDialog4::Nav::next);
    EXPECT_EQ(panel->navigationText()->text(), QStringLiteral("2 / 3"));
    EXPECT_EQ(serialIndex(*panel), 2);
    panel->navigate(PrintTemplateDialog4::Nav::last);
    panel->navigate(PrintTemplateDialog4::Nav::next);
    EXPECT_EQ(panel->navigationText()->text(), QStringLiteral("3 / 3"));
    panel->navigate(PrintTemplateDialog4::Nav::first);
    panel->navigate(PrintTemplateDialog4::Nav::previous);
    EXPECT_EQ(panel->navigationText()->text(), QStringLiteral("1 / 3"));
    EXPECT_EQ(serialIndex(*panel), 1);
    // A change of copies shows label 1 again.
    panel->navigate(PrintTemplateDialog4::Nav::last);
    // The panel is on label 3 at this point, so the reset to label 1 is visible in the counter.
    panel->setCopies(4);
    EXPECT_EQ(panel->navigationText()->text(), QStringLiteral("1 / 4"));
}

TEST_F(PrintTemplateDialog4Test, SpreadsheetRangeChoices)
{
    QList<int> rows;
    auto panel = open(label({text(QStringLiteral("A")), excel(8)}), excel(8, false));
    EXPECT_FALSE(panel->range().headerFlag());
    EXPECT_EQ(panel->range().getPrintRange(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // An empty start counts as 1, which is why the custom range below begins there.
    panel->rangeStartInput()->field()->clear();
    // Selecting the old text makes the typed digit replace it; otherwise 5 would be added to the
    // digits already there.
    panel->rangeEndInput()->field()->selectAll();
    QTest::keyClicks(panel->rangeEndInput()->field(), QStringLiteral("5"));
    // The end follows the typing at once, with no Enter or change of focus needed.
    EXPECT_EQ(panel->range().rangeEnd(), 5);
    panel->chooseRange(PrintRangeType::custom);
    EXPECT_EQ(panel->range().getPrintRange(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(panel->rangeChoice(PrintRangeType::custom)->isChecked());

    // Two steps from label 1 lead to label 3, and the "once" range then means the label on show.
    panel->navigate(PrintTemplateDialog4::Nav::next);
    panel->navigate(PrintTemplateDialog4::Nav::next);
    panel->chooseRange(PrintRangeType::once);
    EXPECT_EQ(panel->range().getPrintRange(), QList<int>{3});

    // Copies keep the range kind but reset the shown label.
    panel->setCopies(2);
    EXPECT_EQ(panel->range().getState().printRangeType, PrintRangeType::once);
    EXPECT_EQ(panel->range().getPrintRange(), QList<int>{1});
    panel->chooseRange(PrintRangeType::all);
    EXPECT_EQ(panel->range().getPrintRange(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // An empty end falls back to the copies, but never past the labels there are.
    panel->setCopies(20);
    panel->rangeEndInput()->field()->clear();
    panel->chooseRange(PrintRangeType::custom);
    EXPECT_EQ(panel->range().getPrintRange(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Copies typed into their field show label 1 again, with its data row on the board, and keep the
// kind of range.
TEST_F(PrintTemplateDialog4Test, TypedCopiesShowLabelOneAndKeepTheRangeKind)
{
    // Declared before the panel because the fillRow lambda keeps a reference to it for as long as
    // the panel lives.
    QList<int> rows;
    auto panel = open(label({text(QStringLiteral("A")), excel(8)}), excel(8, false), false, 999,
                      [&rows](EditAllRibbon&, int row) { rows.append(row); });
    panel->navigate(PrintTemplateDialog4::Nav::next);
    panel->navigate(PrintTemplateDialog4::Nav::next);
    QTest::mouseClick(panel->rangeChoice(PrintRangeType::once), Qt::LeftButton);
    ASSERT_EQ(panel->range().getPrintRange(), QList<int>{3});
    // Rows passed to fillRow count from 0 and labels from 1, so label 3 asks for row 2.
    ASSERT_EQ(rows.last(), 2);  // label 3, no header row

    QLineEdit* copies = panel->copiesInput()->field();
    QTest::mouseClick(copies, Qt::LeftButton);
    copies->selectAll();
    QTest::keyClicks(copies, QStringLiteral("3"));
    // Enter ends the typing, which commits the 3 copies.
    QTest::keyClick(copies, Qt::Key_Return);
    // The state's page field holds the number of copies; the label on show is kept apart from it
    // in index.
    EXPECT_EQ(panel->range().getState().page, 3);
    EXPECT_EQ(panel->navigationText()->text(), QStringLiteral("1 / 8"));
    // Row 0 belongs to label 1. The counter alone would not prove that the board was filled again
    // with that row's data.
    EXPECT_EQ(rows.last(), 0);
    EXPECT_EQ(panel->range().getState().printRangeType, PrintRangeType::once);
    EXPECT_TRUE(panel->rangeChoice(PrintRangeType::once)->isChecked());
    EXPECT_EQ(panel->range().getPrintRange(), QList<int>{1});
}

// Typed by the user into the custom range's fields: once the typing ends (Tab to the other field,
// Enter, a click elsewhere) both fields show the range that prints.
TEST_F(PrintTemplateDialog4Test, RangeFieldsShowTheRangeThatPrints)
{
    // The ways a user can end typing in the second field. The first field is always left with Tab.
    enum class Leave { tab, enter, click };
    struct Case {
        const char* name;
        // Which field is filled first matters, because the one typed last has to give way to the
        // other.
        bool endFirst;
        const char* first;
        const char* second;
        Leave leave;
        QString start, end;
        QList<int> printed;
    };
    // When the bounds cross, the later entry is held at the earlier one. With the end at 4, a
    // start of 6 becomes 4 and label 4 prints; with the start at 5, an end of 2 becomes 5 and
    // label 5 prints.
    const Case cases[] = {
        {"end 4 then start 6", true, "4", "6", Leave::tab, QStringLiteral("4"), QStringLiteral("4"), {4}},
        {"end 4 then start 6, Enter", true, "4", "6", Leave::enter, QStringLiteral("4"), QStringLiteral("4"), {4}},
        {"start 5 then end 2, a click", false, "5", "2", Leave::click, QStringLiteral("5"), QStringLiteral("5"), {5}},
        {"start 2 then end 7", false, "2", "7", Leave::tab, QStringLiteral("2"), QStringLiteral("7"), {2, 3, 4, 5, 6, 7}},
        // Typed past the label count or below 1: held at the fields' own bounds.
        {"end 99 then start 6", true, "99", "6", Leave::tab, QStringLiteral("6"), QStringLiteral("8"), {6, 7, 8}},
        {"end 3 then start 0", true, "3", "0", Leave::enter, QStringLiteral("1"), QStringLiteral("3"), {1, 2, 3}},
        {"start 0 then end 2", false, "0", "2", Leave::click, QStringLiteral("1"), QStringLiteral("2"), {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = open(label({text(QStringLiteral("A")), excel(8)}), excel(8, false));
        QTest::mouseClick(panel->rangeChoice(PrintRangeType::custom), Qt::LeftButton);
        ASSERT_TRUE(panel->rangeChoice(PrintRangeType::custom)->isChecked());
        QLineEdit* firstField = (c.endFirst ? panel->rangeEndInput() : panel->rangeStartInput())->field();
        QLineEdit* secondField = (c.endFirst ? panel->rangeStartInput() : panel->rangeEndInput())->field();
        // Types as a user would: click, wait for the focus, then replace the text. A failed ASSERT
        // in here leaves the lambda but not the test.
        const auto type = [](QLineEdit* field, const char* digits) {
            QTest::mouseClick(field, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 2000));
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(digits));
        };
        type(firstField, c.first);
        QTest::keyClick(firstField, Qt::Key_Tab);
        type(secondField, c.second);
        switch (c.leave) {
        case Leave::tab: QTest::keyClick(secondField, Qt::Key_Tab); break;
        case Leave::enter: QTest::keyClick(secondField, Qt::Key_Return); break;
        // The counter text serves as the place elsewhere to click. It is on show because 8 rows
        // bring up the navigation bar.
        case Leave::click: QTest::mouseClick(panel->navigationText(), Qt::LeftButton); break;
        }
        QCoreApplication::processEvents();
        // The range and both field texts are checked together, since the fields could show one
        // range while another prints.
        EXPECT_EQ(panel->range().getPrintRange(), c.printed);
        EXPECT_EQ(panel->rangeStartInput()->field()->text(), c.start);
        EXPECT_EQ(panel->rangeEndInput()->field()->text(), c.end);
    }
}

// The arrows of the custom range's fields stop at the other bound: the field shows the bound that
// prints, not the step past it.
TEST_F(PrintTemplateDialog4Test, RangeArrowsStopAtTheOtherBound)
{
    // Both cases start from the range 4 to 4, so a single step in either direction would cross the
    // bounds.
    struct Case {
        const char* name;
        bool startUp;  // the start field's up arrow, else the end field's down arrow
        QString start, end;
    };
    const Case cases[] = {
        {"start up onto the end", true, QStringLiteral("4"), QStringLiteral("4")},
        {"end down onto the start", false, QStringLiteral("4"), QStringLiteral("4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = open(label({text(QStringLiteral("A")), excel(8)}), excel(8, false));
        QTest::mouseClick(panel->rangeChoice(PrintRangeType::custom), Qt::LeftButton);
        QLineEdit* start = panel->rangeStartInput()->field();
        QLineEdit* end = panel->rangeEndInput()->field();
        // The end is typed first so that the start's 4 meets an end of 4, whatever the end was
        // before. In the other order the start could be held at a lower end.
        for (auto [field, digits] : {std::pair{end, "4"}, std::pair{start, "4"}}) {
            QTest::mouseClick(field, Qt::LeftButton);
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(digits));
            QTest::keyClick(field, Qt::Key_Return);
        }
        ASSERT_EQ(panel->range().getPrintRange(), QList<int>{4});
        QWidget* arrow = c.startUp ? static_cast<QWidget*>(panel->rangeStartInput()->plusButton())
                                   : static_cast<QWidget*>(panel->rangeEndInput()->minusButton());
        QTest::mouseClick(arrow, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Without the stop, the start would go to 5 or the end to 3, and the range would no longer
        // be label 4 alone.
        EXPECT_EQ(panel->range().getPrintRange(), QList<int>{4});
        EXPECT_EQ(start->text(), c.start);
        EXPECT_EQ(end->text(), c.end);
    }
}

// A limit of 0 or below counts as no limit and gives kMaxCopies. A fraction is cut and not
// rounded, so 3.7 allows 3 copies. A value as large as 1e12 doesn't fit an int, so it has to be
// capped before it is converted.
TEST_F(PrintTemplateDialog4Test, CopiesStayWithinTheModelsCeiling)
{
    struct Case {
        std::optional<double> maxPrintNum;
        int ceiling;
    };
    const Case cases[] = {
        {0, PrintTemplateDialog4::kMaxCopies},
        {-5, PrintTemplateDialog4::kMaxCopies},
        {3.7, 3},
        {1e12, PrintTemplateDialog4::kMaxCopies},
    };
    for (const Case& c : cases) {
        auto panel = open(label({text(QStringLiteral("A"))}), {}, false, c.maxPrintNum);
        EXPECT_EQ(panel->maxCopies(), c.ceiling) << c.maxPrintNum.value_or(-1);
        // Zero copies are raised to 1, the lowest count the panel accepts.
        panel->setCopies(0);
        EXPECT_EQ(panel->range().getState().page, 1);
        // Asking for far more than the ceiling has to end exactly on it.
        panel->setCopies(INT_MAX);
        EXPECT_EQ(panel->range().getState().page, c.ceiling);
    }
}

// The settings button belongs to real printers: it appears with "Queue", passes that name to the
// hook when clicked, and goes away again when "PDF" becomes current.
TEST_F(PrintTemplateDialog4Test, SettingsFollowTheCurrentPrinter)
{
    auto panel = open(label({text(QStringLiteral("A"))}));
    EXPECT_FALSE(panel->settingsButton()->isVisibleTo(panel.get()));
    ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("Queue")));
    ASSERT_TRUE(panel->settingsButton()->isVisibleTo(panel.get()));
    QTest::mouseClick(panel->settingsButton(), Qt::LeftButton);
    EXPECT_EQ(settingsOpened, QStringList{QStringLiteral("Queue")});
    ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("PDF")));
    EXPECT_FALSE(panel->settingsButton()->isVisibleTo(panel.get()));
}

TEST_F(PrintTemplateDialog4Test, MirrorFlipsThePreviewAndTheArrowShowsTheDirection)
{
    auto panel = open(label({text(QStringLiteral("Left"))}, 0));
    EXPECT_EQ(panel->rotationArrow()->kind(), PrintPanelIcon::Kind::arrowLeft);
    const QImage plain = panel->preview()->shownPicture();
    // Two null images compare equal, so without this check the mirror comparison below could pass
    // with nothing drawn.
    ASSERT_FALSE(plain.isNull());
    QTest::mouseClick(panel->mirrorSwitch(), Qt::LeftButton);
    EXPECT_TRUE(panel->mirror());
    // The picture is flipped left to right, not upside down, and must match pixel for pixel.
    EXPECT_EQ(panel->preview()->shownPicture(), plain.mirrored(true, false));
    // The arrow turns clockwise with the direction: 0 points left, 90 up, 180 right and 270 down.
    EXPECT_EQ(open(label({}, 90))->rotationArrow()->kind(), PrintPanelIcon::Kind::arrowUp);
    EXPECT_EQ(open(label({}, 180))->rotationArrow()->kind(), PrintPanelIcon::Kind::arrowRight);
    EXPECT_EQ(open(label({}, 270))->rotationArrow()->kind(), PrintPanelIcon::Kind::arrowDown);
}

// The size line as the user reads it: "50 x 30 mm" stands in its own order, left to right, in
// left-to-right and right-to-left languages alike. The line is laid out as the label
// lays it out: its direction is that of its first letter.
TEST_F(PrintTemplateDialog4Test, TheSizeReadsInItsOwnOrderInEveryLanguage)
{
    const struct {
        LangType lang;
        const char* name;
    } languages[] = {{LangType::en, "en"}, {LangType::ar, "ar"}, {LangType::he, "he"}, {LangType::ja, "ja"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        // The language is changed before the panel opens, so the size line is built in it from the
        // start.
        appLangProvider().read()->changeLang(language.lang);
        auto panel = open(label({}, 0));
        QLabel* line = panel->sizeText();
        // A label narrower than its text would cut the line, and the positions computed below
        // would not be what the user sees.
        ASSERT_GE(line->width(), line->sizeHint().width()) << "the line is cut";
        const QString text = line->text();
        QTextLayout layout(text, line->font());
        QTextOption option;
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine row = layout.createLine();
        layout.endLayout();
        // Where each letter of the size begins on screen, in reading order.
        const qsizetype at = text.indexOf(QStringLiteral("50 x 30 mm"));
        ASSERT_GE(at, 0) << text.toStdString();
        std::vector<double> lefts;
        // Offsets into "50 x 30 mm": 0 is the 5, 3 the x, 5 the 3 and 8 the first m, so each part
        // of the size is sampled once.
        for (const qsizetype i : {at, at + 3, at + 5, at + 8})
            lefts.push_back(std::min(row.cursorToX(int(i)), row.cursorToX(int(i + 1))));
        // Ascending left edges mean the parts stand in reading order. A line shown as "mm 30 x 50"
        // would give descending ones.
        EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end())) << text.toStdString();
    }
    // The language is set outside this test's own objects, so it is put back for tests that
    // compare English texts.
    appLangProvider().read()->changeLang(LangType::en);
}

// In a large window the board's zoom is the fit of the preview it is drawn in, as an editor
// board's is the fit of its canvas, and not the fit of the smallest window.
TEST_F(PrintTemplateDialog4Test, TheBoardOpensAtTheFitOfItsPreview)
{
    // Declared before the panel, so the panel is destroyed first and takes itself out of the
    // window's children. In the other order the window would delete a panel that the unique_ptr
    // still owns.
    QWidget window;
    window.resize(1590, 900);
    auto panel = open(label({text(QStringLiteral("A"))}));
    panel->setParent(&window);
    window.show();
    QCoreApplication::processEvents();
    EditTemplateViewModel& document = *panel->labelBoard().document();
    const double fit = EditorBoardEX::fitScale(document, QSizeF(panel->preview()->size()));
    EXPECT_DOUBLE_EQ(panel->labelBoard().board().scene().zoom, fit);
    // Makes sure the two fits differ at this window size; if they were equal, the check above
    // could not tell which one the board used.
    EXPECT_NE(fit, document.getLabelScaleZoomInBoard().scale);
}

// The preview fits the label into the panel's height less the information block and the
// navigation bar, whether or not the bar is shown, so the label is drawn at one size either way.
TEST_F(PrintTemplateDialog4Test, ThePreviewKeepsItsSizeWithOrWithoutTheNavigationBar)
{
    auto plain = open(label({text(QStringLiteral("A"))}));
    // A serial label with 3 copies is the simplest one that brings up the navigation bar.
    auto numbered = open(label({serial()}));
    numbered->setCopies(3);
    QCoreApplication::processEvents();
    ASSERT_FALSE(plain->navigationBar()->isVisibleTo(plain.get()));
    ASSERT_TRUE(numbered->navigationBar()->isVisibleTo(numbered.get()));
    EXPECT_EQ(plain->preview()->size(), numbered->preview()->size());
    EXPECT_EQ(plain->preview()->height(), plain->height() - qRound(uiRatio(150)));
    // Each part is rounded by itself, as whole pixels are taken away one part at a time. At a
    // scale of 0.75 the parts give 338 + 2 + 15 = 355, while rounding their sum of 472 once would
    // give 354.
    EXPECT_EQ(plain->preview()->width(), plain->width() - qRound(uiRatio(450)) - qRound(uiRatio(2)) - qRound(uiRatio(20)));
}

// While a panel is open a second request returns false and adds no dialog, so one tag stays in the
// list. Closing sets the document's appointed left and top back to -1; the left reads 0 while the
// panel is open.
TEST_F(PrintTemplateDialog4Test, OnlyOnePanelOpensAndTheCloseClearsTheLabelOffset)
{
    const TemplateModel model = label({text(QStringLiteral("A"))});
    ASSERT_TRUE(showPrintTemplateDialog4(model, false, std::nullopt));
    EXPECT_FALSE(showPrintTemplateDialog4(model, false, std::nullopt));
    EXPECT_EQ(service->dialogTags(), QStringList{QStringLiteral("printTemplate")});
    auto* panel = service->dialogContent(QStringLiteral("printTemplate"))->findChild<PrintTemplateDialog4*>();
    ASSERT_NE(panel, nullptr);
    // Fetched while the panel exists, because the panel is gone by the time the last checks read
    // the document.
    const auto document = panel->labelBoard().document();
    EXPECT_EQ(document->appointedLeft(), 0);
    panel->closePanel();
    // Moves the fixture's clock on so that the closing can run to its end before the dialog list
    // is read.
    clock.advance(1000);
    // Qt holds back deleteLater() requests until control returns to an event loop. Sending them
    // here destroys the dialog now; panel must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(document->appointedLeft(), -1);
    EXPECT_EQ(document->appointedTop(), -1);
}

// The label still has its spreadsheet element, but the panel gets no spreadsheet. The number of
// labels then comes from the copies alone, so 3 copies make 3 jobs and the serial element runs
// from 1 to 3.
TEST_F(PrintTemplateDialog4Test, ASpreadsheetLabelWithoutItsFilePrintsAsStoredOncePerCopy)
{
    // A reprint whose spreadsheet is gone: no rows, so no range and one label per copy.
    auto panel = open(label({text(QStringLiteral("STORED")), serial(), excel(8)}), std::nullopt);
    ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("Queue")));
    panel->setCopies(3);
    EXPECT_FALSE(panel->rangeSection() && panel->rangeSection()->isVisibleTo(panel.get()));
    std::optional<PrintReport> report;
    ASSERT_TRUE(print(*panel, &report));
    // The problems are joined into the failure message, so a failed run tells its reasons in the
    // test log.
    EXPECT_TRUE(report->ok()) << report->problems.join(u';').toStdString();
    EXPECT_EQ(report->total, 3);
    EXPECT_EQ(printService.sent().size(), 3);
    EXPECT_EQ(serialIndex(*panel), 3);  // still numbered by its serial element
    EXPECT_TRUE(toasts.isEmpty());
}

// The history and the recently opened list log what reached the printer, in copies: nothing for
// a print refused as a whole, the copies begun for one that stopped part way.
TEST_F(PrintTemplateDialog4Test, OnlyWhatWasPrintedIsLogged)
{
    // The printer refuses every job from the `first` (0-based) of this print on.
    const auto refuseFrom = [](int first) {
        return [first](FakePrintService& p) {
            // The service counts submissions over its whole life, so the count at this moment is
            // stored as the zero point. With first = 3, submissions base to base + 2 are accepted
            // and base + 3 is the first one refused.
            p.refuse = [first, base = p.submissions()](int n) {
                return n - base >= first ? JobSubmission{0, QStringLiteral("printer refused"), false} : JobSubmission{1, {}, false};
            };
        };
    };
    struct Case {
        const char* name;
        QList<RibbonModel> elements;
        std::optional<ExcelRibbonModel> excel;
        int copies;
        std::function<void(FakePrintService&)> printer;
        // sent counts jobs the service took, logged counts copies. An empty logged means that
        // neither the history nor the recently opened list may get an entry.
        qint64 sent;
        std::optional<qint64> logged;
    };
    RibbonViewModels::registerAll();  // as the program does at start: codes draw as codes
    // Forty characters of Code 128 do not fit in 10 mm.
    const RibbonModel undrawable
        = code(false, int(BarcodeEncodingType::code128), QStringLiteral("ABCDEFGHIJ").repeated(4), {25, 15}, {10, 10}, 0);
    // Sent and logged can differ. Two aborted jobs were sent but printed nothing, so nothing is
    // logged. With 4 rows to a copy, 2 printed rows are part of the first copy, which counts as 1.
    // With one label to a copy, 3 of 5 labels count as 3.
    const std::vector<Case> cases{
        {"all printed", {text(QStringLiteral("A"))}, {}, 2, {}, 2, 2},
        {"the printer refuses", {text(QStringLiteral("A"))}, {}, 1, refuseFrom(0), 0, {}},
        {"the printer gives up", {text(QStringLiteral("A"))}, {}, 2,
         [](FakePrintService& p) { p.stateOfNewJobs = PrintJobState::aborted; }, 2, {}},
        {"the label cannot be drawn", {undrawable}, {}, 1, {}, 0, {}},
        {"three of five copies", {text(QStringLiteral("A"))}, {}, 5, refuseFrom(3), 3, 3},
        {"two of four rows", {text(QStringLiteral("A")), excel(4)}, excel(4), 1, refuseFrom(2), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service and the lists outlive a single case, so the previous case's refusal, job
        // state and entries are cleared first.
        printService.refuse = {};
        printService.stateOfNewJobs = PrintJobState::completed;
        if (c.printer)
            c.printer(printService);
        history.clear();
        lastOpen.clear();
        // sent() keeps growing over the cases, so each case is judged by the difference.
        const qsizetype before = printService.sent().size();
        TemplateModel model = label(c.elements);
        model.localDirectoryName = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
        // The history flag is on in every case, so an empty history is the result of the print
        // itself.
        auto panel = open(model, c.excel, true);
        ASSERT_TRUE(panel->printers().updateCurrentPrint(QStringLiteral("Queue")));
        panel->setCopies(c.copies);
        std::optional<PrintReport> report;
        ASSERT_TRUE(print(*panel, &report));
        EXPECT_EQ(printService.sent().size() - before, c.sent);
        // A print with nothing to log must also report a failure; a silent empty run would not be
        // enough.
        if (!c.logged) {
            EXPECT_FALSE(report->ok());
            EXPECT_TRUE(history.empty());
            EXPECT_TRUE(lastOpen.isEmpty());
            continue;
        }
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].copies, *c.logged);
        EXPECT_TRUE(history[0].cover.has_value());
        ASSERT_EQ(lastOpen.size(), 1);
        EXPECT_EQ(lastOpen[0].localHistoryPrintNum, *c.logged);
    }
}

// Works on hand-made reports alone, so it needs neither a panel nor the fixture.
TEST(PrintReportMessages, NameTheLabelsAndTheReasonInTheInterfaceLanguage)
{
    PrintReport numbered;
    numbered.total = 20;
    numbered.numbered = true;
    // The numbers come unsorted and with 4 twice. The message sorts them, drops the repeat and
    // joins neighbours, giving "3–5, 9". Each reason gets a message of its own.
    numbered.failures = {{PrintProblem::printerStopped, {3, 4, 5, 9, 4}}, {PrintProblem::jobCancelled, {12}}};
    numbered.failedLabels = {3, 4, 5, 9, 4, 12};
    // Not numbered, so naming labels would say nothing: both failures are label 1. The message
    // gives the count instead, 2 of 5.
    PrintReport plain;
    plain.total = 5;
    plain.failures = {{PrintProblem::printerGone, {1, 1}}};
    plain.failedLabels = {1, 1};
    // Jobs still waiting are not failures. Their message names the printer and warns against
    // printing again, which would produce the labels twice.
    PrintReport queued;
    queued.total = 2;
    queued.waiting = 2;
    queued.waitingLabels = {1, 2};
    // Ten odd numbers with no neighbours to join. The message names the first eight and ends the
    // list with "…".
    PrintReport many;
    many.numbered = true;
    many.total = 40;
    many.failures = {{PrintProblem::refused, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}}};

    Localize::load(LocaleId("en"));
    EXPECT_EQ(printReportMessages(numbered, QStringLiteral("Shelf")),
              (QStringList{QStringLiteral("Labels 3–5, 9 were not printed: the printer is stopped."),
                           QStringLiteral("Labels 12 were not printed: the job was cancelled at the printer.")}));
    EXPECT_EQ(printReportMessages(plain, QStringLiteral("Shelf")),
              QStringList{QStringLiteral("2 of 5 labels were not printed: the printer is no longer available.")});
    EXPECT_EQ(printReportMessages(queued, QStringLiteral("Shelf")),
              QStringList{QStringLiteral("2 labels are still queued at Shelf and will print once it is ready. Do not print them again.")});
    EXPECT_EQ(printReportMessages(many, QStringLiteral("Shelf")),
              QStringList{QStringLiteral("Labels 1, 3, 5, 7, 9, 11, 13, 15, … were not printed: the printer did not accept the job.")});
    // A report with nothing failed and nothing waiting gives no message at all, so a good print
    // stays quiet.
    EXPECT_TRUE(printReportMessages(PrintReport{}, QStringLiteral("Shelf")).isEmpty());

    // The same report is read again in German, which shows that both the sentence and the reason
    // inside it are translated.
    Localize::load(LocaleId("de"));
    EXPECT_EQ(printReportMessages(plain, QStringLiteral("Shelf")),
              QStringList{QStringLiteral("2 von 5 Etiketten wurden nicht gedruckt: der Drucker ist nicht mehr verfügbar.")});
    // The loaded language is shared by the whole process, so English is put back for whatever test
    // runs next.
    Localize::load(LocaleId("en"));
}

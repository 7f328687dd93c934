/*
 * Tests the print history page against a database of 25 entries, one for each day from the 1st to
 * the 25th of January 2024. The tests click through pages, pick date ranges in the real calendar
 * dialog, switch the language and print an entry again, then read the table, the range text and
 * the date box. The entries are stored once for the suite and shared, so tests may read them but
 * must leave them unchanged.
 */
#include "pages/print_history/print_history_page.h"

#include "app/widget/kit_fixture.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/home/widget/home_public_center_widget.h"
#include "tool/file/file_tool.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

class PrintHistoryPageTest : public KitFixture {
protected:
    static void SetUpTestSuite()
    {
        // Static, so the folder outlives this function and lasts through the tests that use the
        // database in it. The environment variables are set before configDirectory() so that the
        // file tool picks up these paths.
        static QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
        ASSERT_TRUE(db.initDB(dir.filePath(QStringLiteral("db"))).ok());
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
        for (int i = 1; i <= 25; ++i) {
            TemplateModel entry = makeTemplateModel(QStringLiteral("Entry %1").arg(i));
            entry.device = QStringLiteral("M1");
            entry.localDirectoryName = QStringLiteral("h%1").arg(i);
            entry.localStorageType = 1;
            entry.localHistoryPrintNum = i;
            // The day of the month equals the entry's number, so a range of days tells directly
            // which entries to expect: the 10th to the 12th are Entry 10, 11 and 12.
            entry.localHistoryPrintTimeMillis = QDateTime(QDate(2024, 1, i), QTime(9, 0)).toMSecsSinceEpoch();
            // Entry 3 is left without a printer, to test the fallback to its device in the table.
            if (i != 3)
                entry.localHistoryPrintDevice = QStringLiteral("PDF");
            ASSERT_TRUE(db.templateHistory().addTemplateHistoryModel(entry));
        }
    }
    static inline HiveManager db;
};

// Opens the date picker from the box, clicks the days in the calendar and confirms.
void pickDays(PrintHistoryPage& page, const QList<QDate>& days)
{
    QTest::mouseClick(page.dateBox(), Qt::LeftButton);
    // Finds the dialog among the page's children, which relies on an earlier picker being gone
    // already. A failed ASSERT in this helper ends the helper alone, not the test that called it.
    auto* picker = page.findChild<QDialog*>();
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>();
    // The day grid is a table view inside QCalendarWidget with no public access, so it is looked
    // up by type.
    auto* grid = calendar->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    for (const QDate& day : days) {
        // The month is turned first so that the day has a cell on view. Selecting the day makes
        // that cell the current index, which gives the point to click; the click is what the
        // picker takes as a choice.
        calendar->setCurrentPage(day.year(), day.month());
        calendar->setSelectedDate(day);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    }
    auto* buttons = picker->findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Plain event processing may leave a deleteLater() pending, so the deferred deletions are run
    // here. Otherwise the next pickDays could find the closed dialog instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PrintHistoryPageTest, PagesAndTheirRangeTexts)
{
    auto holder = std::make_shared<PrintHistoryViewModel>(&db);
    PrintHistoryPage page(holder, window.get());
    page.resize(1200, 700);
    page.show();
    auto* next = page.findChild<QToolButton*>(QStringLiteral("nextButton"));
    ASSERT_NE(next, nullptr);
    // Ten entries to a page, newest first, with the total in brackets; row 0 is therefore Entry
    // 25.
    EXPECT_EQ(page.rangeText()->text(), QStringLiteral("1 - 10(25)"));
    EXPECT_EQ(page.historyList()->rowCount(), 10);
    EXPECT_EQ(page.historyList()->item(0, 1)->text(), QStringLiteral("Entry 25"));
    EXPECT_EQ(page.historyList()->item(0, 2)->text(), QStringLiteral("50.0x30.0"));
    EXPECT_EQ(page.historyList()->item(0, 5)->text(), QStringLiteral("2024-01-25 09:00:00"));
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    // The upper number is the end of a full page, not the last entry: the third page reads 21 - 30
    // although it has just five rows.
    EXPECT_EQ(page.rangeText()->text(), QStringLiteral("21 - 30(25)"));
    ASSERT_EQ(page.historyList()->rowCount(), 5);
    // An entry without its printer shows its device.
    EXPECT_EQ(page.historyList()->item(2, 3)->text(), QStringLiteral("M1"));
    // There is no fourth page, so a further click changes nothing.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(page.rangeText()->text(), QStringLiteral("21 - 30(25)"));
}

// The page sits in the shell's content panel; its headers and date box follow the language.
TEST_F(PrintHistoryPageTest, FramedByThePanelAndRetitledOnALanguageChange)
{
    auto holder = std::make_shared<PrintHistoryViewModel>(&db);
    PrintHistoryPage page(holder, window.get());
    page.resize(1200, 700);
    page.show();
    ASSERT_NE(page.panel(), nullptr);
    EXPECT_TRUE(page.panel()->isAncestorOf(page.historyList()));
    EXPECT_EQ(page.panel()->geometry(), page.rect());
    EXPECT_EQ(page.historyList()->horizontalHeaderItem(1)->text(), QStringLiteral("Template Name"));
    EXPECT_EQ(page.dateBox()->text(), QStringLiteral("Start Time ~ End Time"));
    // Changed while the page is open: the texts must follow without building a new page.
    appLangProvider().read()->changeLang(LangType::zh);
    EXPECT_EQ(page.historyList()->horizontalHeaderItem(1)->text(), keyLookup(QStringLiteral("templateName")));
    // Makes sure the lookup gave a different text; if both languages had the same one, the check
    // above would prove nothing.
    EXPECT_NE(page.historyList()->horizontalHeaderItem(1)->text(), QStringLiteral("Template Name"));
    EXPECT_EQ(page.dateBox()->text(), keyLookup(QStringLiteral("startTime")) + QStringLiteral(" ~ ") + keyLookup(QStringLiteral("endTime")));
    EXPECT_EQ(page.rangeText()->text(), QStringLiteral("1 - 10(25)"));
    // Also puts English back, as the language is shared by the whole program and other tests
    // expect English texts.
    appLangProvider().read()->changeLang(LangType::en);
    EXPECT_EQ(page.historyList()->horizontalHeaderItem(1)->text(), QStringLiteral("Template Name"));
}

// The box shows the picked range, earliest day first, also when the listed page stays the same.
TEST_F(PrintHistoryPageTest, TheDateBoxShowsThePickedRange)
{
    auto holder = std::make_shared<PrintHistoryViewModel>(&db);
    PrintHistoryPage page(holder, window.get());
    page.resize(1200, 700);
    page.show();
    // Every entry lies in January: the first page stays as it was.
    pickDays(page, {QDate(2024, 1, 31), QDate(2024, 1, 1)});
    EXPECT_EQ(page.dateBox()->text(), QStringLiteral("2024-01-01 ~ 2024-01-31"));
    EXPECT_EQ(page.rangeText()->text(), QStringLiteral("1 - 10(25)"));
    // Clicked backwards, yet the box shows the 10th first. Both ends count, which gives three
    // entries, and the range text again names the end of a full page, 10.
    pickDays(page, {QDate(2024, 1, 12), QDate(2024, 1, 10)});
    EXPECT_EQ(page.dateBox()->text(), QStringLiteral("2024-01-10 ~ 2024-01-12"));
    EXPECT_EQ(page.rangeText()->text(), QStringLiteral("1 - 10(3)"));
    ASSERT_EQ(page.historyList()->rowCount(), 3);
    EXPECT_EQ(page.historyList()->item(0, 1)->text(), QStringLiteral("Entry 12"));
    // A single click followed by OK is a range of one day, with the same date at both ends.
    pickDays(page, {QDate(2024, 1, 5)});
    EXPECT_EQ(page.dateBox()->text(), QStringLiteral("2024-01-05 ~ 2024-01-05"));
    EXPECT_EQ(page.rangeText()->text(), QStringLiteral("1 - 10(1)"));
}

// A range without records keeps the page as it stands: the date box and the refresh button stay
// at the top, and the table keeps its frame and header with the placeholder inside it.
TEST_F(PrintHistoryPageTest, AnEmptyRangeKeepsTheBarAndTheTableFrame)
{
    auto holder = std::make_shared<PrintHistoryViewModel>(&db);
    PrintHistoryPage page(holder, window.get());
    page.resize(1200, 700);
    page.show();
    // Position and size are taken in the page's coordinates, so a move of any widget around the
    // box would show up too.
    const QRect boxBefore(page.dateBox()->mapTo(&page, QPoint()), page.dateBox()->size());
    // No entry lies in February, so the list becomes empty.
    pickDays(page, {QDate(2024, 2, 10), QDate(2024, 2, 12)});
    ASSERT_EQ(page.historyList()->rowCount(), 0);
    // Gives the layout a chance to move things before the box is measured again.
    QCoreApplication::processEvents();
    EXPECT_EQ(QRect(page.dateBox()->mapTo(&page, QPoint()), page.dateBox()->size()), boxBefore);
    EXPECT_TRUE(page.historyList()->isVisible());
    EXPECT_TRUE(page.historyList()->horizontalHeader()->isVisible());
    EXPECT_TRUE(page.emptyBox()->isVisible());
    EXPECT_TRUE(page.historyList()->isAncestorOf(page.emptyBox()));
}

// Both clicks of a range and every day between them show as picked in the calendar.
TEST_F(PrintHistoryPageTest, TheCalendarMarksTheWholeRange)
{
    auto holder = std::make_shared<PrintHistoryViewModel>(&db);
    PrintHistoryPage page(holder, window.get());
    page.resize(1200, 700);
    page.show();
    QTest::mouseClick(page.dateBox(), Qt::LeftButton);
    auto* picker = page.findChild<QDialog*>();
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>();
    auto* grid = calendar->findChild<QTableView*>();
    // The later day is clicked first, so the marking has to work out the order by itself.
    for (const QDate day : {QDate(2024, 1, 14), QDate(2024, 1, 10)}) {
        calendar->setCurrentPage(day.year(), day.month());
        calendar->setSelectedDate(day);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->currentIndex()).center());
    }
    // The 20th lies outside the range and supplies the colour of an unmarked day. The days are
    // compared with it, so the test does not depend on a particular highlight colour.
    const QColor plain = calendar->dateTextFormat(QDate(2024, 1, 20)).background().color();
    for (QDate day(2024, 1, 10); day <= QDate(2024, 1, 14); day = day.addDays(1)) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_NE(calendar->dateTextFormat(day).background().color(), plain);
    }
    // The days just before and just after the range must stay unmarked, which catches a range that
    // is one day too long.
    EXPECT_EQ(calendar->dateTextFormat(QDate(2024, 1, 9)).background().color(), plain);
    EXPECT_EQ(calendar->dateTextFormat(QDate(2024, 1, 15)).background().color(), plain);
    // Closes the picker without confirming the range.
    picker->reject();
}

TEST_F(PrintHistoryPageTest, PrintAgainOpensThePanelWithACopy)
{
    const TemplateModel entry = *db.templateHistory().getTemplateHistoryModel(QStringLiteral("h5"));
    PrintHistoryPage::printAgain(entry);
    // The panel opens some time after the call, so the test waits up to ten seconds for its dialog
    // tag. By then the loading indicator must be closed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return service->dialogTags().contains(QStringLiteral("printTemplate")); }, 10000));
    EXPECT_FALSE(service->loadingOpen());
    // The stored entry is left as it was.
    EXPECT_EQ(*db.templateHistory().getTemplateHistoryModel(QStringLiteral("h5")), entry);
    // Closes the panel so that no dialog is left open when the fixture is torn down.
    service->dismiss(QStringLiteral("printTemplate"));
}

} // namespace

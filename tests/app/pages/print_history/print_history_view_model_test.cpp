/*
 * Runs PrintHistoryViewModel against a real HiveManager database in a temporary folder. The tests
 * store entries with chosen print times, then read back what the view model offers: the page, its
 * range and total, the date filter, and the notification sent to watchers. A view model may be
 * built before or after entries are added, but later entries show only once something makes it
 * read again, such as reloadData or updateFilterDate. The date formatting test needs no database.
 */
#include "pages/print_history/provider/print_history_view_model.h"

#include "manager/database/hive_manager.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class PrintHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.initDB(dir.path()).ok()); }

    // The folder name is derived from the entry's name, so entries with distinct names get
    // distinct folders. A failed ASSERT_TRUE ends only this helper, and the test goes on.
    void add(const QString& name, qint64 printedMs, std::optional<QString> printer = QStringLiteral("P"))
    {
        TemplateModel entry = makeTemplateModel(name);
        entry.localDirectoryName = QStringLiteral("h-") + name;
        entry.localStorageType = 1;
        entry.localHistoryPrintTimeMillis = printedMs;
        entry.localHistoryPrintDevice = printer;
        ASSERT_TRUE(db.templateHistory().addTemplateHistoryModel(entry));
    }
    // Local time in 2024, because QDateTime without a zone argument uses the local one; the result
    // is in milliseconds.
    static qint64 at(int month, int day, int h = 12, int m = 0, int s = 0, int ms = 0)
    {
        return QDateTime(QDate(2024, month, day), QTime(h, m, s, ms)).toMSecsSinceEpoch();
    }
    QStringList pageNames(PrintHistoryViewModel& history)
    {
        QStringList names;
        for (const TemplateModel& e : history.state().entries)
            names.append(e.name);
        return names;
    }

    // Declared before db so that it is destroyed after it: the database closes before its folder
    // is removed.
    QTemporaryDir dir;
    HiveManager db;
};

TEST_F(PrintHistoryTest, NewestFirstPageByPage)
{
    for (int i = 1; i <= 25; ++i)
        add(QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0')), at(1, i));
    PrintHistoryViewModel history(&db);
    EXPECT_EQ(pageNames(history).first(), QStringLiteral("e25"));
    struct Step {
        int start, end, total;
        QString first;
    };
    // With 25 entries, page two starts after e25 to e16, so at e15, and page three at e05. The
    // range end stays at the full page's 30 even though the total is 25.
    const Step pages[] = {{1, 10, 25, "e25"}, {11, 20, 25, "e15"}, {21, 30, 25, "e05"}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(history.rangeStart(), pages[p].start);
        EXPECT_EQ(history.rangeEnd(), pages[p].end);
        EXPECT_EQ(history.state().total, pages[p].total);
        EXPECT_EQ(pageNames(history).first(), pages[p].first);
        history.updateIndex(true);
    }
    // A further next keeps the third page, with its five entries.
    EXPECT_EQ(history.pageIndex(), 2);
    EXPECT_EQ(history.state().entries.size(), 5);
    history.updateIndex(false);
    EXPECT_EQ(history.pageIndex(), 1);

    // A larger page keeps the index while entries remain, else shows the last page that has some.
    history.updatePageSize(30);
    // Index 1 with 30 entries a page would begin at entry 31 of 25, so the index falls back to 0.
    EXPECT_EQ(history.pageIndex(), 0);
    EXPECT_EQ(history.state().entries.size(), 25);
    EXPECT_EQ(PrintHistoryViewModel::pageSizeOptions().front(), QStringLiteral("10"));
    EXPECT_EQ(PrintHistoryViewModel::pageSizeOptions().back(), QStringLiteral("70"));
}

TEST_F(PrintHistoryTest, ADayRangeKeepsItsLastSecond)
{
    add(QStringLiteral("early"), at(1, 5, 0, 0, 0, 0));
    // Half a second past 23:59:59, so an end bound cut to the whole second would lose this entry.
    add(QStringLiteral("lastSecond"), at(1, 5, 23, 59, 59, 500));
    add(QStringLiteral("nextDay"), at(1, 6, 0, 0, 0, 0));
    add(QStringLiteral("dayBefore"), at(1, 4, 23, 59, 59, 999));
    PrintHistoryViewModel history(&db);
    history.updateFilterDate({QDate(2024, 1, 5)});
    EXPECT_EQ(pageNames(history), (QStringList{"lastSecond", "early"}));
    EXPECT_EQ(history.state().total, 2);

    add(QStringLiteral("feb5"), at(2, 5, 23, 59, 59, 999));
    history.updateFilterDate({QDate(2024, 1, 5), QDate(2024, 2, 5)});
    EXPECT_EQ(pageNames(history), (QStringList{"feb5", "nextDay", "lastSecond", "early"}));
}

TEST_F(PrintHistoryTest, AReloadReadsOnlyWhatChanged)
{
    add(QStringLiteral("a"), at(1, 1));
    PrintHistoryViewModel history(&db);
    EXPECT_EQ(pageNames(history), QStringList{"a"});
    // Stored before "c" but printed a day later, so the expected order b, c, a follows print time
    // and not insertion.
    add(QStringLiteral("b"), at(1, 3));
    add(QStringLiteral("c"), at(1, 2));
    int told = 0;
    auto sub = history.watch([&told](const PrintHistoryPageState&) { ++told; });
    history.reloadData();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(pageNames(history), (QStringList{"b", "c", "a"}));
    history.reloadData();  // nothing new: nobody is told
    EXPECT_EQ(told, 1);
}

TEST(PrintHistoryDates, TenDigitStampsAreSeconds)
{
    // In 2024 the seconds since the epoch have ten digits and the milliseconds thirteen, which is
    // how the same moment can be told apart in both units.
    const QDateTime when(QDate(2024, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(PrintHistoryViewModel::getFormatDateString(when.toSecsSinceEpoch()), QStringLiteral("2024-03-04 05:06:07"));
    EXPECT_EQ(PrintHistoryViewModel::getFormatDateString(when.toMSecsSinceEpoch()), QStringLiteral("2024-03-04 05:06:07"));
    EXPECT_EQ(PrintHistoryViewModel::getFormatDateString(when.toMSecsSinceEpoch(), false), QStringLiteral("2024-03-04"));
}

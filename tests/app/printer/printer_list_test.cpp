/*
 * Checks a list of printers that loads in the background, puts the pseudo printer PDF first and
 * remembers the chosen name in a database. The test holds the system's printers in a member,
 * changes it and calls reload() to play printers coming and going. A name is looked up when the
 * list loads: found, it becomes current; missing, the state is a failure with the pseudo printer
 * in use. Choosing works after loading and stores the name for the next list.
 */
#include "printer/printer_list.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

Printer named(const QString& name)
{
    return Printer{name, name, false, true};
}

class PrinterListTest : public ::testing::Test {
protected:
    // Each test gets a new folder and so a database with no remembered printer.
    void SetUp() override { ASSERT_TRUE(db.initDB(dir.path()).ok()); }

    // A list over the printers the test holds now; answers on the next turn of the event loop.
    std::shared_ptr<PrinterList> open()
    {
        auto list = std::make_shared<PrinterList>(db, [this](std::function<void(QList<Printer>)> done) {
            // The printers are read when the answer is delivered, not when it is asked for, so a
            // change made before the event loop turns is already included.
            QMetaObject::invokeMethod(qApp, [this, done] { done(printers); }, Qt::QueuedConnection);
        });
        // The answer is queued, so the loading phase can still be seen right after construction.
        EXPECT_EQ(list->state().phase, PrinterListState::Phase::loading);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->state().phase != PrinterListState::Phase::loading; }, 5000));
        return list;
    }
    // Writes the key the list itself uses, as if an earlier run had stored this choice.
    void remember(const QString& name) { db.keyValue().addKeyValue(PrinterList::kLastPrinterKey, hive::HiveValue(name)); }

    // Declared before the database, so the folder is removed after the database object is gone.
    QTemporaryDir dir;
    HiveManager db;
    // Two names differ in case alone, which shows whether matching is exact.
    QList<Printer> printers{named(QStringLiteral("Office")), named(QStringLiteral("Label")), named(QStringLiteral("label"))};
};

} // namespace

TEST_F(PrinterListTest, FirstRunListsThePseudoPrinterFirstAndKeepsItCurrent)
{
    auto list = open();
    EXPECT_EQ(list->getAllPrinter(), (QStringList{"PDF", "Office", "Label", "label"}));
    EXPECT_EQ(list->state(), (PrinterListState{PrinterListState::Phase::value, QStringLiteral("PDF"), {"PDF", "Office", "Label", "label"}}));
    EXPECT_EQ(list->currentPrinter(), pseudoPrinter());
}

TEST_F(PrinterListTest, TheChoiceIsRememberedAndMatchedExactlyNextTime)
{
    {
        auto list = open();
        // The first list is gone at the end of this block, so the next one can know the choice
        // from the database alone.
        EXPECT_TRUE(list->updateCurrentPrint(QStringLiteral("label")));
        EXPECT_EQ(list->state().name, QStringLiteral("label"));
    }
    auto again = open();
    EXPECT_EQ(again->currentPrinter().name, QStringLiteral("label"));
    EXPECT_EQ(again->state(), (PrinterListState{PrinterListState::Phase::value, QStringLiteral("label"), {"PDF", "Office", "Label", "label"}}));
    // "PDF" is a choice like any other.
    EXPECT_TRUE(again->updateCurrentPrint(QStringLiteral("PDF")));
    EXPECT_EQ(open()->currentPrinter(), pseudoPrinter());
}

TEST_F(PrinterListTest, NamesThatOnlyResembleAListedPrinterAreNotTaken)
{
    // These differ from a listed name by case, by a trailing space or by being just its beginning;
    // a loose comparison would pick a printer nobody chose.
    for (const QString& stored : {QStringLiteral("LABEL"), QStringLiteral("Label "), QStringLiteral("Lab"), QString()}) {
        remember(stored);
        auto list = open();
        EXPECT_EQ(list->state().phase, PrinterListState::Phase::failure) << stored.toStdString();
        EXPECT_EQ(list->currentPrinter(), pseudoPrinter()) << stored.toStdString();
        EXPECT_FALSE(list->updateCurrentPrint(stored)) << stored.toStdString();
    }
}

TEST_F(PrinterListTest, APrinterThatWentAwayLeavesThePseudoPrinterCurrent)
{
    remember(QStringLiteral("Office"));
    auto list = open();
    EXPECT_EQ(list->currentPrinter().name, QStringLiteral("Office"));
    // Takes Office away, which leaves PDF and two others: the size of 3 awaited below.
    printers.removeFirst();
    list->reload();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->getAllPrinter().size() == 3; }, 5000));
    EXPECT_EQ(list->currentPrinter(), pseudoPrinter());
    EXPECT_EQ(list->state().name, QStringLiteral("PDF"));
}

TEST_F(PrinterListTest, ReloadShowsANewPrinterWithoutChangingTheCurrentOne)
{
    auto list = open();
    // Chosen before the refresh, so that a reload falling back to the default would be noticed.
    ASSERT_TRUE(list->updateCurrentPrint(QStringLiteral("Office")));
    printers.append(named(QStringLiteral("New")));
    list->reload();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->getAllPrinter().contains(QStringLiteral("New")); }, 5000));
    EXPECT_EQ(list->currentPrinter().name, QStringLiteral("Office"));
}

// The panel rebuilds its selector from the state: a refresh that finds a new printer tells it,
// whether the current printer changes or not.
TEST_F(PrinterListTest, ARefreshThatFindsANewPrinterIsANewState)
{
    // The order matters, because both rounds share one database: choosing Office first would leave
    // it remembered, and the round without a choice would no longer start at PDF.
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen);
        printers = {named(QStringLiteral("Office"))};
        auto list = open();
        if (chosen)
            ASSERT_TRUE(list->updateCurrentPrint(QStringLiteral("Office")));
        std::vector<QStringList> told;
        // Watching starts after the choice, so what is heard comes from the refresh. The
        // subscription has to be kept in a variable for as long as the test listens.
        const state::Subscription watch = list->watch([&](const PrinterListState& s) { told.push_back(s.printers); });
        printers.append(named(QStringLiteral("New")));
        list->reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 5000));
        EXPECT_EQ(told.back(), (QStringList{"PDF", "Office", "New"}));
        EXPECT_EQ(list->state().name, chosen ? QStringLiteral("Office") : QStringLiteral("PDF"));
    }
}

// A refresh while the remembered printer is still missing keeps the failure (the selector stays
// without a title) and lists what is there; once it is back, it is current again.
TEST_F(PrinterListTest, ARefreshKeepsTheFailureUntilTheRememberedPrinterIsBack)
{
    remember(QStringLiteral("Gone"));
    auto list = open();
    ASSERT_EQ(list->state().phase, PrinterListState::Phase::failure);
    printers.append(named(QStringLiteral("New")));
    list->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->state().printers.contains(QStringLiteral("New")); }, 5000));
    // The new printer is listed, yet neither it nor the refresh itself ends the failure; that
    // takes the remembered name.
    EXPECT_EQ(list->state().phase, PrinterListState::Phase::failure);
    EXPECT_EQ(list->currentPrinter(), pseudoPrinter());
    printers.append(named(QStringLiteral("Gone")));
    list->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->state().phase == PrinterListState::Phase::value; }, 5000));
    EXPECT_EQ(list->currentPrinter().name, QStringLiteral("Gone"));
}

TEST_F(PrinterListTest, NothingCanBeChosenBeforeTheListIsLoaded)
{
    // This loader never answers, which holds the list in its loading phase.
    auto list = std::make_shared<PrinterList>(db, [](std::function<void(QList<Printer>)>) {});
    EXPECT_FALSE(list->updateCurrentPrint(QStringLiteral("PDF")));
    // A refused choice must leave no trace, or the next start would take it for a remembered
    // printer.
    EXPECT_FALSE(db.keyValue().hasValue(PrinterList::kLastPrinterKey));
}

/*
 * Tests opening boxes by name through a database object and reading stored records back through a
 * second one. Names differing only in case lead to one shared box and one lower-case file.
 */
#include "manager/database/box/builtin_adapters.h"
#include "manager/database/box/hive_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hive;

TEST(HiveDatabaseTest, OpeningAgainYieldsTheSameBoxWhateverTheCase)
{
    QTemporaryDir dir;
    HiveDatabase db(dir.path() + QStringLiteral("/Database/"));
    auto first = db.openBox(QStringLiteral("PrinterBox"));
    ASSERT_TRUE(first.ok());
    auto second = db.openBox(QStringLiteral("printerbox"));
    ASSERT_TRUE(second.ok());
    // Compares the boxes themselves, not their contents: two separate boxes on one file would fail
    // here.
    EXPECT_EQ(first.value(), second.value());
    EXPECT_EQ(db.box(QStringLiteral("PRINTERBOX")), first.value());
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Database/printerbox.hive")));
}

TEST(HiveDatabaseTest, KnowsColourAndTimeOfDay)
{
    QTemporaryDir dir;
    {
        // The inner block destroys this database before the next one opens the folder, so the
        // values read below have to come from the file.
        HiveDatabase db(dir.path());
        // Stored ids are the type ids plus 32, here 200 and 201.
        EXPECT_NE(db.registry().byStoredId(232), nullptr);
        EXPECT_NE(db.registry().byStoredId(233), nullptr);
        auto box = db.openBox(QStringLiteral("b"));
        ASSERT_TRUE(box.ok());
        ASSERT_TRUE(box.value()->put("c", HiveValue::record(HiveColor{0xff112233})).ok());
        ASSERT_TRUE(box.value()->put("t", HiveValue::record(HiveTimeOfDay{13, 5})).ok());
    }
    HiveDatabase again(dir.path());
    auto box = again.openBox(QStringLiteral("b"));
    ASSERT_TRUE(box.ok());
    EXPECT_EQ(box.value()->get("c"), HiveValue::record(HiveColor{0xff112233}));
    EXPECT_EQ(box.value()->get("t"), HiveValue::record(HiveTimeOfDay{13, 5}));
}

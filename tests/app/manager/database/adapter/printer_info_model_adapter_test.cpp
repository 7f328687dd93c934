/*
 * Checks the printer record, whose height table is a list of nested records, against both exact
 * bytes and values read back. Writing and reading are not fully symmetric here: optional numbers
 * that are unset come back as zero.
 */
#include "adapter_test_support.h"

#include "pages/home/model/printer_info_model.h"

using hive::HiveValue;

using PrinterInfoModelAdapterTest = AdapterFixture;

TEST_F(PrinterInfoModelAdapterTest, RoundTripsWithItsHeightTable)
{
    PrinterInfoModel m;
    m.deviceName = QStringLiteral("Q1");
    m.dpi = 203;
    m.maxWidth = 48;
    m.maxPrintNum = 99.5;
    m.setting = QStringLiteral("s");
    m.printingNonPaperNotify = 1;
    m.printPictureWidth = 12.5;
    m.effectivePrintingHeightUnit = QStringLiteral("mm");
    m.effectivePrintingHeightValue = 4;
    m.lowBatteryThreshold = 20;
    EXPECT_EQ(roundTrip(m), m);
    const QByteArray empty = write(m);
    EXPECT_EQ(quint8(empty[0]), 35);
    EXPECT_EQ(quint8(empty[1]), 49);
    // Index 80: a general list of no elements.
    EXPECT_TRUE(empty.contains(QByteArray::fromHex("500a00000000")));

    m.printingHeightList = {{12, 10}, {30, 26.5}};
    const QByteArray two = write(m);
    // 50 is index 80 and 0a marks a list; 02000000 is the count of two, low byte first. The first
    // entry then starts with its own type id 24, which is 36 in decimal, its two fields, and field
    // index 2 followed by the start of its value.
    EXPECT_TRUE(two.contains(QByteArray::fromHex("500a0200000024020202")));
    EXPECT_EQ(roundTrip(m), m);

    PrinterInfoModel nulls = m;
    nulls.sort.reset();
    nulls.printPictureHeight.reset();
    const PrinterInfoModel back = roundTrip(nulls);
    // The unset values return as a present zero, so comparing the whole record with its source
    // would fail here.
    EXPECT_EQ(back.sort, std::optional<qint64>(0));
    EXPECT_EQ(back.printPictureHeight, std::optional<double>(0.0));
}

TEST_F(PrinterInfoModelAdapterTest, NullsAndMissingFieldsReadAsDefaults)
{
    // Explicit nulls in 81 and 68 read as zero and an empty string, and the double 203.0 is
    // accepted for the integer dpi.
    auto m = read<PrinterInfoModel>(body(35, {{44, "Q2"}, {81, HiveValue()}, {68, HiveValue()}, {48, 203.0}}));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->printingNonPaperNotify, std::optional<qint64>(0));
    EXPECT_EQ(m->setting, QString());
    EXPECT_EQ(m->dpi, 203);
    EXPECT_TRUE(m->printingHeightList.isEmpty());
    EXPECT_FALSE(read<PrinterInfoModel>(body(35, {})));
    // A plain number inside the height list fails the whole read instead of being skipped.
    EXPECT_FALSE(read<PrinterInfoModel>(body(35, {{44, "Q"}, {80, hive::ValueList{{HiveValue(1)}}}})));
}

TEST_F(PrinterInfoModelAdapterTest, HeightEntryDefaultsToZeros)
{
    auto h = read<PrintingHeightList>(body(36, {}));
    ASSERT_TRUE(h);
    // Both numbers of a height entry are optional in storage and default to zero.
    EXPECT_EQ(*h, (PrintingHeightList{0, 0}));
    EXPECT_EQ(roundTrip(PrintingHeightList{1.5, 2}), (PrintingHeightList{1.5, 2}));
}

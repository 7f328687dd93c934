/*
 * Checks the summary that collects, for one element, its kind and a few fields out of models of
 * different kinds. It is built from a UUID and a stored type number; updateRibbonModel then sets
 * the kind and the fields that belong to the given model and keeps those left by earlier ones.
 * Watchers are counted to see which calls cause a rebuild. A family hands out one summary for each
 * pair of UUID and type.
 */
#include "pages/edit/provider/ribbon/ribbon_combined_watch.h"

#include <gtest/gtest.h>

namespace {

TEST(RibbonCombinedWatch, BuildTakesTheKindOfTheStoredValue)
{
    struct Case {
        int type;
        RibbonType kind;
    };
    // 12, 99 and -1 match no kind and give the empty kind instead of an error.
    for (const Case c : {Case{2, RibbonType::barcode}, Case{11, RibbonType::serial}, Case{13, RibbonType::excel},
                         Case{12, RibbonType::empty}, Case{99, RibbonType::empty}, Case{-1, RibbonType::empty}}) {
        RibbonCombinedWatch summary({QStringLiteral("u"), c.type});
        EXPECT_EQ(summary.state().ribbonType, c.kind) << c.type;
        EXPECT_FALSE(summary.state().doubleInput);
        // The optional is unset until a text-like model arrives, which keeps "not known" apart
        // from a direction of 0.
        EXPECT_FALSE(summary.state().text_textDir.has_value());
    }
}

TEST(RibbonCombinedWatch, BarcodeLineAndSpreadsheetModelsChangeNothing)
{
    // Starting as a barcode makes a change of kind by the line or spreadsheet model visible.
    RibbonCombinedWatch summary({QStringLiteral("u"), 2});
    int rebuilds = 0;
    auto sub = summary.watch([&](const CombinedModel&) { ++rebuilds; });
    summary.updateRibbonModel(BarcodeRibbonModel{});
    summary.updateRibbonModel(LineRibbonModel{});
    summary.updateRibbonModel(ExcelRibbonModel{});
    EXPECT_EQ(summary.state().ribbonType, RibbonType::barcode);
    EXPECT_EQ(rebuilds, 0);
}

TEST(RibbonCombinedWatch, TextLikeModelsFillTheirThreeFieldsAndLeaveTheOthers)
{
    RibbonCombinedWatch summary({QStringLiteral("u"), 11});
    // The QR model goes in first so that qr_type holds a value when the serial model arrives and
    // could be lost.
    QrRibbonModel qr;
    qr.encodingType = 2;
    summary.updateRibbonModel(qr);
    SerialRibbonModel serial;
    serial.angel = 120;
    serial.textDir = 2;
    serial.wordSpacing = 1.5;
    summary.updateRibbonModel(serial);
    const CombinedModel s = summary.state();
    EXPECT_EQ(s.ribbonType, RibbonType::serial);
    EXPECT_EQ(s.text_angel, 120);
    EXPECT_EQ(s.text_textDir, 2);
    EXPECT_EQ(s.text_wordSpacing, 1.5);
    EXPECT_EQ(s.qr_type, 2); // kept from the earlier model
    EXPECT_FALSE(s.shape_type.has_value());

    ShapeRibbonModel shape;
    shape.shape = 4;
    summary.updateRibbonModel(shape);
    EXPECT_EQ(summary.state().shape_type, 4);
    summary.updateRibbonModel(TableRibbonModel{});
    EXPECT_EQ(summary.state().ribbonType, RibbonType::table);
}

TEST(RibbonCombinedWatch, EveryModelReplacementRebuildsButAnEqualEditingFlagDoesNot)
{
    RibbonCombinedWatch summary({QStringLiteral("u"), 1});
    int rebuilds = 0;
    auto sub = summary.watch([&](const CombinedModel&) { ++rebuilds; });
    summary.updateRibbonModel(TextRibbonModel{});
    // An equal model still counts as a change, which makes two rebuilds. The editing flag is
    // compared first, so setting it to true twice adds only one more.
    summary.updateRibbonModel(TextRibbonModel{});
    EXPECT_EQ(rebuilds, 2);
    summary.updateDoubleInput(true);
    summary.updateDoubleInput(true);
    EXPECT_EQ(rebuilds, 3);
    EXPECT_TRUE(summary.state().doubleInput);
}

TEST(RibbonCombinedWatch, MinimumDragSizesAreStoredAsGiven)
{
    RibbonCombinedWatch summary({QStringLiteral("u"), 4});
    summary.updateMinDrag(10, 12);
    // Both sizes are replaced on each call, height first and width second: the missing height
    // clears the earlier 10 instead of keeping it.
    summary.updateMinDrag(std::nullopt, 24);
    EXPECT_FALSE(summary.minDragHeight().has_value());
    EXPECT_EQ(summary.minDragWidth(), 24);
}

TEST(RibbonCombinedWatchFamily, KeyedByUUIDAndType)
{
    auto& family = ribbonCombinedWatchProvider();
    auto a = family.read({QStringLiteral("x"), 1});
    EXPECT_EQ(a, family.read({QStringLiteral("x"), 1}));
    EXPECT_NE(a, family.read({QStringLiteral("x"), 8}));
    // The family outlives the test and nothing watches these two entries, so they are removed by
    // hand.
    family.remove({QStringLiteral("x"), 1});
    family.remove({QStringLiteral("x"), 8});
}

} // namespace

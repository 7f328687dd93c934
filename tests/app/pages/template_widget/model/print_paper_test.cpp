/*
 * Pins how paper codes and label lengths are read from text. Comma-separated codes are turned into
 * enum values, a first choice and a name key, while lengths run through one table of accepted and
 * refused inputs.
 */
#include "pages/template_widget/model/print_paper.h"

#include <gtest/gtest.h>

TEST(PrintPaper, ModelCodesSwapZeroAndOne)
{
    // Codes 0 and 1 trade places and 2 stays, which is why "1,2" below starts with 0.
    EXPECT_EQ(PrintPaperEx::fixPapeType("0,1,2"), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(PrintPaperEx::firstPaperType("1,2"), 0);
    EXPECT_EQ(PrintPaperEx::firstPaperType("0,3"), 1);
    EXPECT_EQ(PrintPaperEx::firstPaperType("x"), 0);
    EXPECT_EQ(PrintPaperEx::offered(QStringLiteral("1,2")), (QList<PrintPaper>{PrintPaper::transparent, PrintPaper::blackLabel}));
    EXPECT_EQ(PrintPaperEx::offered(QStringLiteral("0,3")), (QList<PrintPaper>{PrintPaper::gap, PrintPaper::tattooPaper}));
    EXPECT_TRUE(PrintPaperEx::offered(QStringLiteral("9")).isEmpty());
    // An absent list offers the six papers, unlike a list of unknown codes, which offers none.
    EXPECT_EQ(PrintPaperEx::offered(std::nullopt).size(), 6);
    EXPECT_FALSE(PrintPaperEx::fromValue(6));
    EXPECT_EQ(PrintPaperEx::nameKey(PrintPaper::gap), QStringLiteral("editor_gapPaper"));
}

TEST(LabelLength, OnlyPlainNumbersFromTenToAThousandAreSizes)
{
    struct Case {
        const char* text;
        std::optional<double> mm;
    };
    // Both ends count: 10 and 1000 pass, 9.99 and 1000.1 do not. An empty optional means refused.
    const Case cases[] = {
        {"50", 50},       {"12.5", 12.5},     {"10", 10},     {"1000", 1000},     {" 30 ", 30},
        {"9.99", {}},     {"1000.1", {}},     {"0", {}},      {"-20", {}},        {"50x", {}},
        {"50x30x2", {}},  {"1e309", {}},      {"nan", {}},    {"inf", {}},        {"", {}},
        {"1,5", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelLength::parse(QString::fromUtf8(c.text)), c.mm) << c.text;
    // NaN compares false with both limits, so a test for "too small or too large" would let it
    // through.
    EXPECT_FALSE(LabelLength::accept(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(LabelLength::accept(std::numeric_limits<double>::infinity()));
}

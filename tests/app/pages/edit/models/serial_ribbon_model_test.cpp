/*
 * Checks how a serial element computes the number for a given print and wraps it in prefix and
 * suffix. The start value is text, so its leading zeros set the minimum width and its length isn't
 * limited by an integer type.
 */
#include "pages/edit/models/ribbon/serial_ribbon_model.h"

#include <gtest/gtest.h>

TEST(SerialRibbonModelTest, NumberingOfAPrintRun)
{
    struct Case {
        const char* start;
        int increment;
        int index;
        const char* shown;
    };
    const Case cases[] = {
        {"01", 1, 0, "01"},
        {"01", 1, 1, "01"},
        {"01", 1, 2, "02"},
        {"01", 1, 10, "10"},
        {"01", 1, 100, "100"},
        {"007", 2, 4, "013"},
        {"0", 0, 5, "0"},
        // Long starts are counted on their digits, never overflowing.
        {"9999999999999999999999", 1, 2, "10000000000000000000000"},
        {"0000000000000000000009", 1, 2, "0000000000000000000010"},
        {"99999999999999999999", 10000, 2147483647, "100000021474836459999"},
        // A start that is not a number shows unchanged.
        {"", 1, 3, ""},
        {"A1", 1, 3, "A1"},
        {"1 2", 1, 3, "1 2"},
        {"１２", 1, 3, "１２"},
        // A negative step below zero keeps its sign.
        {"05", -1, 3, "03"},
        {"05", -3, 3, "-1"},
        {"05", -5, 2, "00"},
    };
    for (const Case& c : cases) {
        // The first print has index 1: "007" with step 2 at index 4 gives 7 + 3 * 2 = 13, shown as
        // "013". Index 0 is an exception to the formula, since "01" stays "01" there.
        SCOPED_TRACE(testing::Message() << c.start << " + (" << c.index << " - 1) * " << c.increment);
        SerialRibbonModel m;
        m.startValue = QString::fromUtf8(c.start);
        m.incrementValue = c.increment;
        m.index = c.index;
        EXPECT_EQ(SerialRibbonModelEX::getNumber(m), QString::fromUtf8(c.shown));
    }
}

TEST(SerialRibbonModelTest, ShownTextWrapsTheNumber)
{
    SerialRibbonModel m;
    m.prefix = "A-";
    m.suffix = "#";
    m.startValue = "01";
    m.incrementValue = 1;
    m.index = 1;
    EXPECT_EQ(SerialRibbonModelEX::getShowText(m), "A-01#");
}

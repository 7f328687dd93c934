/*
 * Checks the text of a serial number element, made of prefix, number and suffix. getContent(true)
 * counts the number on by the model's index, while getContent() shows the start value as it is,
 * and measuredText follows the latter. The index is part of the state but is not written to the
 * JSON.
 */
#include "pages/edit/provider/ribbon/serial/edit_serial_ribbon_view_model.h"

#include "pages/edit/models/model_make_tool.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

TEST(EditSerialRibbonViewModel, Numbering)
{
    struct Case {
        QString prefix, start;
        int increment;
        QString suffix;
        int index;
        QString shown;
    };
    // The number is start + (index - 1) * increment, padded to the width of the start value, and
    // index 0 counts as 1. "007" with increment 5 at index 3 gives 7 + 2 * 5 = 17, shown as "017";
    // a longer result such as 100 from "01" is not cut.
    const Case cases[] = {
        {"", "01", 1, "", 0, "01"},
        {"", "01", 1, "", 1, "01"},
        {"", "01", 1, "", 2, "02"},
        {"", "01", 1, "", 10, "10"},
        {"", "01", 1, "", 100, "100"},
        {"", "007", 5, "", 3, "017"},
        {"", "007", 5, "", 1, "007"},
        {"", "9", 1, "", 2, "10"},
        {"", "01", 0, "", 7, "01"},
        {"A-", "01", 1, "-B", 3, "A-03-B"},
        // Beyond 64-bit integers: counted on the digit string.
        {"", "9999999999999999999999999", 1, "", 2, "10000000000000000000000000"},
        {"", "0000000000000000000000001", 10000, "", 3, "0000000000000000000020001"},
        // Start values that are no number show as they are.
        {"N", "", 1, "", 5, "N"},
        {"", "abc", 1, "x", 5, "abcx"},
    };
    for (const Case& c : cases) {
        SerialRibbonModel m;
        m.prefix = c.prefix;
        m.startValue = c.start;
        m.incrementValue = c.increment;
        m.suffix = c.suffix;
        m.index = c.index;
        EditSerialRibbonViewModel h(m);
        EXPECT_EQ(h.getContent(true), c.shown) << c.start.toStdString() << " @" << c.index;
        EXPECT_EQ(h.getContent(), c.prefix + c.start + c.suffix);
        // The measured text ignores the index, so counting on does not change what is measured.
        EXPECT_EQ(h.measuredText(), h.getContent());
    }
}

TEST(EditSerialRibbonViewModel, NewElementAndItsJson)
{
    const SerialRibbonModel fresh = makeSerialModel();
    EditSerialRibbonViewModel h(fresh);
    EXPECT_EQ(h.getContent(true), "01");
    SerialRibbonModel printed = h.lastState();
    printed.index = 3;
    h.updateModel(printed);
    EXPECT_EQ(h.getContent(true), "03");
    const auto json = nlohmann::json::parse(h.jsonModel(EditRibbonLocationModel{}).toStdString());
    EXPECT_FALSE(json.contains("index"));
    EXPECT_FALSE(json.contains("ribbonUUID"));
    // The exact count catches a field that is added to or lost from the JSON.
    EXPECT_EQ(json.size(), 23u);
}

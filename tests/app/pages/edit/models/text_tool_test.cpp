/*
 * Checks how a line spacing setting becomes a line height factor.
 */
#include "pages/edit/models/tool/text_tool.h"

#include <gtest/gtest.h>

TEST(TextToolTest, LineSpacingConvert)
{
    struct Case {
        int mode;
        double setting;
        double factor;
    };
    // Mode 0 gives 1.38 * (1 + s / 5), with s rounded to one decimal: 0.25 counts as 0.3, so 1.38
    // * 1.06 = 1.4628. At -5 the product is 0, and 0.01 is returned.
    const Case cases[] = {
        {0, 1, 1.656},     {0, 0, 1.38},     {0, 5, 2.76},  {0, -4.9, 0.0276}, {0, -5, 0.01},
        {0, 0.25, 1.4628}, {0, -0.25, 1.2972},  {0, 0.15, 1.4076}, {0, 1.04, 1.656}, {0, -0.05, 1.3524},
        {1, 2, 0.4},       {2, 1.5, 1.5},    {-1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ", " << c.setting);
        EXPECT_EQ(TextTool::lineSpacingConvert(c.mode, c.setting), c.factor);
    }
}

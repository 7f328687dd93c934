/*
 * Checks which side of a text box has to change so that its text fits, and to what length.
 * Horizontal text is measured through a callback at the side it runs along; vertical text comes
 * with its block size already known. An empty result means the box stays as it is.
 */
#include "pages/edit/provider/ribbon/text/text_box_fit.h"

#include <gtest/gtest.h>

using TextBoxFit::Change;
using TextBoxFit::Side;

TEST(TextBoxFit, HorizontalTextMeasuresAtTheSideItRunsAlong)
{
    // A text 1000 dots long, 30 high per line, wrapped at the given width.
    double measuredAt = -1;
    const auto measure = [&](double maxWidth) {
        measuredAt = maxWidth;
        return QSizeF(std::min(1000.0, maxWidth), 30 * std::ceil(1000 / maxWidth));
    };
    struct Case {
        double width, height, rotation;
        double expectedMeasureWidth;
        std::optional<Change> change;
    };
    // First row: 1000 dots at width 500 make 2 lines, so the height becomes 60. At 90, 270 and
    // also 45 degrees the text runs along the height, and the width is the side that grows.
    const Case cases[] = {
        {500, 10, 0, 500, Change{Side::height, 60}},
        {500, 60, 0, 500, std::nullopt},
        {250, 60, 180, 250, Change{Side::height, 120}},
        {10, 500, 90, 500, Change{Side::width, 60}},
        {60, 500, 270, 500, std::nullopt},
        {10, 500, 45, 500, Change{Side::width, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        EXPECT_EQ(TextBoxFit::horizontal(measure, c.width, c.height, c.rotation), c.change);
        EXPECT_EQ(measuredAt, c.expectedMeasureWidth);
    }
}

TEST(TextBoxFit, VerticalTextSetsTheSideAcrossTheColumns)
{
    struct Case {
        double block, extra, width, height, rotation;
        bool force;
        std::optional<Change> change;
    };
    // The wanted side is block + extra. With force a change is returned even when the side already
    // has that length.
    const Case cases[] = {
        {40, 0.001, 10, 100, 0, true, Change{Side::width, 40.001}},
        {40, 0.001, 100, 10, 90, true, Change{Side::height, 40.001}},
        {40, 0, 40, 100, 0, false, std::nullopt},
        {40, 0, 40, 100, 0, true, Change{Side::width, 40}},
        {40, 0, 100, 40, 270, false, std::nullopt},
        {40, 0, 100, 30, 270, false, Change{Side::height, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBoxFit::vertical(c.block, c.extra, c.width, c.height, c.rotation, c.force), c.change);
}

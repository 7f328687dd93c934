/*
 * Drives the date and time element's view model: its format setters, its formatted text and the
 * frame that follows that text. The frame is a view model of its own, joined through
 * setLocationProvider, and a change of its width makes the height be fitted again.
 */
#include "pages/edit/provider/ribbon/time/edit_time_ribbon_view_model.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

TEST(EditTimeRibbonViewModel, FormatSettersKeepTheTwinsEqual)
{
    TimeRibbonModel m;
    // Built from local time, so the expected 14:07 holds in whatever zone the test runs.
    m.timestamp = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)).toSecsSinceEpoch();
    m.dateFormat = m.dateFormatType = 1;
    EditTimeRibbonViewModel h(m);
    h.updateDateFormat(7);
    h.updateTimeFormat(2);
    EXPECT_EQ(h.lastState().dateFormat, 7);
    EXPECT_EQ(h.lastState().dateFormatType, 7);
    EXPECT_EQ(h.lastState().timeFormat, 2);
    EXPECT_EQ(h.lastState().timeFormatType, 2);
    EXPECT_EQ(h.getFormatDateString(), "03-05 14:07");
    EXPECT_EQ(h.measuredText(), h.getFormatDateString());

    h.updateRealTime(true);
    EXPECT_EQ(h.getFormatDateString(), "03-05 14:07");
    h.updateTimestamp(m.timestamp + 60);
    EXPECT_EQ(h.getFormatDateString(), "03-05 14:08");
}

TEST(EditTimeRibbonViewModel, FrameFollowsTheFormattedText)
{
    FakeClock clock;
    TimeRibbonModel m;
    m.timestamp = 1709618829;
    m.dateFormat = 12;
    m.timeFormat = 4;
    m.fontSize = 4;
    auto h = std::make_shared<EditTimeRibbonViewModel>(m);
    EditRibbonLocationModel f;
    f.width = 400;
    f.height = 5;
    auto frame = std::make_shared<RibbonLocaltionViewModel>(f);
    h->setLocationProvider(frame);
    frame->updateW(90);
    EXPECT_DOUBLE_EQ(frame->getLastState().height, h->fitSize(90).height());
    // Shows that the text really wraps at 90; without this the equality above could hold for a
    // single line.
    EXPECT_GT(frame->getLastState().height, h->fitSize(400).height());
}

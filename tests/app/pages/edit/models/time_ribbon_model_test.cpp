/*
 * Checks how a time element reads its stored timestamp and builds the text it shows. The unit of
 * the timestamp is judged from its size alone, and the text joins a date part and a time part,
 * each picked by a format number.
 */
#include "pages/edit/models/ribbon/time_ribbon_model.h"

#include <gtest/gtest.h>

TEST(TimeRibbonModelTest, TimestampInSecondsOrMilliseconds)
{
    struct Case {
        qint64 timestamp;
        qint64 expectedMs;
    };
    const Case cases[] = {
        {1709647629, 1709647629000LL},       // ten digits: seconds
        {1709647629000LL, 1709647629000LL},  // thirteen digits: milliseconds
        {946684800, 946684800000LL},         // 2000-01-01, nine digits: still seconds
        {86400, 86400000},                   // 1970-01-02
        {0, 0},
        {-86400, -86400000},                 // before 1970
        {99999999999LL, 99999999999000LL},   // the last value read as seconds
        {100000000000LL, 100000000000LL},    // from 10^11 on: milliseconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timestamp);
        TimeRibbonModel m;
        m.timestamp = c.timestamp;
        EXPECT_EQ(TimeRibbonModelEX::getDateTime(m).toMSecsSinceEpoch(), c.expectedMs);
    }
}

TEST(TimeRibbonModelTest, ShownTextJoinsDateAndTimeWithASpace)
{
    TimeRibbonModel m;
    // Built from local time, so the expected texts hold in whatever time zone the test runs.
    m.timestamp = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)).toSecsSinceEpoch();
    struct Case {
        int date, time;
        const char* shown;
    };
    // Format 0 leaves its part empty but the space stays, so 0 and 0 show a single space. Time
    // format 3 shows minutes and seconds only: 14:07:09 becomes 07:09.
    const Case cases[] = {
        {1, 0, "05-03-2024 "}, {0, 1, " 14:07:09"}, {12, 4, "2024年03月05日 14时07分09秒"}, {0, 0, " "}, {9, 3, "2024-03-05 07:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        m.dateFormat = c.date;
        m.timeFormat = c.time;
        const auto shown = TimeRibbonModelEX::getShowText(m);
        ASSERT_TRUE(shown.ok());
        EXPECT_EQ(*shown, QString::fromUtf8(c.shown));
    }
    // The time format is still a valid one from the last case, so the error can only come from the
    // date.
    m.dateFormat = 13;
    EXPECT_EQ(TimeRibbonModelEX::getShowText(m).error().message, "Invalid value for DateFormatType: 13");
}

/*
 * Formats a timestamp with numbered date and time patterns and compares the text with fixed
 * strings. The result is the date part, one space and the time part; a part whose pattern is 0 or
 * unknown stays empty while the space remains. The expected strings hold only in the zone that
 * kFixedZone sets before the tests run.
 */
#include "pages/edit/provider/ribbon/time/date_time_text.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Local time is eight hours ahead of UTC for every test of this program.
const bool kFixedZone = [] {
    // POSIX zone strings count hours west of UTC as positive, so -8 means eight hours ahead.
    qputenv("TZ", "QVT-8");
    tzset();
    return true;
}();

// 2024-03-05 14:07:09 local.
constexpr qint64 kMoment = 1709618829;

TimeRibbonModel at(qint64 timestamp, int date, int time)
{
    TimeRibbonModel m;
    m.timestamp = timestamp;
    m.dateFormat = date;
    m.timeFormat = time;
    return m;
}

} // namespace

TEST(DateTimeText, EveryDatePattern)
{
    ASSERT_TRUE(kFixedZone);
    const char* expected[] = {"05-03-2024", "05/03/2024", "03-05-2024", "03/05", "2024/03", "2024/03/05",
                              "03-05", "2024-03", "2024-03-05", "03月05日", "2024年03月", "2024年03月05日"};
    // Patterns are numbered from 1 and the array from 0. Time pattern 0 adds nothing, which leaves
    // the trailing space.
    for (int value = 1; value <= 12; ++value)
        EXPECT_EQ(DateTimeText::getFormatDateString(at(kMoment, value, 0)), QString::fromUtf8(expected[value - 1]) + " ") << value;
}

TEST(DateTimeText, EveryTimePatternAndTheJoins)
{
    const char* expected[] = {"14:07:09", "14:07", "07:09", "14时07分09秒"};
    for (int value = 1; value <= 4; ++value)
        EXPECT_EQ(DateTimeText::getFormatDateString(at(kMoment, 0, value)), " " + QString::fromUtf8(expected[value - 1])) << value;
    EXPECT_EQ(DateTimeText::getFormatDateString(at(kMoment, 9, 1)), "2024-03-05 14:07:09");
    EXPECT_EQ(DateTimeText::getFormatDateString(at(kMoment, 12, 4)), QString::fromUtf8("2024年03月05日 14时07分09秒"));
    EXPECT_EQ(DateTimeText::getFormatDateString(at(kMoment, 0, 0)), " ");
}

TEST(DateTimeText, TimestampsInSecondsAndMilliseconds)
{
    struct Case {
        qint64 timestamp;
        const char* shown;
    };
    // The first two rows are one moment in seconds and in milliseconds, 1709618829 and
    // 1709618829000, and must read the same. Timestamp 0 shows 08:00 because of the eight-hour
    // offset.
    const Case cases[] = {
        {kMoment, "2024-03-05 14:07:09"},
        {kMoment * 1000, "2024-03-05 14:07:09"},
        // Nine digits are seconds too: a date picked in 2001 stays in 2001.
        {999999999, "2001-09-09 09:46:39"},
        // 2000-01-01 00:00 local, picked before 2001.
        {946656000, "2000-01-01 00:00:00"},
        {0, "1970-01-01 08:00:00"},
        {-86400, "1969-12-31 08:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeText::getFormatDateString(at(c.timestamp, 9, 1)), c.shown) << c.timestamp;
}

TEST(DateTimeText, BadStoredValuesShowWhatCanBeShown)
{
    // Unknown pattern values leave their part empty.
    EXPECT_EQ(DateTimeText::getFormatDateString(at(kMoment, 13, 1)), " 14:07:09");
    EXPECT_EQ(DateTimeText::getFormatDateString(at(kMoment, 9, -1)), "2024-03-05 ");
    // Moments beyond the calendar give an empty text instead of failing.
    for (qint64 ts : {DateTimeText::kMaxMomentMs + 1, -DateTimeText::kMaxMomentMs - 1, std::numeric_limits<qint64>::max(),
                      std::numeric_limits<qint64>::min()})
        EXPECT_EQ(DateTimeText::getFormatDateString(at(ts, 9, 1)), "") << ts;
    // The limit itself still counts as a valid moment; one millisecond more gives the empty text
    // above.
    EXPECT_FALSE(DateTimeText::getFormatDateString(at(DateTimeText::kMaxMomentMs, 9, 1)).isEmpty());
}

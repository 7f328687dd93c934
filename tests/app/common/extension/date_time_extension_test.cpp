/*
 * Checks the turning of a moment into whole seconds since the epoch and into text by a pattern.
 * The moments are fixed, so the results do not depend on when the tests run.
 */
#include "common/extension/date_time_extension.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(DateTimeExtension, TenDigitTimestampDropsFractions)
{
    const QDateTime moment = QDateTime::fromString(QStringLiteral("2024-01-01T00:00:00.999Z"), Qt::ISODateWithMs);
    ASSERT_TRUE(moment.isValid());
    // Seconds are rounded down, not towards zero: one millisecond before the epoch gives -1, where
    // plain integer division would give 0.
    EXPECT_EQ(DateTimeExtension::getCurrent10Timestamp(moment), 1704067200);
    EXPECT_EQ(DateTimeExtension::getCurrent10Timestamp(QDateTime::fromMSecsSinceEpoch(-1, QTimeZone::utc())), -1);
}

TEST(DateTimeExtension, PatternsInUse)
{
    // Latin digits whatever the user's language.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The moment is local time; the Z of the last pattern is copied as a letter and the hour stays
    // 9.
    const QDateTime moment(QDate(2024, 3, 7), QTime(9, 5, 4));
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-03-07 09:05:04"},
        {"yyyy-MM-dd", "2024-03-07"},
        {"HH:mm:ss", "09:05:04"},
        {"yyyy-MM-ddTHH:mm:ssZ", "2024-03-07T09:05:04Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(DateTimeExtension::format(moment, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text));
    }
}

/*
 * Turns a stored timestamp and two pattern numbers into one line of text: the range is checked
 * first, then the moment is built, then each pattern is applied to it by the same template.
 */
#include "pages/edit/provider/ribbon/time/date_time_text.h"

#include "common/log/llog.h"

namespace DateTimeText {

namespace {

bool momentInRange(qint64 timestamp)
{
    constexpr qint64 kMillisecondsFrom = 100'000'000'000;  // 10^11, as the document model reads it
    // Read as seconds, this magnitude stays below 10^14 ms, well inside the limit, so only
    // milliseconds need the check below; 10^11 itself already counts as milliseconds.
    if (timestamp > -kMillisecondsFrom && timestamp < kMillisecondsFrom)
        return true;
    return timestamp >= -kMaxMomentMs && timestamp <= kMaxMomentMs;
}

template <class E>
QString part(int value, const QDateTime& moment)
{
    // Zero leaves the part empty without a log line, unlike an unknown value.
    if (value == 0)
        return {};
    const auto member = RibbonEnum::fromValue<E>(value);
    if (!member) {
        llog().w(QStringLiteral("date-time element: %1; part left empty").arg(member.error().message));
        return {};
    }
    return RibbonEnum::parseTimeFormat(*member, moment);
}

} // namespace

QString getFormatDateString(const TimeRibbonModel& model)
{
    if (!momentInRange(model.timestamp)) {
        llog().w(QStringLiteral("date-time element: timestamp %1 is outside the calendar; text left empty").arg(model.timestamp));
        return {};
    }
    const QDateTime moment = TimeRibbonModelEX::getDateTime(model);
    if (!moment.isValid()) {
        llog().w(QStringLiteral("date-time element: timestamp %1 gives no date; text left empty").arg(model.timestamp));
        return {};
    }
    return part<DateFormatType>(model.dateFormat, moment) + QLatin1Char(' ') + part<TimeFormatType>(model.timeFormat, moment);
}

} // namespace DateTimeText

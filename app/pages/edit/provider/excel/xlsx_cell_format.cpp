#include "pages/edit/provider/excel/xlsx_cell_format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>

namespace XlsxCellFormat {

namespace {

constexpr qint64 kDayMs = 86'400'000;
constexpr double kLastSerial = 2'958'466.0;  // the day after 9999-12-31

} // namespace

Kind builtinKind(int id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return Kind::date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Kind::time;
    return Kind::number;
}

Kind codeKind(QStringView code)
{
    bool dateToken = false;
    bool timeToken = false;
    bool monthOrMinute = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u';')
            break;  // the first section decides
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
            continue;
        }
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
            continue;
        }
        if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QStringView inside = code.sliced(i + 1, (close < 0 ? code.size() : close) - i - 1);
            // [h], [mm], [ss]: elapsed time; anything else ([Red], [$-409]) is not a token.
            if (!inside.isEmpty() && (inside[0].toLower() == u'h' || inside[0].toLower() == u'm' ||
                                      inside[0].toLower() == u's'))
                timeToken = true;
            i = close < 0 ? code.size() : close;
            continue;
        }
        if (c == u'y' || c == u'd')
            dateToken = true;
        else if (c == u'h' || c == u's')
            timeToken = true;
        else if (c == u'm')
            monthOrMinute = true;
    }
    if (dateToken)
        return Kind::date;
    if (timeToken)
        return Kind::time;
    return monthOrMinute ? Kind::date : Kind::number;
}

int zeroPadDigits(QStringView code)
{
    if (code.isEmpty())
        return 0;
    for (const QChar c : code)
        if (c != u'0')
            return 0;
    return int(code.size());
}

std::optional<QString> zeroPadText(double value, int digits)
{
    const double whole = std::round(value);  // halves away from zero, as the sheet shows them
    if (!std::isfinite(whole) || std::fabs(whole) >= 1e15)
        return std::nullopt;
    const QString text = QString::number(qint64(std::fabs(whole))).rightJustified(digits, u'0');
    return whole < 0 ? u'-' + text : text;
}

std::optional<QString> dateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= kLastSerial)
        return std::nullopt;
    qint64 days = qint64(std::floor(serial));
    qint64 ms = std::llround((serial - double(days)) * double(kDayMs));
    if (ms >= kDayMs) {
        ++days;
        ms -= kDayMs;
    }
    // Day 1 is 1900-01-01; from day 61 on the count includes the workbook format's 1900-02-29.
    const QDate base = date1904 ? QDate(1904, 1, 1) : days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    const QDate day = base.addDays(days);
    return day.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
           QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("HH:mm:ss.zzz")) + u'Z';
}

std::optional<QString> timeText(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) >= kLastSerial)
        return std::nullopt;
    const double fraction = serial - std::floor(serial);
    const qint64 seconds = std::llround(fraction * 86400.0) % 86400;
    return QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QString> isoDateText(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (!trimmed.contains(u'-')) {
        const QTime time = QTime::fromString(trimmed, Qt::ISODateWithMs);
        if (!time.isValid())
            return std::nullopt;
        return time.toString(QStringLiteral("HH:mm:ss"));
    }
    QDateTime moment;
    if (const QDate day = QDate::fromString(trimmed, Qt::ISODate); day.isValid() && trimmed.size() == 10) {
        moment = QDateTime(day, QTime(0, 0), Qt::UTC);
    } else {
        moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        if (!moment.isValid())
            return std::nullopt;
        // Without an offset the text is taken as UTC, not as this computer's time.
        if (moment.timeSpec() == Qt::LocalTime)
            moment = QDateTime(moment.date(), moment.time(), Qt::UTC);
    }
    const QDateTime utc = moment.toUTC();
    return utc.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' + utc.time().toString(QStringLiteral("HH:mm:ss.zzz")) +
           u'Z';
}

} // namespace XlsxCellFormat

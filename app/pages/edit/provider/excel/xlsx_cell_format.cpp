/*
 * Turns a spreadsheet number and its number format into the text a sheet shows. One group of
 * functions sorts format ids and codes into shapes (date, time of day, fixed decimals, zero
 * padding, elapsed time); the other applies such a shape to a value. They share no state, and the
 * text functions answer with an empty optional when they cannot show a value, so a caller can fall
 * back to the plain number. Dates come out in one ISO form in UTC, whether they start as day
 * serials or as ISO text.
 */
#include "pages/edit/provider/excel/xlsx_cell_format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <vector>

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
    // A date token outranks a time token, so "yyyy-mm-dd hh:mm" is a date. The letter m can be a
    // month or a minute and decides only when neither was seen: "h:mm" is a time, "mmm" a date.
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
        // These three take the next character as a literal, a width or a fill, so a letter there
        // is no token.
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
    // Checked before the cast to qint64, which is undefined for NaN and for values out of its
    // range.
    if (!std::isfinite(whole) || std::fabs(whole) >= 1e15)
        return std::nullopt;
    const QString text = QString::number(qint64(std::fabs(whole))).rightJustified(digits, u'0');
    // The sign is not counted as a digit: -5 in 3 digits gives -005.
    return whole < 0 ? u'-' + text : text;
}

std::optional<FixedDecimals> fixedDecimals(QStringView code)
{
    // Read once from left to right; any character left over at the end rules the code out.
    // "#,##0.00" gives wholeDigits 1, decimals 2 and grouped.
    FixedDecimals shape;
    shape.wholeDigits = 0;
    qsizetype i = 0;
    bool digit = false;
    for (; i < code.size() && (code[i] == u'0' || code[i] == u'#' || code[i] == u','); ++i) {
        digit = digit || code[i] != u',';
        shape.grouped = shape.grouped || code[i] == u',';
        shape.wholeDigits += code[i] == u'0' ? 1 : 0;
    }
    if (!digit || code.sliced(0, i).endsWith(u','))
        return std::nullopt;  // a trailing comma scales by thousands
    if (i < code.size() && code[i] == u'.') {
        for (++i; i < code.size() && code[i] == u'0'; ++i)
            ++shape.decimals;
    }
    if (i < code.size() && code[i] == u'%') {
        shape.percent = true;
        ++i;
    }
    if (i != code.size() || (shape.decimals == 0 && !shape.percent))
        return std::nullopt;  // whole numbers keep their own rule
    return shape;
}

std::optional<QString> fixedText(double value, const FixedDecimals& shape)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    // The 15 significant digits a sheet keeps, as decimal digits, so that 1.005 shows 1.01.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(1) + scientific.mid(2, e - 2);
    // The number of digits before the point: 1 for 1.005, whose digits are 100500000000000. A
    // percent sign moves the point two places instead of multiplying, which could add a binary
    // error.
    qsizetype whole = scientific.mid(e + 1).toInt() + 1 + (shape.percent ? 2 : 0);
    // A small value has its point left of the first digit: 0.005 gives -2, so two zeros go in
    // front and the point stands before them.
    if (whole < 0) {
        digits.prepend(QString(-whole, u'0'));
        whole = 0;
    }
    const qsizetype keep = whole + shape.decimals;
    const bool up = keep < digits.size() && digits[keep] >= u'5';
    digits = digits.left(keep).leftJustified(keep, u'0');
    // Adds one in the last kept place and carries through nines: 9.995 in "0.00" keeps 999, which
    // turns into 1000 with a second whole digit, so 10.00.
    for (qsizetype i = keep - 1; up; --i) {
        if (i < 0) {
            digits.prepend(u'1');
            ++whole;
            break;
        }
        const bool carry = digits[i] == u'9';
        digits[i] = carry ? u'0' : QChar(digits[i].unicode() + 1);
        if (!carry)
            break;
    }
    QString wholeText = digits.left(whole);
    // Leading zeros go first and the code's own minimum is put back after: 0.5 shows 0.50 in
    // "0.00" but .50 in "#.00".
    while (!wholeText.isEmpty() && wholeText[0] == u'0')
        wholeText.remove(0, 1);
    wholeText = wholeText.rightJustified(shape.wholeDigits, u'0');
    if (shape.grouped)
        for (qsizetype at = wholeText.size() - 3; at > 0; at -= 3)
            wholeText.insert(at, u',');
    // Judged on the rounded digits, so -0.001 in "0.00" shows 0.00 without a sign.
    const bool negative = value < 0 && std::any_of(digits.cbegin(), digits.cend(), [](QChar d) { return d != u'0'; });
    QString text = negative ? QStringLiteral("-") : QString();
    text += wholeText;
    if (shape.decimals > 0)
        text += u'.' + digits.mid(whole);
    if (shape.percent)
        text += u'%';
    return text;
}

namespace {

// One part of a duration code: a unit with its least number of digits, or literal text.
struct DurationPart {
    char unit = 0;  // 'h', 'm', 's'; 0 for text
    // Written in brackets: the amount runs on past 24 or 60.
    bool elapsed = false;
    int width = 1;
    QString text;
};

// Splits the first section into units and literal text. None when some part does not fit a
// duration, and also when no unit stands in brackets, so "h:mm" stays a time of day.
std::optional<std::vector<DurationPart>> durationParts(QStringView code)
{
    std::vector<DurationPart> parts;
    bool elapsed = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u';')
            break;  // the first section decides
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0)
                return std::nullopt;
            parts.push_back({0, false, 0, code.sliced(i + 1, close - i - 1).toString()});
            i = close;
        } else if (c == u'\\' && i + 1 < code.size()) {
            parts.push_back({0, false, 0, QString(code[++i])});
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            const QStringView inside = close < 0 ? QStringView() : code.sliced(i + 1, close - i - 1);
            const QChar unit = inside.isEmpty() ? QChar() : inside[0].toLower();
            if (unit != u'h' && unit != u'm' && unit != u's')
                return std::nullopt;
            // A bracket must repeat one letter: [hh] is a unit, [Magenta] is not.
            for (const QChar other : inside)
                if (other.toLower() != unit)
                    return std::nullopt;
            parts.push_back({char(unit.unicode()), true, int(inside.size()), {}});
            elapsed = true;
            i = close;
        } else if (c == u'h' || c == u'm' || c == u's') {
            qsizetype end = i + 1;
            while (end < code.size() && code[end].toLower() == c)
                ++end;
            parts.push_back({char(c.unicode()), false, int(end - i), {}});
            i = end - 1;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'*' || c == u'.') {
            return std::nullopt;  // dates, AM/PM, fractions of a second, padding
        } else {
            parts.push_back({0, false, 0, QString(code[i])});
        }
    }
    if (!elapsed)
        return std::nullopt;
    return parts;
}

} // namespace

bool isDuration(QStringView code)
{
    return durationParts(code).has_value();
}

std::optional<QString> durationText(double serial, QStringView code)
{
    const std::optional<std::vector<DurationPart>> parts = durationParts(code);
    if (!parts || !std::isfinite(serial) || std::fabs(serial) >= kLastSerial)
        return std::nullopt;
    qint64 step = 3600;  // the smallest unit shown, in seconds
    qint64 largest = 1;
    for (const DurationPart& part : *parts) {
        const qint64 size = part.unit == 'h' ? 3600 : part.unit == 'm' ? 60 : part.unit == 's' ? 1 : 0;
        if (size > 0)
            step = std::min(step, size);
        if (part.elapsed)
            largest = size;
    }
    // Rounded once, before the split into units, so that the parts agree: 1.1041666 in "[HH]:MM"
    // is 1589.999904 minutes, rounded to 1590, or 95400 seconds.
    const qint64 seconds = std::llround(std::fabs(serial) * 86400.0 / double(step)) * step;
    QString text = serial < 0 && seconds > 0 ? QStringLiteral("-") : QString();
    for (const DurationPart& part : *parts) {
        if (part.unit == 0) {
            text += part.text;
            continue;
        }
        const qint64 size = part.unit == 'h' ? 3600 : part.unit == 'm' ? 60 : 1;
        qint64 amount = seconds / size;
        // Units smaller than the bracketed one wrap: 95400 seconds give 26 hours, and 1590 minutes
        // leave 30.
        if (size < largest)
            amount %= size == 3600 ? 24 : 60;
        text += QString::number(amount).rightJustified(part.elapsed ? part.width : std::min(part.width, 2), u'0');
    }
    return text;
}

std::optional<QString> dateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= kLastSerial)
        return std::nullopt;
    qint64 days = qint64(std::floor(serial));
    qint64 ms = std::llround((serial - double(days)) * double(kDayMs));
    // The rounding can reach a full day, which QTime would wrap to midnight of the same date; the
    // carry moves the date on.
    if (ms >= kDayMs) {
        ++days;
        ms -= kDayMs;
    }
    // The office programs count every day from 1899-12-30 and know no 1900-02-29, so day 2 is
    // 1900-01-01 as they show it.
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QDate day = base.addDays(days);
    return day.toString(QStringLiteral("yyyy-MM-dd")) + u'T' +
           QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("HH:mm:ss.zzz")) + u'Z';
}

std::optional<QString> timeText(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) >= kLastSerial)
        return std::nullopt;
    // floor makes this work below zero too: -0.25 gives 0.75, shown as 18:00:00. The remainder
    // below turns a fraction rounded up to 24 hours into 00:00:00.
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
    // The length check sends a text with a time of day to the parse below, so that its time is
    // kept.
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
    // An offset can change the date: 2024-01-02T01:00:00+02:00 becomes 2024-01-01T23:00:00.000Z.
    const QDateTime utc = moment.toUTC();
    return utc.date().toString(QStringLiteral("yyyy-MM-dd")) + u'T' + utc.time().toString(QStringLiteral("HH:mm:ss.zzz")) +
           u'Z';
}

} // namespace XlsxCellFormat

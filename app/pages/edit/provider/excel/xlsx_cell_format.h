#pragma once
// What a workbook's number format makes of a number (a plain number, a date, a time of day) and
// the texts of date and time serials.
#include <QString>
#include <QStringView>

#include <optional>

namespace XlsxCellFormat {

enum class Kind { number, date, time };

// The kind of a built-in number format id.
Kind builtinKind(int numFmtId);
// The kind of a format code such as "yyyy-mm-dd", "h:mm:ss" or "0.00".
Kind codeKind(QStringView code);

// n for a format code made only of n zeros ("0000000000000", how a number cell keeps a code's
// leading zeros), else 0.
int zeroPadDigits(QStringView code);
// The text such a format shows: the number rounded to a whole one, in at least `digits` digits
// with zeros in front (12345678905 in 13 gives 0012345678905); none past the 15 digits a sheet
// keeps exact.
std::optional<QString> zeroPadText(double value, int digits);

// How a format of fixed decimals shows a number: "0.00", "#,##0.00", "0%", "0.0%" (one section,
// digits, an optional group separator, a point with zeros, an optional percent sign).
struct FixedDecimals {
    int wholeDigits = 1;  // the zeros before the point: at least this many whole digits
    int decimals = 0;
    bool grouped = false;
    bool percent = false;
    bool operator==(const FixedDecimals&) const = default;
};
// The shape of such a code; none for any other code (zeros only, text, colours, sections).
std::optional<FixedDecimals> fixedDecimals(QStringView code);
// The text the sheet shows: 15 significant digits rounded halves away from zero at the shown
// places, a comma between groups of three, times 100 with a percent sign (0.075 in "0.0%" gives
// 7.5%); none past the 15 digits a sheet keeps exact.
std::optional<QString> fixedText(double value, const FixedDecimals& shape);

// Whether a code shows elapsed time ("[h]:mm:ss", "[HH]:MM", "[mm]:ss").
bool isDuration(QStringView code);
// The text such a code shows: 1.1041666 in "[HH]:MM" gives 26:30, rounded to its smallest unit;
// none for a code with parts a duration cannot show (dates, AM/PM, fractions of a second).
std::optional<QString> durationText(double serial, QStringView code);

// A day serial as ISO 8601 in UTC with milliseconds (2024-01-02T00:00:00.000Z); none outside
// the years the workbook format can hold. Day 0 is 1899-12-30 for every serial, as the office
// programs count (day 2 is 1900-01-01, no 1900-02-29).
std::optional<QString> dateText(double serial, bool date1904);
// The time of day of a serial as HH:mm:ss; none for a serial that is not a finite number.
std::optional<QString> timeText(double serial);
// The value of a date cell (ISO 8601 text: a date, a date and time with or without fractions
// and offset; no offset is UTC) in the form of dateText; a time of day alone as timeText does.
// None when the text is no such date.
std::optional<QString> isoDateText(QStringView text);

} // namespace XlsxCellFormat

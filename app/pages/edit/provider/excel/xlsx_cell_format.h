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

// A day serial as ISO 8601 in UTC with milliseconds (2024-01-02T00:00:00.000Z); none outside
// the years the workbook format can hold.
std::optional<QString> dateText(double serial, bool date1904);
// The time of day of a serial as HH:mm:ss; none for a serial that is not a finite number.
std::optional<QString> timeText(double serial);
// The value of a date cell (ISO 8601 text: a date, a date and time with or without fractions
// and offset; no offset is UTC) in the form of dateText; a time of day alone as timeText does.
// None when the text is no such date.
std::optional<QString> isoDateText(QStringView text);

} // namespace XlsxCellFormat

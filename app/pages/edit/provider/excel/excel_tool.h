#pragma once
// Spreadsheet helpers: the column letters of a column index.
#include <QString>

#include <optional>

namespace ExcelTool {

// "A" for 0, "Z" for 25, "AA" for 26; none for a negative index ("Index cannot be negative").
std::optional<QString> columnIndexToLetter(qint64 index);

} // namespace ExcelTool

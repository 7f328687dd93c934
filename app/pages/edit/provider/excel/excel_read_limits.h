#pragma once
// The bounds every spreadsheet read stays within, whatever the file claims about itself.
#include <QtGlobal>

namespace ExcelReadLimits {

// A sheet keeps its column-name row and 2,000 data rows.
inline constexpr qsizetype kMaxRows = 2001;
// Files reached through a label may exceed the chooser's 300 KB; anything past this is refused.
inline constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
// Unpacked size of one workbook part (shared strings, styles, the read part of a sheet).
inline constexpr qint64 kMaxPartBytes = 64 * 1024 * 1024;
// Cells of one file after rows are padded to the used columns; keeps a stray far-right cell
// from turning 2,001 rows into tens of millions of cells.
inline constexpr qsizetype kMaxCells = 1'000'000;

} // namespace ExcelReadLimits

#pragma once
// The bounds every spreadsheet read stays within, whatever the file claims about itself.
#include <QtGlobal>

namespace ExcelReadLimits {

// A sheet keeps its column-name row and 2,000 data rows.
inline constexpr qsizetype kMaxRows = 2001;
// A sheet brings its first 1,024 columns: each bound column is an element of its own on one
// label, and no label holds a thousand; the old workbook format stopped at 256. Past this the
// binding step would build a list entry per column for nothing a label can use.
inline constexpr qsizetype kMaxColumns = 1024;
// Files reached through a label may exceed the chooser's 300 KB; anything past this is refused.
inline constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
// Unpacked size of one workbook part (shared strings, styles, the read part of a sheet).
inline constexpr qint64 kMaxPartBytes = 64 * 1024 * 1024;
// Unpacked size of all the parts of one workbook together, so many sheets sharing one large
// part cannot multiply it.
inline constexpr qint64 kMaxUnpackedBytes = 128 * 1024 * 1024;
// Sheets of one workbook.
inline constexpr qsizetype kMaxSheets = 1000;
// Tags of one XML part: each becomes a node of some 60 bytes, so a part of empty elements
// would otherwise cost many times its size.
inline constexpr qsizetype kMaxXmlTags = 5'000'000;
// Cells one file may give: the cells present in the rows read, and the empty ones that fill
// the rows; a sheet whose rows spanned to its widest column would pass this is kept with each
// row only as long as its own cells.
inline constexpr qsizetype kMaxCells = 1'000'000;

} // namespace ExcelReadLimits

#pragma once
// Spreadsheet helpers: telling xlsx, xls and CSV files apart by their first bytes, reading xlsx
// and CSV files into a label's data source, finding the local copy of a data source's file, and
// converting between column numbers and column letters.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "tool/file/file_info_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ExcelTool {

// "A" for 0, "Z" for 25, "AA" for 26; none for a negative index ("Index cannot be negative").
std::optional<QString> columnIndexToLetter(qint64 index);
// The inverse: 0 for "A", 701 for "ZZ". None for text that columnIndexToLetter does not write
// (empty, anything but A to Z, or too long for a 64-bit index); a label holding such letters
// is treated as not bound.
std::optional<qint64> columnLetterToIndex(const QString& letters);

// Whether the file starts with the bytes of a zip archive (xlsx) or of a compound file (xls);
// none when the file cannot be opened.
std::optional<bool> isXLSXFileType(const QString& path);
std::optional<bool> isXLSFileType(const QString& path);

// Reads an xlsx workbook, or anything else as CSV text, into a data source. Never fails: a file
// that cannot be read gives the model with `err` set and no sheets.
ExcelRibbonModel openExcel(const QString& path);

// The data source of rows already read (sheet name, rows of cell texts), as openExcel builds it.
ExcelSheetModel sheetModel(const QString& name, const QList<QStringList>& rows);
// The file's base name with every "<md5>-" removed, so a downloaded copy shows its plain name.
QString displayFileName(const QString& path, const QString& md5);

// The first listed file with the given MD5, else the first whose base name, once a leading
// "<32 hex digits>-" of a downloaded copy is removed, is exactly fileName; "" when none.
QString getExcelFilePath(const QList<FileInfoModel>& files, const QString& fileName, const QString& md5);
// The same over the ExcelFiles folder, then the ExcelNetFiles folder.
QString getExcelFilePath(const QString& fileName, const QString& md5);

} // namespace ExcelTool

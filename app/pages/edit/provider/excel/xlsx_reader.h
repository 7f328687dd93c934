#pragma once
// Reads the sheets of an xlsx workbook held in memory into rows of cell texts.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace XlsxReader {

struct Sheet {
    QString name;
    // Each row spans the sheet's used columns, "" for an empty cell; when rows × used columns
    // would pass ExcelReadLimits::kMaxCells, rows after the first end at their own last cell.
    QList<QStringList> rows;
    // Cells with text past ExcelReadLimits::kMaxColumns were dropped.
    bool columnsCut = false;
};

struct Result {
    QList<Sheet> sheets;  // every sheet, in workbook order, empty ones included
    QString error;        // not empty when the workbook could not be read; sheets are then empty
};

// Reads at most maxRows rows of each sheet; the rest of a sheet is neither unpacked nor parsed.
// Workbooks past the limits of ExcelReadLimits (sheets, unpacked bytes, XML tags, cells) are
// refused with an error; cells past its column limit are dropped and the sheet marked.
Result read(QByteArray bytes, qsizetype maxRows);

} // namespace XlsxReader

#pragma once
// Reads the sheets of an xlsx workbook held in memory into rows of cell texts.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace XlsxReader {

struct Sheet {
    QString name;
    QList<QStringList> rows;  // each row spans the sheet's used columns; "" for an empty cell
};

struct Result {
    QList<Sheet> sheets;  // every sheet, in workbook order, empty ones included
    QString error;        // not empty when the workbook could not be read; sheets are then empty
};

// Reads at most maxRows rows of each sheet; the rest of a sheet is neither unpacked nor parsed.
Result read(QByteArray bytes, qsizetype maxRows);

} // namespace XlsxReader

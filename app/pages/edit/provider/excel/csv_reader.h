#pragma once
// Reads CSV text into rows of cell texts by this program's rules: "," separates, a row ends at a
// line feed only (a carriage return stays in the last field), a field that starts with a quote
// runs to the closing quote, and a field not ending with its closing quote that reads as a
// number is normalised (0012 gives 12, 1e3 gives 1000.0).
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace CsvReader {

struct Result {
    QList<QStringList> rows;
    QString error;  // not empty when the text could not be read; rows are then empty
};

// At most maxRows rows are parsed; the rest of the text is not looked at. A leading UTF-8 byte
// order mark is dropped. Text that is not valid UTF-8 is an error.
Result parse(QByteArrayView bytes, qsizetype maxRows);

} // namespace CsvReader

#pragma once
// Reads CSV text into rows of cell texts: "," separates, a row ends at a line feed or a CRLF, a
// field that starts with a quote runs to the closing quote, and every field keeps the text it
// holds (office programs write text cells such as 0012345678905 unquoted).
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace CsvReader {

struct Result {
    QList<QStringList> rows;
    QString error;  // not empty when the text could not be read; rows are then empty
    bool columnsCut = false;  // a row held text past ExcelReadLimits::kMaxColumns, dropped
};

// At most maxRows rows are parsed; the rest of the text is not looked at. A leading UTF-8 byte
// order mark is dropped. Text that is not valid UTF-8 is an error.
Result parse(QByteArrayView bytes, qsizetype maxRows);

} // namespace CsvReader

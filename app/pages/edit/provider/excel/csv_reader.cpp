#include "pages/edit/provider/excel/csv_reader.h"

#include "pages/edit/provider/excel/excel_read_limits.h"

#include <QStringDecoder>

namespace CsvReader {

namespace {

// Where the first maxRows rows end in the bytes. The characters that shape rows are ASCII, so
// this needs no decoding, and text past the last needed row is never decoded.
qsizetype rowsEnd(QByteArrayView bytes, qsizetype maxRows)
{
    qsizetype rows = 0;
    bool fieldStart = true;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < bytes.size() && bytes[i + 1] == '"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == ',') {
            fieldStart = true;
        } else if (c == '\n') {
            fieldStart = true;
            if (++rows == maxRows)
                return i + 1;
        } else {
            fieldStart = false;
        }
    }
    return bytes.size();
}

} // namespace

Result parse(QByteArrayView bytes, qsizetype maxRows)
{
    Result result;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    bytes = bytes.first(rowsEnd(bytes, maxRows));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        result.error = QStringLiteral("the text is not valid UTF-8");
        return result;
    }

    QStringList row;
    QString field;
    qsizetype cells = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool rowStarted = false;  // anything read since the last line end
    // A field past the column limit is read over and dropped; losing text there is said.
    const auto finishField = [&] {
        if (row.size() < ExcelReadLimits::kMaxColumns)
            row.append(field);
        else if (!field.isEmpty())
            result.columnsCut = true;
        field.clear();
    };
    while (i < n && result.rows.size() < maxRows) {
        rowStarted = true;
        if (text[i] == u'"') {
            // Quoted part: runs to the closing quote; "" is one quote.
            ++i;
            while (i < n) {
                const qsizetype quote = text.indexOf(u'"', i);
                const qsizetype stop = quote < 0 ? n : quote;
                field.append(QStringView(text).sliced(i, stop - i));
                i = stop;
                if (i == n)
                    break;
                if (i + 1 < n && text[i + 1] == u'"') {
                    field.append(u'"');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
        }
        // The unquoted part (or what follows a closing quote) runs to "," or the line end; the
        // carriage return of a CRLF line end is part of the line end, not of the field.
        const qsizetype start = i;
        while (i < n && text[i] != u',' && text[i] != u'\n')
            ++i;
        const qsizetype stop = i < n && text[i] == u'\n' && i > start && text[i - 1] == u'\r' ? i - 1 : i;
        field.append(QStringView(text).sliced(start, stop - start));
        finishField();
        if (++cells > ExcelReadLimits::kMaxCells) {
            result.rows.clear();
            result.error = QStringLiteral("too many cells");
            return result;
        }
        if (i < n && text[i] == u',') {
            ++i;
            if (i == n)  // a trailing separator leaves one empty last field
                finishField();
            continue;
        }
        // Line end or end of text: the row is complete.
        result.rows.append(std::move(row));
        row = QStringList();
        rowStarted = false;
        if (i < n)
            ++i;
    }
    if (rowStarted && !row.isEmpty() && result.rows.size() < maxRows)
        result.rows.append(std::move(row));
    return result;
}

} // namespace CsvReader

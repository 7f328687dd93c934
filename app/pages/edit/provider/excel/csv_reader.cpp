#include "pages/edit/provider/excel/csv_reader.h"

#include "pages/edit/provider/excel/excel_read_limits.h"
#include "pages/edit/provider/excel/number_text.h"

#include <QStringDecoder>

namespace CsvReader {

namespace {

// A field's text and whether its last character was the closing quote.
void finishField(QStringList& row, QString& field, bool endsWithClosingQuote)
{
    if (!endsWithClosingQuote) {
        if (std::optional<QString> number = NumberText::csvNumber(field)) {
            row.append(std::move(*number));
            field.clear();
            return;
        }
    }
    row.append(field);
    field.clear();
}

} // namespace

Result parse(QByteArrayView bytes, qsizetype maxRows)
{
    Result result;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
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
    bool rowStarted = false;  // anything read since the last line feed
    while (i < n && result.rows.size() < maxRows) {
        rowStarted = true;
        bool closedByQuote = false;
        if (text[i] == u'"') {
            // Quoted part: runs to the closing quote; "" is one quote.
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closedByQuote = true;
                    break;
                }
                field.append(text[i++]);
            }
        }
        // The unquoted part (or what follows a closing quote) runs to "," or a line feed.
        const qsizetype start = i;
        while (i < n && text[i] != u',' && text[i] != u'\n')
            ++i;
        if (i > start) {
            field.append(QStringView(text).sliced(start, i - start));
            closedByQuote = false;
        }
        finishField(row, field, closedByQuote);
        if (++cells > ExcelReadLimits::kMaxCells) {
            result.rows.clear();
            result.error = QStringLiteral("too many cells");
            return result;
        }
        if (i < n && text[i] == u',') {
            ++i;
            if (i == n)  // a trailing separator leaves one empty last field
                finishField(row, field, false);
            continue;
        }
        // Line feed or end of text: the row is complete.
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

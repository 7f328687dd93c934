/*
 * Feeds byte texts straight to CsvReader::parse and compares the rows, the error text and the
 * cut-columns flag it returns; the last test checks how NumberText writes doubles. Nothing is read
 * from disk. The parse calls pass a row limit of 2001, so the short texts stay far below it and
 * one test runs into it.
 */
#include "pages/edit/provider/excel/csv_reader.h"
#include "pages/edit/provider/excel/excel_read_limits.h"
#include "pages/edit/provider/excel/number_text.h"

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

using Rows = QList<QStringList>;

TEST(CsvReader, Rows)
{
    struct Case {
        const char* name;
        QByteArray text;
        Rows rows;
    };
    // A line feed ends a row rather than separating two, so a final one adds no empty row, whereas
    // a comma opens another field even when nothing follows it. The NUL case passes its length of
    // 4 because a plain literal would stop at the NUL byte.
    const Case cases[] = {
        {"header, plain and quoted digits", "id,name\n0012,\"0012\"\n", {{"id", "name"}, {"0012", "0012"}}},
        {"CRLF ends a row like LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"digits before CRLF", "x,0012\r\n", {{"x", "0012"}}},
        {"a quoted field before CRLF", "\"0012\"\r\n", {{"0012"}}},
        {"an empty CRLF line inside", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"a CRLF inside quotes is text", "\"a\r\nb\",c\r\n", {{"a\r\nb", "c"}}},
        {"a carriage return inside a field stays", "a\rb,c\n", {{"a\rb", "c"}}},
        {"CR-only line ends make one row", "a\rb\r", {{"a\rb\r"}}},
        {"empty line inside gives one empty field", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"final line without line feed", "a\nb", {{"a"}, {"b"}}},
        {"quoted comma, line feed and doubled quote", "\"a,b\nc\"\"d\",x\n", {{"a,b\nc\"d", "x"}}},
        {"quote inside an unquoted field", "ab\"c,d\n", {{"ab\"c", "d"}}},
        {"text after a closing quote", "\"12\"ab\n", {{"12ab"}}},
        {"unterminated quote runs to the end", "\"abc,d\n", {{"abc,d\n"}}},
        {"trailing separator", "a,\n", {{"a", ""}}},
        {"trailing separator at end of text", "a,", {{"a", ""}}},
        {"byte order mark dropped", "\xEF\xBB\xBFid,name\n", {{"id", "name"}}},
        {"NUL bytes kept", QByteArray("a\0b\n", 4), {{QString(QChar(u'a')) + QChar(u'\0') + QChar(u'b')}}},
        {"text of fewer than four bytes", "ab", {{"ab"}}},
        {"multi-byte text", "名前,é\n", {{QString::fromUtf8("名前"), QString::fromUtf8("é")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReader::Result result = CsvReader::parse(c.text, 2001);
        EXPECT_TRUE(result.error.isEmpty());
        EXPECT_EQ(result.rows, c.rows);
    }
}

TEST(CsvReader, FieldsKeepTheirText)
{
    // Office programs write text cells unquoted: codes with leading zeros, long digit strings and
    // numbers as the sheet shows them all stay as written.
    const char* const fields[] = {
        "0012345678905", "89014103211118510720", "00000001", "1.00", "0.0000001", "1.23456789012346E+018",
        "0012", "-7", "+5", " 42 ", "1.50", "1e3", "0x1F", "9223372036854775808", "NaN", "12abc",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        // Both line ends are tried because a carriage return left on the last field would change
        // it, for example to 0012 followed by a return.
        for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n")}) {
            const CsvReader::Result result = CsvReader::parse(QByteArray(field) + end, 2001);
            // Stops the test here when the count is wrong, since the next line indexes the first
            // row.
            ASSERT_EQ(result.rows.size(), 1);
            EXPECT_EQ(result.rows[0], QStringList{QString::fromLatin1(field)});
        }
    }
}

TEST(CsvReader, RowsBringAtMostTheColumnLimit)
{
    const qsizetype limit = ExcelReadLimits::kMaxColumns;
    // Joins count copies of the text with commas: three of "x" give x,x,x, while five empty ones
    // give just four commas.
    const auto fields = [](qsizetype count, const QByteArray& text) {
        QByteArrayList list;
        for (qsizetype i = 0; i < count; ++i)
            list.append(text);
        return list.join(',');
    };
    struct Case {
        const char* name;
        QByteArray text;
        qsizetype firstRowCells;
        bool cut;
    };
    // The flag reports lost text, not lost fields. In the third case the four commas after the
    // last x open four empty fields past the limit, and nothing is reported. The second row "1"
    // shows that parsing finds the next row after dropping fields, also when a dropped field holds
    // a quoted comma.
    const Case cases[] = {
        {"at the limit", fields(limit, "x") + "\n1\n", limit, false},
        {"one past it", fields(limit + 1, "x") + "\n1\n", limit, true},
        {"only empty fields past it", fields(limit, "x") + fields(5, "") + "\n1\n", limit, false},
        {"quoted text past it", fields(limit, "x") + ",\"a,b\"\n1\n", limit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvReader::Result result = CsvReader::parse(c.text, 2001);
        EXPECT_TRUE(result.error.isEmpty());
        ASSERT_EQ(result.rows.size(), 2);
        EXPECT_EQ(result.rows[0].size(), c.firstRowCells);
        EXPECT_EQ(result.rows[1], QStringList{QStringLiteral("1")});
        EXPECT_EQ(result.columnsCut, c.cut);
    }
}

TEST(CsvReader, InvalidUtf8IsAnError)
{
    // The byte FC cannot occur in UTF-8. The valid first line is not returned either: an error
    // comes with no rows at all.
    const CsvReader::Result result = CsvReader::parse("name\nM\xFCller\n", 2001);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.rows.isEmpty());
}

TEST(CsvReader, StopsAtTheRowLimit)
{
    QByteArray text;
    for (int i = 0; i < 5000; ++i)
        text += QByteArray::number(i) + ",x\n";
    const CsvReader::Result result = CsvReader::parse(text, 2001);
    ASSERT_EQ(result.rows.size(), 2001);
    // The rows are numbered from 0, so 2001 kept rows end with number 2000.
    EXPECT_EQ(result.rows.back(), (QStringList{"2000", "x"}));
}

TEST(CsvReader, EmptyTextHasNoRows)
{
    EXPECT_TRUE(CsvReader::parse("", 2001).rows.isEmpty());
    // A text of nothing but the byte order mark counts as empty, not as one row with an empty
    // field.
    EXPECT_TRUE(CsvReader::parse("\xEF\xBB\xBF", 2001).rows.isEmpty());
}

TEST(NumberText, ShortestDouble)
{
    // Whole values keep a ".0", negative zero keeps its sign, and 1e20 is written out in full
    // while 1.5e300 keeps its exponent.
    const std::pair<double, const char*> cases[] = {
        {3.0, "3.0"}, {2.5, "2.5"}, {0.1, "0.1"}, {-0.0, "-0.0"}, {1e20, "100000000000000000000.0"},
        {0.000001, "0.000001"}, {1.5e300, "1.5e+300"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText::shortestDouble(value), QString::fromLatin1(text)) << text;
    // NaN and infinity have no text, so callers must handle an empty optional.
    EXPECT_EQ(NumberText::shortestDouble(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(NumberText::shortestDouble(std::numeric_limits<double>::infinity()), std::nullopt);
}

} // namespace

#include "pages/edit/provider/excel/csv_reader.h"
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
    const Case cases[] = {
        {"header and quoted number", "id,name\n0012,\"0012\"\n", {{"id", "name"}, {"12", "0012"}}},
        {"carriage return stays in the last text field", "a,b\r\nc,d\r\n", {{"a", "b\r"}, {"c", "d\r"}}},
        {"a number before CRLF still converts", "x,0012\r\n", {{"x", "12"}}},
        {"a quoted number before CRLF converts", "\"0012\"\r\n", {{"12"}}},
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

TEST(CsvReader, NumberFields)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0012", "12"},
        {"-7", "-7"},
        {"+5", "5"},
        {" 42 ", "42"},
        {"1.50", "1.5"},
        {"1e3", "1000.0"},
        {"2.5", "2.5"},
        {".5", "0.5"},
        {"0x1F", "31"},
        {"0x7FFFFFFFFFFFFFFF", "9223372036854775807"},
        {"-0x8000000000000000", "-9223372036854775808"},
        {"9223372036854775807", "9223372036854775807"},
        {"9223372036854775808", "9223372036854776000.0"},
        {"12345678901234567890", "12345678901234567000.0"},
        {"1e21", "1.0e+21"},
        {"1e-7", "1.0e-7"},
        {"1e-400", "0.0"},
        // Not numbers: kept as written.
        {"0x", "0x"},
        {"0x1G", "0x1G"},
        {"0x10000000000000000", "0x10000000000000000"},
        {"1e400", "1e400"},
        {"NaN", "NaN"},
        {"Infinity", "Infinity"},
        {"1e", "1e"},
        {"1.2.3", "1.2.3"},
        {"-", "-"},
        {"12abc", "12abc"},
    };
    for (const auto& [field, expected] : cases) {
        SCOPED_TRACE(field);
        const CsvReader::Result result = CsvReader::parse(QByteArray(field) + "\n", 2001);
        ASSERT_EQ(result.rows.size(), 1);
        EXPECT_EQ(result.rows[0], QStringList{QString::fromLatin1(expected)});
    }
}

TEST(CsvReader, InvalidUtf8IsAnError)
{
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
    EXPECT_EQ(result.rows.back(), (QStringList{"2000", "x"}));
}

TEST(CsvReader, EmptyTextHasNoRows)
{
    EXPECT_TRUE(CsvReader::parse("", 2001).rows.isEmpty());
    EXPECT_TRUE(CsvReader::parse("\xEF\xBB\xBF", 2001).rows.isEmpty());
}

TEST(NumberText, ShortestDouble)
{
    const std::pair<double, const char*> cases[] = {
        {3.0, "3.0"}, {2.5, "2.5"}, {0.1, "0.1"}, {-0.0, "-0.0"}, {1e20, "100000000000000000000.0"},
        {0.000001, "0.000001"}, {1.5e300, "1.5e+300"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText::shortestDouble(value), QString::fromLatin1(text)) << text;
    EXPECT_EQ(NumberText::shortestDouble(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(NumberText::shortestDouble(std::numeric_limits<double>::infinity()), std::nullopt);
}

} // namespace

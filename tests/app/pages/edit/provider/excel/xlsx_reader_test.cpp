/*
 * Tests reading whole spreadsheets the way the program does it: a file is written to a temporary
 * folder, opened with ExcelTool::openExcel, and the returned model is compared with the expected
 * texts. Most workbooks come from a Book that XlsxFixture turns into parts and packs; some tests
 * alter the parts in between or write raw bytes instead. The cases cover cell texts and number
 * formats, the shape of rows and sheets, damaged input, and the limits on size, rows, columns and
 * cells. Input that can't be read shows up as err in the model together with an empty sheet list.
 */
#include "pages/edit/provider/excel/excel_read_limits.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "xlsx_fixture.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

using XlsxFixture::Book;
using XlsxFixture::Sheet;

// Reduces a sheet to its texts for comparison. A cell without a value gets a marker, so an empty
// string in an expected list means that the cell exists and holds an empty text.
QList<QStringList> values(const ExcelSheetModel& sheet)
{
    QList<QStringList> rows;
    for (const ExcelSheetCellModel& row : sheet.cells) {
        QStringList cells;
        for (const ExcelCellModel& cell : row.rowDataList)
            cells.append(cell.value.value_or(QStringLiteral("<absent>")));
        rows.append(cells);
    }
    return rows;
}

// Googletest creates a new fixture object for each test, so the folder is fresh every time and
// equal file names in different tests don't meet.
class XlsxReading : public ::testing::Test {
protected:
    QString write(const char* name, const XlsxFixture::Parts& parts)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(XlsxFixture::write(path, parts));
        return path;
    }
    // The file is closed, and its buffer flushed, when it goes out of scope on return, before the
    // caller opens the path.
    QString writeBytes(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

// Covers one cell of each kind. Rich text joins its runs and skips the phonetic part, a formula
// gives its stored result, and a plain number keeps its spelling, such as 3.0. The first row has
// only three cells and is filled up to the six columns in use.
TEST_F(XlsxReading, CellTexts)
{
    Book book;
    book.sharedStrings = {"name", " padded "};
    // Styles: 0 general, 1 date (14), 2 time (21), 3 custom date-time, 4 custom text-like code.
    book.styleFormats = {0, 14, 21, 164, 165};
    // The second code has the letters d, a and y only inside quotes, so it must not be taken for a
    // date: 7 stays 7.
    book.customFormats = {{164, "yyyy-mm-dd hh:mm"}, {165, "0.00\" days\""}};
    book.sheets = {{"Data",
                    R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
                    R"(<c r="C1" t="inlineStr"><is><r><t>rich </t></r><r><rPr/><t>text</t></r><rPh><t>x</t></rPh></is></c></row>)"
                    R"(<row r="2"><c r="A2"><v>42</v></c><c r="B2"><v>2.5</v></c><c r="C2"><v>3.0</v></c>)"
                    R"(<c r="D2" t="b"><v>1</v></c><c r="E2" t="b"><v>0</v></c><c r="F2" t="str"><f>A1</f><v>name</v></c></row>)"
                    R"(<row r="3"><c r="A3" s="1"><v>45293</v></c><c r="B3" s="2"><v>0.5</v></c>)"
                    R"(<c r="C3" s="3"><v>45293.75</v></c><c r="D3" s="4"><v>7</v></c><c r="E3" s="1"><v>-5</v></c>)"
                    R"(<c r="F3" t="e"><v>#DIV/0!</v></c></row>)"}};
    const ExcelRibbonModel model = ExcelTool::openExcel(write("cells.xlsx", XlsxFixture::parts(book)));
    ASSERT_FALSE(model.err);
    ASSERT_EQ(model.sheetModelList.size(), 1);
    EXPECT_EQ(model.sheetName, QStringLiteral("Data"));
    const QList<QStringList> expected = {
        {"name", " padded ", "rich text", "", "", ""},
        {"42", "2.5", "3.0", "true", "false", "name"},
        {"2024-01-02T00:00:00.000Z", "12:00:00", "2024-01-02T18:00:00.000Z", "7", "-5", "#DIV/0!"},
    };
    EXPECT_EQ(values(model.sheetModelList[0]), expected);
    // This is cell F3. Row and column are counted from zero, so the indexes are 2 and 5.
    const ExcelCellModel& cell = model.sheetModelList[0].cells[2].rowDataList[5];
    EXPECT_EQ(cell.rowIndex, 2);
    EXPECT_EQ(cell.columnIndex, 5);
    EXPECT_EQ(cell.columnIndexLetter, QStringLiteral("F"));
}

// Day 0 is 1899-12-30 in the default system and 1904-01-01 in the other, 1462 days apart: 45293
// and 43831 are therefore the same day. The fraction is the time of day, and 0.99999999 of a day
// ends 0.864 ms before midnight, which must not spill into the next date.
TEST_F(XlsxReading, DateSystems)
{
    const struct {
        bool date1904;
        const char* serial;
        const char* text;
    } cases[] = {
        // Counted as the office programs count: day 2 is 1900-01-01 and there is no 1900-02-29.
        {false, "1", "1899-12-31T00:00:00.000Z"},
        {false, "2", "1900-01-01T00:00:00.000Z"},
        {false, "59", "1900-02-27T00:00:00.000Z"},
        {false, "60", "1900-02-28T00:00:00.000Z"},
        {false, "61", "1900-03-01T00:00:00.000Z"},
        {false, "45293.5", "2024-01-02T12:00:00.000Z"},
        {false, "45293.99999999", "2024-01-02T23:59:59.999Z"},
        {true, "0", "1904-01-01T00:00:00.000Z"},
        {true, "43831", "2024-01-02T00:00:00.000Z"},
        {false, "1e300", "1.0e+300"},  // no such date: the number stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        Book book;
        book.date1904 = c.date1904;
        // Style 0 is the plain one, and the cell selects style 1, the format under test. The other
        // format tests are built the same way.
        book.styleFormats = {0, 22};
        book.sheets = {{"S", std::string("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>") + c.serial + "</v></c></row>"}};
        const ExcelRibbonModel model = ExcelTool::openExcel(write("dates.xlsx", XlsxFixture::parts(book)));
        ASSERT_FALSE(model.err);
        EXPECT_EQ(values(model.sheetModelList[0]), (QList<QStringList>{{QString::fromLatin1(c.text)}}));
    }
}

TEST_F(XlsxReading, FormatsOfOnlyZerosShowTheirDigits)
{
    // numFmtId 164 carries the code; 1 is the built-in "0".
    const struct {
        int numFmtId;
        const char* code;
        const char* value;
        const char* text;
    } cases[] = {
        {164, "0000000000000", "12345678905", "0012345678905"},
        {164, "0000000000000", "4006381333931", "4006381333931"},
        {164, "00000000", "1", "00000001"},
        {164, "000", "12345", "12345"},  // at least that many digits
        {164, "000", "7.5", "008"},
        {164, "000", "-5", "-005"},
        {1, "", "3.7", "4"},
        {164, "0000", "1e20", "100000000000000000000.0"},  // past what a sheet keeps exact
        // Other formats keep the number's own text.
        {164, "#0000", "12", "12"},
        {164, "0000;-0000", "5", "5"},
        {164, "General", "0012", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.value);
        Book book;
        book.styleFormats = {0, c.numFmtId};
        // Id 1 gets no entry in the styles part, so the reader has to know that format by itself.
        if (c.numFmtId == 164)
            book.customFormats = {{164, c.code}};
        book.sheets = {{"S", std::string("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>") + c.value + "</v></c></row>"}};
        const ExcelRibbonModel model = ExcelTool::openExcel(write("zeros.xlsx", XlsxFixture::parts(book)));
        ASSERT_FALSE(model.err);
        EXPECT_EQ(values(model.sheetModelList[0]), (QList<QStringList>{{QString::fromLatin1(c.text)}}));
    }
}

// Rounding has to work on the decimal digits, because the double nearest to 1.005 lies slightly
// below it and would give 1.00. A value that rounds to zero loses its minus sign. Percent
// multiplies before it rounds: 0.125 is 12.5 and shows as 13%. Bracketed hours don't restart at
// midnight: 1.10416666666667 days are 26.5 hours, so 26:30, while plain hh:mm drops the day and
// gives 02:30:00.
TEST_F(XlsxReading, NumbersShowAsTheirFormatShowsThem)
{
    // numFmtId 164 carries the code; the others are built in.
    const struct {
        int numFmtId;
        const char* code;
        const char* value;
        const char* text;
    } cases[] = {
        // Fixed decimals keep them, rounded halves away from zero on the digits the sheet keeps.
        {164, "0.00", "1", "1.00"},
        {164, "0.00", "1.5", "1.50"},
        {164, "0.00", "3.14159265358979", "3.14"},
        {164, "0.00", "1.005", "1.01"},
        {164, "0.00", "-0.001", "0.00"},
        {164, "0.00", "-5", "-5.00"},
        {164, "0.00", "9.999", "10.00"},
        {164, "0.00", "123456789.12", "123456789.12"},
        {164, "#.00", "0.5", ".50"},
        {164, "#,##0.00", "1234567.5", "1,234,567.50"},
        {164, "#,##0.00", "999.999", "1,000.00"},
        {2, "", "2.5", "2.50"},
        {4, "", "1234.5", "1,234.50"},
        // Percent formats as the sheet shows them.
        {164, "0.0%", "0.075", "7.5%"},
        {164, "0.0%", "0.0005", "0.1%"},
        {164, "0.0%", "-0.25", "-25.0%"},
        {9, "", "0.125", "13%"},
        {10, "", "1", "100.00%"},
        // Durations count their hours past a day.
        {164, "[HH]:MM", "1.10416666666667", "26:30"},
        {164, "[h]:mm:ss", "1.5", "36:00:00"},
        {164, "[mm]:ss", "0.0625", "90:00"},
        {164, "[h]\\h mm\\m", "0.5", "12h 00m"},
        {164, "[HH]:MM", "-1.10416666666667", "-26:30"},
        {164, "[HH]:MM", "0.00069", "00:01"},  // 59.6 s: rounded to the minute shown
        {46, "", "2.25", "54:00:00"},
        // Other formats stay as they were.
        {164, "#,##0", "1234", "1234"},
        {164, "0.00\" kg\"", "2", "2"},
        {164, "0.00;[Red]-0.00", "2", "2"},
        {164, "#,##0.00\\ [$€-407]", "1234.5", "1234.5"},
        {164, "0.00E+00", "1234.5", "1234.5"},
        {164, "hh:mm", "1.10416666666667", "02:30:00"},
        {164, "[$-409]h:mm AM/PM", "0.5", "12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numFmtId << " " << c.code << " " << c.value);
        Book book;
        book.styleFormats = {0, c.numFmtId};
        if (c.numFmtId == 164)
            book.customFormats = {{164, c.code}};
        book.sheets = {{"S", std::string("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>") + c.value + "</v></c></row>"}};
        const ExcelRibbonModel model = ExcelTool::openExcel(write("shown.xlsx", XlsxFixture::parts(book)));
        ASSERT_FALSE(model.err);
        // The format codes include a euro sign, so this table is read as UTF-8.
        EXPECT_EQ(values(model.sheetModelList[0]), (QList<QStringList>{{QString::fromUtf8(c.text)}}));
    }
}

// Columns past the limit are dropped without an error, and columnsCut reports it only if a dropped
// cell held something. A cell that carries just a style is no loss.
TEST_F(XlsxReading, SheetsBringAtMostTheColumnLimit)
{
    const qint64 limit = ExcelReadLimits::kMaxColumns;
    // The inner text must also finish the opening tag, which lets a case add attributes before the
    // closing bracket.
    const auto cell = [](qint64 column, const char* inner) {
        return "<c r=\"" + ExcelTool::columnIndexToLetter(column)->toStdString() + "1\"" + inner + "</c>";
    };
    const struct {
        const char* name;
        std::string pastLimit;  // the cell in the first column past the limit
        bool cut;
    } cases[] = {
        {"a number past it", cell(limit, "><v>1</v>"), true},
        {"an empty cell past it", cell(limit, " s=\"0\">"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Book book;
        // The row holds the first column, the last one allowed and the first one past the limit.
        // The value 9 at the end of the result proves that the cut falls exactly between the last
        // two.
        book.sheets = {{"S", "<row r=\"1\">" + cell(0, "><v>0</v>") + cell(limit - 1, "><v>9</v>") + c.pastLimit + "</row>"}};
        const ExcelRibbonModel model = ExcelTool::openExcel(write("wide.xlsx", XlsxFixture::parts(book)));
        ASSERT_FALSE(model.err);
        ASSERT_EQ(model.sheetModelList[0].cells[0].rowDataList.size(), limit);
        EXPECT_EQ(model.sheetModelList[0].cells[0].rowDataList.back().value, QStringLiteral("9"));
        EXPECT_EQ(model.columnsCut, c.cut);
    }
}

// The width comes from the furthest cell with a value, here C3, so each row gets three cells. Row
// 2 is absent from the XML but still appears as a blank row, which keeps row numbers true. Row 4
// has only a styled cell without a value and is left off the end.
TEST_F(XlsxReading, RowsSpanTheUsedColumns)
{
    Book book;
    book.sheets = {{"S", R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1" s="0"/></row>)"
                         R"(<row r="3"><c r="C3"><v>3</v></c></row><row r="4"><c r="A4" s="0"/></row>)"}};
    const ExcelRibbonModel model = ExcelTool::openExcel(write("span.xlsx", XlsxFixture::parts(book)));
    ASSERT_FALSE(model.err);
    EXPECT_EQ(values(model.sheetModelList[0]), (QList<QStringList>{{"1", "", ""}, {"", "", ""}, {"", "", "3"}}));
    // Cell B1 has no value, yet it must carry its position like the others.
    const ExcelCellModel& second = model.sheetModelList[0].cells[0].rowDataList[1];
    EXPECT_EQ(second.columnIndex, 1);
    EXPECT_EQ(second.columnIndexLetter, QStringLiteral("B"));
    EXPECT_EQ(model.sheetModelList[0].cells[2].index, 2);
}

// Zeta stands before Alpha so that sorting by name would fail. The model's own sheet name is that
// of the first sheet kept, not of the empty one in front.
TEST_F(XlsxReading, SheetsInWorkbookOrderAndEmptyOnesDropped)
{
    Book book;
    book.sheets = {{"Empty", ""}, {"Zeta", XlsxFixture::numberRow(1, {"1"})}, {"Alpha", XlsxFixture::numberRow(1, {"2"})}};
    const ExcelRibbonModel model = ExcelTool::openExcel(write("order.xlsx", XlsxFixture::parts(book)));
    ASSERT_FALSE(model.err);
    ASSERT_EQ(model.sheetModelList.size(), 2);
    EXPECT_EQ(model.sheetModelList[0].name, QStringLiteral("Zeta"));
    EXPECT_EQ(model.sheetModelList[1].name, QStringLiteral("Alpha"));
    EXPECT_EQ(model.sheetName, QStringLiteral("Zeta"));
}

// Rows without any value count as empty too. Although opening fails, the path, the name and the 32
// hex digits of the MD5 are still filled in.
TEST_F(XlsxReading, WorkbookOfEmptySheetsIsAnError)
{
    Book book;
    book.sheets = {{"A", ""}, {"B", R"(<row r="1"/><row r="2"><c r="A2" s="0"/></row>)"}};
    const QString path = write("empty.xlsx", XlsxFixture::parts(book));
    const ExcelRibbonModel model = ExcelTool::openExcel(path);
    EXPECT_TRUE(model.err);
    EXPECT_EQ(model.sheetName, QString());
    EXPECT_TRUE(model.sheetModelList.isEmpty());
    EXPECT_EQ(model.filePath, path);
    EXPECT_EQ(model.fileName, QStringLiteral("empty.xlsx"));
    EXPECT_EQ(model.md5.size(), 32);
}

TEST_F(XlsxReading, KeepsTheFirst2001Rows)
{
    for (const int rows : {5000, 200000}) {
        SCOPED_TRACE(rows);
        std::string data;
        // Column A holds the row's zero-based index, so the last row kept must show 2000, the same
        // as its index. The larger sheet has to open without an error as well.
        for (int r = 1; r <= rows; ++r)
            data += XlsxFixture::numberRow(r, {std::to_string(r - 1), "7"});
        Book book;
        book.sheets = {{"Big", data}};
        const ExcelRibbonModel model = ExcelTool::openExcel(write("big.xlsx", XlsxFixture::parts(book)));
        ASSERT_FALSE(model.err);
        const ExcelSheetModel& sheet = model.sheetModelList[0];
        ASSERT_EQ(sheet.cells.size(), 2001);
        EXPECT_EQ(sheet.cells.back().index, 2000);
        EXPECT_EQ(sheet.cells.back().rowDataList[0].value, QStringLiteral("2000"));
    }
}

// Each case takes the same good workbook and breaks one thing in it, so the error can be traced to
// that change.
TEST_F(XlsxReading, MalformedWorkbooksGiveErr)
{
    Book good;
    good.sheets = {{"S", XlsxFixture::numberRow(1, {"1"})}};
    const XlsxFixture::Parts parts = XlsxFixture::parts(good);
    // Leaves out the named part while the workbook and its relationships go on referring to it.
    auto without = [&](const std::string& name) {
        XlsxFixture::Parts out;
        for (const auto& part : parts)
            if (part.first != name)
                out.push_back(part);
        return out;
    };
    // Works on a copy, so the good parts stay intact for the cases after it.
    auto replaced = [&](const std::string& name, const std::string& content) {
        XlsxFixture::Parts out = parts;
        for (auto& part : out)
            if (part.first == name)
                part.second = content;
        return out;
    };
    QFile goodFile(write("good.xlsx", parts));
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    // Half of these bytes make the truncated case. A zip file keeps its directory at the end, so
    // the cut removes it.
    const QByteArray goodBytes = goodFile.readAll();

    // XFD is column 24 * 676 + 6 * 26 + 4 = 16384, the last one a sheet can have, so XFE is the
    // first invalid one. Unlike a column that is merely past the reading limit, it fails the whole
    // workbook. The longer reference wouldn't even fit in a qint64. The last file has only the zip
    // mark, which is enough to keep it from being read as CSV.
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"no workbook", write("c1.xlsx", without("xl/workbook.xml"))},
        {"no sheet part", write("c2.xlsx", without("xl/worksheets/sheet1.xml"))},
        {"bad workbook XML", write("c3.xlsx", replaced("xl/workbook.xml", "<workbook><sheets>"))},
        {"bad sheet XML", write("c4.xlsx", replaced("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row></c>"))},
        {"huge column reference",
         write("c5.xlsx", replaced("xl/worksheets/sheet1.xml",
                                   "<worksheet><sheetData><row r=\"1\"><c r=\"AAAAAAAAAAAAAAAAAAAAAAAAA1\"><v>1</v></c>"
                                   "</row></sheetData></worksheet>"))},
        {"column past XFD",
         write("c6.xlsx", replaced("xl/worksheets/sheet1.xml",
                                   "<worksheet><sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>"))},
        {"truncated archive", writeBytes("c7.xlsx", goodBytes.left(goodBytes.size() / 2))},
        {"zip header only", writeBytes("c8.csv", QByteArray("PK\x03\x04", 4))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExcelRibbonModel model = ExcelTool::openExcel(c.path);
        EXPECT_TRUE(model.err);
        EXPECT_TRUE(model.sheetModelList.isEmpty());
    }
}

// A bad cell costs only itself. With one shared string, the indexes 7 and -1 point outside the
// list and the long one exceeds 64 bits, so these cells read empty. A style that doesn't exist
// leaves the number as it is.
TEST_F(XlsxReading, DamagedCellsReadEmpty)
{
    Book book;
    book.sharedStrings = {"only"};
    book.sheets = {{"S", R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>7</v></c>)"
                         R"(<c r="C1" t="s"><v>-1</v></c><c r="D1" t="s"><v>99999999999999999999</v></c>)"
                         R"(<c r="E1" s="99"><v>5</v></c></row>)"}};
    const ExcelRibbonModel model = ExcelTool::openExcel(write("damaged.xlsx", XlsxFixture::parts(book)));
    ASSERT_FALSE(model.err);
    EXPECT_EQ(values(model.sheetModelList[0]), (QList<QStringList>{{"only", "", "", "", "5"}}));
}

TEST_F(XlsxReading, StrayFarCellKeepsTheSheetReadable)
{
    // 1,500 rows of 3 columns with one stray cell in column AAA: spanning every row to AAA
    // would pass the cell limit, so the rows keep their own span and the header spans all.
    std::string data;
    for (int r = 1; r <= 1500; ++r) {
        data += XlsxFixture::numberRow(r, {std::to_string(r), "2", "3"});
        // The closing row tag is 6 characters long, so the stray cell lands inside row 700, after
        // its three normal cells.
        if (r == 700)
            data.insert(data.size() - 6, R"(<c r="AAA700"><v>9</v></c>)");
    }
    Book book;
    book.sheets = {{"S", data}};
    const QString path = write("stray.xlsx", XlsxFixture::parts(book));
    // The file is small, so its size on disk plays no part in the result.
    EXPECT_LT(QFileInfo(path).size(), 64 * 1024);
    const ExcelRibbonModel model = ExcelTool::openExcel(path);
    ASSERT_FALSE(model.err);
    const ExcelSheetModel& sheet = model.sheetModelList[0];
    ASSERT_EQ(sheet.cells.size(), 1500);
    // AAA is index 702, so a full span is 703 cells. For 1,500 rows that would be 1,054,500 cells;
    // with only the header and row 700 that wide it is 2 * 703 + 1498 * 3 = 5,900.
    EXPECT_EQ(sheet.cells[0].rowDataList.size(), 703);
    EXPECT_EQ(sheet.cells[1].rowDataList.size(), 3);
    ASSERT_EQ(sheet.cells[699].rowDataList.size(), 703);
    const ExcelCellModel& stray = sheet.cells[699].rowDataList[702];
    EXPECT_EQ(stray.value, QStringLiteral("9"));
    EXPECT_EQ(stray.columnIndexLetter, QStringLiteral("AAA"));
    EXPECT_EQ(ExcelRibbonModelEX::getExcelRowModel(model, 702, std::nullopt, 0).columnIndexLetter, QStringLiteral("AAA"));

    // A sheet that still fits spans its used columns in every row.
    Book small;
    // Two rows of 703 cells are only 1,406, so here the first row is filled up to AAA although it
    // has a single value.
    small.sheets = {{"S", XlsxFixture::numberRow(1, {"1"}) + R"(<row r="2"><c r="AAA2"><v>9</v></c></row>)"}};
    const ExcelRibbonModel spanned = ExcelTool::openExcel(write("spanned.xlsx", XlsxFixture::parts(small)));
    ASSERT_FALSE(spanned.err);
    EXPECT_EQ(spanned.sheetModelList[0].cells[0].rowDataList.size(), 703);
    EXPECT_EQ(spanned.sheetModelList[0].cells[1].rowDataList.size(), 703);
}

// Keeping each row to its own span doesn't help here, because every row is itself 16,384 cells
// wide: 2,001 of them make 32,784,384. The workbook is refused as a whole instead of being cut.
TEST_F(XlsxReading, RowsThatEachReachFarRightAreRefused)
{
    // 2,001 rows that each end in column XFD would be 32 million cells, however sparse.
    std::string data;
    for (int r = 1; r <= 2001; ++r)
        data += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
    Book book;
    book.sheets = {{"S", data}};
    const ExcelRibbonModel model = ExcelTool::openExcel(write("wide.xlsx", XlsxFixture::parts(book)));
    EXPECT_TRUE(model.err);
}

// A time with an offset is converted to UTC, so 15:45:30 at +02:00 gives 13:45:30. A date alone
// gets midnight, a time alone stays a time, and text that is no date is passed through unchanged.
TEST_F(XlsxReading, DateCellsReadInTheDateForm)
{
    const struct {
        const char* stored;
        const char* text;
    } cases[] = {
        {"2024-01-02T13:45:30", "2024-01-02T13:45:30.000Z"},
        {"2024-01-02T13:45:30.25Z", "2024-01-02T13:45:30.250Z"},
        {"2024-01-02T15:45:30+02:00", "2024-01-02T13:45:30.000Z"},
        {"2024-01-02", "2024-01-02T00:00:00.000Z"},
        {"13:45:30", "13:45:30"},
        {"not a date", "not a date"},
    };
    std::string data = "<row r=\"1\">";
    QStringList expected;
    for (const auto& c : cases) {
        // The cells have no reference, so the reader must place them one after the other from
        // column A.
        data += std::string("<c t=\"d\"><v>") + c.stored + "</v></c>";
        expected.append(QString::fromLatin1(c.text));
    }
    Book book;
    book.sheets = {{"S", data + "</row>"}};
    const ExcelRibbonModel model = ExcelTool::openExcel(write("d.xlsx", XlsxFixture::parts(book)));
    ASSERT_FALSE(model.err);
    EXPECT_EQ(values(model.sheetModelList[0]), (QList<QStringList>{expected}));
}

TEST_F(XlsxReading, ManySheetsOnOneLargePartAreRefused)
{
    // 200 sheets all naming one part of 8 MB: each alone is well within the part limit,
    // together they would unpack 1.6 GB (a part of 63 MB took half a minute of CPU).
    std::string data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c>";
    data.append(8 * 1024 * 1024, ' ');
    data += "</row>";
    Book book;
    book.sheets.push_back({"S1", data});
    for (int i = 2; i <= 200; ++i)
        book.sheets.push_back({"S" + std::to_string(i), ""});
    // The parts of sheets 2 to 200 are left out, and their relationships are pointed at the first
    // sheet's part. The workbook still lists 200 sheets, but the archive holds the 8 MB only once.
    XlsxFixture::Parts parts;
    for (auto& part : XlsxFixture::parts(book)) {
        if (part.first.rfind("xl/worksheets/", 0) == 0 && part.first != "xl/worksheets/sheet1.xml")
            continue;
        if (part.first == "xl/_rels/workbook.xml.rels")
            for (int i = 2; i <= 200; ++i) {
                // The number is followed by the extension, so the search for sheet2 can't hit
                // sheet20. Each search starts from the beginning, because a replacement may
                // shorten the text.
                const std::string from = "worksheets/sheet" + std::to_string(i) + ".xml\"";
                part.second.replace(part.second.find(from), from.size(), "worksheets/sheet1.xml\"");
            }
        parts.push_back(part);
    }
    const QString path = write("shared.xlsx", parts);
    EXPECT_LT(QFileInfo(path).size(), 1024 * 1024);
    QElapsedTimer timer;
    timer.start();
    const ExcelRibbonModel model = ExcelTool::openExcel(path);
    EXPECT_TRUE(model.err);
    // An error alone isn't enough: the time shows that the reader gives up early and doesn't
    // unpack the same part again for every sheet.
    EXPECT_LT(timer.elapsed(), 5'000);
}

TEST_F(XlsxReading, PartOfEmptyElementsIsRefusedBeforeParsing)
{
    // Every empty element takes some 60 bytes as a parsed node: past the tag limit the part is
    // refused unparsed (64 MB of them peaked at a gigabyte).
    std::string data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c>";
    const int elements = int(ExcelReadLimits::kMaxXmlTags) + 1000;
    // Each element takes 4 bytes, and the spare 8 leave room for the closing row tag of 6.
    data.reserve(data.size() + 4 * size_t(elements) + 8);
    for (int i = 0; i < elements; ++i)
        data += "<a/>";
    data += "</row>";
    Book book;
    book.sheets = {{"S", data}};
    const QString path = write("elements.xlsx", XlsxFixture::parts(book));
    // Repeated elements compress very well, so a check of the packed size wouldn't notice this
    // file.
    EXPECT_LT(QFileInfo(path).size(), 1024 * 1024);
    EXPECT_TRUE(ExcelTool::openExcel(path).err);
}

// The limit has to apply to the unpacked data, since the packed file looks harmless by size. The
// sheet is otherwise well formed, so the blanks are the only reason to refuse it.
TEST_F(XlsxReading, UnpackedSizeIsCapped)
{
    // 80 MB of blanks inside one sheet packs into well under a megabyte.
    std::string data = "<row r=\"1\"><c r=\"A1\"><v>1</v></c>";
    data.append(80 * 1024 * 1024, ' ');
    data += "</row>";
    Book book;
    book.sheets = {{"S", data}};
    const QString path = write("bomb.xlsx", XlsxFixture::parts(book));
    EXPECT_LT(QFileInfo(path).size(), 1024 * 1024);
    EXPECT_TRUE(ExcelTool::openExcel(path).err);
}

// Text in a file named xlsx is read as CSV, and a workbook named csv as a workbook. CSV has no
// sheet names, so its single sheet is called Sheet1. Its values are texts, so 0012 keeps its zeros
// whether quoted or not.
TEST_F(XlsxReading, FileKindDecidesNotTheExtension)
{
    const ExcelRibbonModel csv = ExcelTool::openExcel(writeBytes("text.xlsx", "id,name\n0012,\"0012\"\n"));
    ASSERT_FALSE(csv.err);
    EXPECT_EQ(csv.sheetName, QStringLiteral("Sheet1"));
    EXPECT_EQ(values(csv.sheetModelList[0]), (QList<QStringList>{{"id", "name"}, {"0012", "0012"}}));

    Book book;
    book.sheets = {{"S", XlsxFixture::numberRow(1, {"1"})}};
    const ExcelRibbonModel xlsx = ExcelTool::openExcel(write("book.csv", XlsxFixture::parts(book)));
    ASSERT_FALSE(xlsx.err);
    EXPECT_EQ(xlsx.sheetName, QStringLiteral("S"));
}

// The byte FC can't occur in UTF-8, so that file is refused instead of being read with a guessed
// encoding. In each case the model still says which path was asked for.
TEST_F(XlsxReading, UnreadableInputsGiveErr)
{
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"empty file", writeBytes("empty.csv", "")},
        {"invalid UTF-8", writeBytes("latin1.csv", "name\nM\xFCller\n")},
        {"missing file", m_dir.filePath("missing.csv")},
        {"a folder", m_dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExcelRibbonModel model = ExcelTool::openExcel(c.path);
        EXPECT_TRUE(model.err);
        EXPECT_EQ(model.sheetName, QString());
        EXPECT_EQ(model.filePath, c.path);
    }
}

// One byte over the limit is already too much. The digest must be there all the same, so it can't
// depend on the content having been accepted.
TEST_F(XlsxReading, FilesPastTheSizeLimitAreRefusedButStillNamedByTheirDigest)
{
    // Sparse files: the sizes cost no disk.
    for (const qint64 size : {ExcelReadLimits::kMaxFileBytes + 1, ExcelReadLimits::kMaxFileBytes + 4096}) {
        SCOPED_TRACE(size);
        const QString path = m_dir.filePath(QStringLiteral("big%1.csv").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the new file sets its length without writing any content.
        ASSERT_TRUE(file.resize(size));
        file.close();
        const ExcelRibbonModel model = ExcelTool::openExcel(path);
        EXPECT_TRUE(model.err);
        EXPECT_TRUE(model.sheetModelList.isEmpty());
        EXPECT_EQ(model.md5.size(), 32);
    }
}

// The name starts with the MD5 of the file's own bytes, the same digest that the model reports, so
// the prefix is recognised and dropped from the shown name.
TEST_F(XlsxReading, CopyStoredUnderItsMd5ShowsThePlainName)
{
    const QByteArray text = "a,b\n";
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
    const QString name = md5 + QStringLiteral("-orders.csv");
    const ExcelRibbonModel model = ExcelTool::openExcel(writeBytes(name.toUtf8().constData(), text));
    EXPECT_EQ(model.fileName, QStringLiteral("orders.csv"));
    EXPECT_EQ(model.md5, md5);
}

} // namespace

/*
 * Checks how an Excel source finds its sheet, rows and cells, and which of its fields are stored.
 * The helpers build sheets in which each cell's text is its own row and column, so an expected
 * value such as "2:1" shows exactly which cell was picked. The look-up tests vary the chosen rows,
 * the column and the header flag; the last test covers the JSON forms.
 */
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <gtest/gtest.h>

namespace {

// Column letters have no zero digit, hence the n - 1 in each step. Column 25 gives Z; column 26
// starts at n = 27, which yields A, then n = 1, which yields another A, so AA.
QString letters(int column)
{
    QString text;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        text.prepend(QChar('A' + (n - 1) % 26));
    return text;
}

// A sheet of `rows` rows and two columns; cell (r, c) holds "r:c".
ExcelSheetModel sheet(const QString& name, int rows)
{
    ExcelSheetModel s;
    s.name = name;
    for (int r = 0; r < rows; ++r) {
        ExcelSheetCellModel row;
        row.index = r;
        for (int c = 0; c < 2; ++c) {
            ExcelCellModel cell;
            cell.rowIndex = r;
            cell.columnIndex = c;
            cell.value = QString("%1:%2").arg(r).arg(c);
            cell.columnIndexLetter = letters(c);
            row.rowDataList.append(cell);
        }
        s.cells.append(row);
    }
    return s;
}

ExcelRibbonModel source(int rows, QList<qint64> selected, bool header = true)
{
    ExcelRibbonModel m;
    m.fileName = "data.xlsx";
    m.sheetName = "S1";
    // Two sheets share the name S1, and another comes first. A look-up by position, or one that
    // takes the last match, would find a sheet with one row instead of the requested number.
    m.sheetModelList = {sheet("S0", 1), sheet("S1", rows), sheet("S1", 1)};
    m.seletedIndexs = selected;
    m.firstRowSelected = header;
    return m;
}

} // namespace

TEST(ExcelRibbonModelTest, RowLookUps)
{
    // With rows 5 and 2 chosen, the usable rows are 0, 2 and 5, so index 1 reads row 2 and index 2
    // reads row 5.
    const ExcelRibbonModel m = source(6, {5, 2});
    struct Case {
        std::optional<qint64> column;
        std::optional<QString> letters;
        qint64 index;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {0, std::nullopt, 0, "0:0"},          // row 0 is always chosen
        {1, std::nullopt, 1, "2:1"},          // chosen rows follow sheet order
        {0, std::nullopt, 2, "5:0"},
        {0, std::nullopt, 3, ""},             // past the chosen rows
        {0, std::nullopt, -1, ""},
        {std::nullopt, QString("B"), 1, "2:1"},
        {std::nullopt, QString("C"), 1, ""},
        {std::nullopt, std::nullopt, 1, ""},  // neither column number nor letters
        {7, QString("A"), 1, ""},             // the number wins over the letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const ExcelCellModel cell = ExcelRibbonModelEX::getExcelRowModel(m, c.column, c.letters, c.index);
        EXPECT_EQ(cell.value, c.value);
        // An empty and a null QString compare equal, so this selects the cases expecting "", where
        // the whole cell must be the empty one.
        if (c.value == QString())
            EXPECT_EQ(cell, emptyExcelCell());
    }
    // Positions listed twice or beyond the sheet change nothing.
    const ExcelRibbonModel noisy = source(6, {5, 2, 2, 40, 0});
    EXPECT_EQ(ExcelRibbonModelEX::getExcelRowModel(noisy, 0, std::nullopt, 2).value, QString("5:0"));
    EXPECT_EQ(ExcelRibbonModelEX::getExcelRowModel(noisy, 0, std::nullopt, 3).value, QString());
}

TEST(ExcelRibbonModelTest, ColumnList)
{
    // The header flag drops row 0, so a one-row sheet has no data cells unless the flag is off.
    EXPECT_TRUE(ExcelRibbonModelEX::getColumList(source(1, {}), 0).isEmpty());
    EXPECT_EQ(ExcelRibbonModelEX::getColumList(source(1, {}, false), 0).size(), 1);
    const auto cells = ExcelRibbonModelEX::getColumList(source(3, {}), 1);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0].value, QString("1:1"));
    // A column beyond either end gives an empty list.
    EXPECT_TRUE(ExcelRibbonModelEX::getColumList(source(3, {}), 5).isEmpty());
    EXPECT_TRUE(ExcelRibbonModelEX::getColumList(source(3, {}), -1).isEmpty());
    ExcelRibbonModel unnamed = source(3, {});
    unnamed.sheetName.clear();
    EXPECT_FALSE(ExcelRibbonModelEX::getExcelSelectSheetModel(unnamed));
    EXPECT_TRUE(ExcelRibbonModelEX::getColumList(unnamed, 0).isEmpty());
    // Three rows prove that the first S1 was taken, since the second has only one.
    EXPECT_EQ(ExcelRibbonModelEX::getExcelSelectSheetModel(source(3, {}))->cells.size(), 3);
}

TEST(ExcelRibbonModelTest, StoresOnlyItsFiveKeys)
{
    // The row order 2, 1 is stored as given; only the look-up works in sheet order.
    ExcelRibbonModel m = source(3, {2, 1});
    m.filePath = "/tmp/x.xlsx";
    m.ribbonUUID = "u";
    m.err = true;
    m.searchWord = "w";
    m.reload = "r";
    m.md5 = "abc";
    EXPECT_EQ(excelRibbonModelToJson(m),
              R"({"fileName":"data.xlsx","seletedIndexs":[2,1],"sheetName":"S1","firstRowSelected":true,"md5":"abc"})");
    // 1.9 is cut to 1, and an absent firstRowSelected reads as true.
    const auto read = excelRibbonModelFromJson(R"({"seletedIndexs":[1.9, 3]})");
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->firstRowSelected);
    EXPECT_EQ(read->seletedIndexs, (QList<qint64>{1, 3}));
    EXPECT_FALSE(read->filePath);
    // The run-time form read back with its sheets.
    Json full = m.toJson();
    // toJson leaves out the sheets and the path, so they are added by hand to show that fromJson
    // accepts them.
    full["sheetModelList"] = JsonWrite::records(m.sheetModelList);
    full["filePath"] = "/tmp/x.xlsx";
    const auto back = ExcelRibbonModel::fromJson(full);
    ASSERT_TRUE(back.ok()) << back.error().message.toStdString();
    EXPECT_EQ(back->sheetModelList, m.sheetModelList);
    EXPECT_EQ(back->filePath, QString("/tmp/x.xlsx"));
    const Json cell = m.sheetModelList[1].cells[0].rowDataList[0].toJson();
    // Optional cell fields without a value are written as null, not left out.
    EXPECT_EQ(JsonText::encode(cell), R"({"rowIndex":0,"columnIndex":0,"value":"0:0","columnIndexLetter":"A","type":null,)"
                                      R"("formula":null,"comment":null,"style":null,"sheetName":null,"sheetIndex":null})");
}

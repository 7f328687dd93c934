#include "pages/excel/provider/excel_add_new_bind_ribbon_view_model.h"
#include "pages/excel/provider/excel_bind_data_view_model.h"

#include "l10n/transform_lang.h"
#include "pages/edit/provider/excel/excel_tool.h"

#include <gtest/gtest.h>

namespace {

ExcelRibbonModel source(const QList<QStringList>& rows, bool header, QList<qint64> chosen)
{
    ExcelRibbonModel model;
    model.fileName = QStringLiteral("rows.csv");
    model.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), rows)};
    model.sheetName = QStringLiteral("S");
    model.firstRowSelected = header;
    model.seletedIndexs = std::move(chosen);
    return model;
}

QStringList values(const QList<ExcelCellModel>& cells)
{
    QStringList out;
    for (const ExcelCellModel& cell : cells)
        out << cell.value.value_or(QStringLiteral("<none>"));
    return out;
}

const QList<QStringList> kRows{
    {QStringLiteral("id"), QString(), QStringLiteral("price")},
    {QStringLiteral("1"), QStringLiteral("a"), QString()},
    {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("9")},
};

TEST(ExcelBindingState, RowOfNamesSampleRowAndPreviewValue)
{
    transformLangProvider().read()->setTranslate([](const QString& key) { return key == "column" ? QStringLiteral("Column") : key; });
    struct Case {
        const char* name;
        bool header;
        QList<qint64> chosen;
        QStringList names;
        QStringList sample;
    };
    const Case cases[] = {
        {"with a header the first row as it is", true, {2}, {"id", "", "price"}, {"2", "b", "9"}},
        {"without, numbered by column index + 1", false, {1, 2}, {"Column 1", "Column 2", "Column 3"}, {"1", "a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExcelBindDataViewModel holder(source(kRows, c.header, c.chosen));
        EXPECT_EQ(values(holder.getFirstRowData()), c.names);
        EXPECT_EQ(values(holder.getSecendRowData()), c.sample);
        // Previews read the sheet's second row whatever is chosen.
        EXPECT_EQ(holder.getExcelRowModel(QStringLiteral("B")).value, QStringLiteral("a"));
        EXPECT_EQ(holder.getExcelRowModel(QStringLiteral("Q")).value, QString());
    }
    ExcelBindDataViewModel oneRow(source({{QStringLiteral("only")}}, true, {}));
    EXPECT_EQ(oneRow.getExcelRowModel(QStringLiteral("A")), emptyExcelCell());
}

TEST(ExcelBindingState, UpdateSelectIndexStartsFromTheKeyAndDropsTheStamp)
{
    const ExcelRibbonModel key = source(kRows, true, {1, 2});
    ExcelBindDataViewModel holder(key);
    holder.reload();
    EXPECT_FALSE(holder.getLastState().reload.isEmpty());
    holder.updateSelectIndex({2});
    ExcelRibbonModel expected = key;
    expected.seletedIndexs = {2};
    EXPECT_EQ(holder.getLastState(), expected);
}

TEST(ExcelBindingState, OfferedColumnsTickUntickSelectAllAndReset)
{
    ExcelBindDataViewModel data(source(kRows, true, {1}));
    ExcelAddNewBindRibbonViewModel add(data.getFirstRowData(), data.getSecendRowData());
    const AddNewBindRibbonModel first = add.state();
    ASSERT_EQ(first.columnCellList.size(), 3);
    EXPECT_EQ(first.columnCellList[1].colName, QString());   // a header cell without value
    EXPECT_EQ(first.columnCellList[2].colValue, QString());  // a sample cell without value
    EXPECT_EQ(first.columnCellList[2].colNumber, 3);
    EXPECT_EQ(first.columnCellList[2].bindDataTypeModel.type, RibbonType::text);

    EXPECT_TRUE(add.select(0));
    EXPECT_FALSE(add.select(0));
    EXPECT_FALSE(add.isAllSelected());

    add.select(0);
    add.select(1);
    EXPECT_EQ(add.selectConut(), 2);
    add.selectAll();  // two of three ticked: all become ticked
    EXPECT_EQ(add.selectConut(), 3);
    EXPECT_TRUE(add.isAllSelected());
    add.selectAll();
    EXPECT_EQ(add.selectConut(), 0);

    add.select(2);
    add.updateBindModel(2, {7, RibbonType::barcode, 6, 9});
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.type, RibbonType::barcode);
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.code, 6);
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.colIndex, 2);  // kept
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.tagretRibbonTag, -1);

    EditRibbonBaseModel a, b, c;
    a.tag = 4, a.newExcelIndedx = 0;
    b.tag = 5, b.newExcelIndedx = 2;
    c.tag = 6, c.newExcelIndedx = 2;
    add.updateCellNewRibbonTags({a, b, c});
    EXPECT_EQ(add.getColumModel(0).newRibbonTags, QSet<int>({4}));
    EXPECT_EQ(add.getColumModel(1).newRibbonTags, QSet<int>());
    EXPECT_EQ(add.getColumModel(2).newRibbonTags, QSet<int>({5, 6}));
    add.clearCellNewRibbonTags(2);
    EXPECT_TRUE(add.getColumModel(2).newRibbonTags.isEmpty());

    add.updateAddColName();
    add.reset();
    EXPECT_TRUE(add.state().addColName);
    EXPECT_EQ(add.selectConut(), 0);
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.type, RibbonType::text);
    EXPECT_TRUE(add.getColumModel(0).newRibbonTags.isEmpty());
}

} // namespace

/*
 * Checks the state behind binding a spreadsheet to a label, without widgets. A small sheet goes
 * into a holder that yields column names, a sample row and previews. From those cells a second
 * model offers one entry per column with its tick, kind and element tags. Further tests cover the
 * choice of rows and the steps that ready a label for a new source, where an element keeps or
 * loses its column. Expected values depend on which sheet positions are chosen, so the helpers
 * take these as an argument.
 */
#include "pages/excel/provider/excel_add_new_bind_ribbon_view_model.h"
#include "pages/excel/provider/excel_bind_data_view_model.h"
#include "pages/excel/provider/excel_bind_prepare.h"
#include "pages/excel/provider/excel_import_data_view_model.h"

#include "l10n/transform_lang.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/excel_text_measure.h"
#include "pages/edit/provider/excel/excel_tool.h"

#include <gtest/gtest.h>

namespace {

// The chosen rows are positions in the sheet counted from 0. With a header in position 0 the first
// data row is 1, so {2} on kRows means the row "2", "b", "9".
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

// The tests lean on the two empty cells: column B has no header, and column C has no value in row
// 1. Filling either one changes what several cases below prove.
const QList<QStringList> kRows{
    {QStringLiteral("id"), QString(), QStringLiteral("price")},
    {QStringLiteral("1"), QStringLiteral("a"), QString()},
    {QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("9")},
};

TEST(ExcelBindingState, RowOfNamesSampleRowAndPreviewValue)
{
    // Stands in for the translations: "column" becomes "Column" and other keys come back as they
    // are. The numbered names "Column 1" to "Column 3" depend on it.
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
        // The sample is the first chosen row, not the first data row: {2} gives "2", "b", "9",
        // while {1, 2} gives "1", "a" and an empty cell.
        EXPECT_EQ(values(holder.getFirstRowData()), c.names);
        EXPECT_EQ(values(holder.getSecendRowData()), c.sample);
        // Previews read the sheet's second row whatever is chosen.
        EXPECT_EQ(holder.getExcelRowModel(QStringLiteral("B")).value, QStringLiteral("a"));
        // Q is the 17th column of a sheet that has three, so the preview is an empty value and not
        // a failure.
        EXPECT_EQ(holder.getExcelRowModel(QStringLiteral("Q")).value, QString());
    }
    // With a single row there is no second row to preview, even for a column that exists.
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
    // The expected state is the key as it was before reload(), with nothing but the rows replaced.
    // A stamp left over from reload() would make the two differ.
    ExcelRibbonModel expected = key;
    expected.seletedIndexs = {2};
    EXPECT_EQ(holder.getLastState(), expected);
}

TEST(ExcelBindingState, OfferedColumnsTickUntickSelectAllAndReset)
{
    ExcelBindDataViewModel data(source(kRows, true, {1}));
    // The entries come from two parallel lists, the names and the sample row, matched by position.
    // Column numbers start at 1, so the third entry is number 3, and an entry starts out as text.
    ExcelAddNewBindRibbonViewModel add(data.getFirstRowData(), data.getSecendRowData());
    const AddNewBindRibbonModel first = add.state();
    ASSERT_EQ(first.columnCellList.size(), 3);
    EXPECT_EQ(first.columnCellList[1].colName, QString());   // a header cell without value
    EXPECT_EQ(first.columnCellList[2].colValue, QString());  // a sample cell without value
    EXPECT_EQ(first.columnCellList[2].colNumber, 3);
    EXPECT_EQ(first.columnCellList[2].bindDataTypeModel.type, RibbonType::text);

    // select() flips the tick and returns the new state, so a second call on the same column gives
    // false.
    EXPECT_TRUE(add.select(0));
    EXPECT_FALSE(add.select(0));
    EXPECT_FALSE(add.isAllSelected());

    add.select(0);
    add.select(1);
    EXPECT_EQ(add.selectConut(), 2);
    add.selectAll();  // two of three ticked: all become ticked
    EXPECT_EQ(add.selectConut(), 3);
    EXPECT_TRUE(add.isAllSelected());
    // With each column already ticked, the same call clears them: 2 of 3 goes to 3, then 3 of 3
    // goes to 0.
    add.selectAll();
    EXPECT_EQ(add.selectConut(), 0);

    add.select(2);
    // Only the kind and its code are taken over from the argument. The column index 7 and the tag
    // 9 passed here are ignored: the entry stays at index 2 with tag -1.
    add.updateBindModel(2, {7, RibbonType::barcode, 6, 9});
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.type, RibbonType::barcode);
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.code, 6);
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.colIndex, 2);  // kept
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.tagretRibbonTag, -1);

    EditRibbonBaseModel a, b, c;
    a.tag = 4, a.newExcelIndedx = 0;
    b.tag = 5, b.newExcelIndedx = 2;
    c.tag = 6, c.newExcelIndedx = 2;
    // The elements are grouped by the column index they carry: tag 4 goes to column 0, tags 5 and
    // 6 to column 2, and column 1 ends up with an empty set.
    add.updateCellNewRibbonTags({a, b, c});
    EXPECT_EQ(add.getColumModel(0).newRibbonTags, QSet<int>({4}));
    EXPECT_EQ(add.getColumModel(1).newRibbonTags, QSet<int>());
    EXPECT_EQ(add.getColumModel(2).newRibbonTags, QSet<int>({5, 6}));
    add.clearCellNewRibbonTags(2);
    EXPECT_TRUE(add.getColumModel(2).newRibbonTags.isEmpty());

    add.updateAddColName();
    // A reset clears ticks, kinds and element tags, but the column-name setting made just before
    // survives it.
    add.reset();
    EXPECT_TRUE(add.state().addColName);
    EXPECT_EQ(add.selectConut(), 0);
    EXPECT_EQ(add.getColumModel(2).bindDataTypeModel.type, RibbonType::text);
    EXPECT_TRUE(add.getColumModel(0).newRibbonTags.isEmpty());
}

// Builds a label the way a stored one looks: each element is wrapped and the list is written to
// the label as JSON, so the code under test has to read it back.
TemplateModel labelOf(const QList<RibbonModel>& elements)
{
    TemplateModel label = makeTemplateModel(QStringLiteral("L"));
    QList<EditRibbonBaseModel> wrappers;
    for (const RibbonModel& e : elements)
        wrappers.append(ribbonTransformTool().getRibbonBaseModel(e));
    label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return label;
}

// An element bound to an older file. The "old" names and the "kept" content make it visible
// afterwards whether a rebinding replaced them or left them alone. Only a text gets a font size,
// which the width check at the end relies on.
template <class Model>
Model bound(const QString& letters, const QString& content = QStringLiteral("kept"))
{
    Model m;
    m.content = content;
    m.excelFileName = QStringLiteral("old.csv");
    m.excelColumnName = QStringLiteral("old");
    m.excelColumCoordinate = letters;
    if constexpr (std::is_same_v<Model, TextRibbonModel>)
        m.fontSize = 4;
    return m;
}

TEST(ExcelBindingState, RowChoiceTogglesWithoutRepeats)
{
    ExcelImportDataViewModel rows(source(kRows, true, {}));
    rows.state();
    rows.selectIndex({1, 2});
    rows.selectIndex({2, 3}, true);  // 2 was chosen: it goes; 3 comes
    EXPECT_EQ(rows.state().seletedIndexs, (QList<qint64>{1, 3}));
    rows.onTapSelectAll({1, 2, 3});  // adds only what is missing
    EXPECT_EQ(rows.state().seletedIndexs, (QList<qint64>{1, 3, 2}));
    // Row 9 was never chosen, and clearing it changes nothing; row 3 goes and the order of the
    // others stays.
    rows.clearAllSelect({3, 9});
    EXPECT_EQ(rows.state().seletedIndexs, (QList<qint64>{1, 2}));

    // Select-all over many rows, twice, keeps one entry per row.
    QList<qint64> many;
    for (qint64 i = 1; i <= 20'000; ++i)
        many.append(i);
    // Rows 1 and 2 are still chosen at this point, so the first call already has two rows that it
    // must not add again.
    rows.onTapSelectAll(many);
    rows.onTapSelectAll(many);
    EXPECT_EQ(rows.state().seletedIndexs.size(), 20'000);
    rows.clearAllSelect(many);
    EXPECT_TRUE(rows.state().seletedIndexs.isEmpty());
}

TEST(ExcelBindingState, PreparingAnEmptyLabelGivesTheSourceTagOne)
{
    ExcelBindDataViewModel data(source(kRows, true, {1, 2}));
    // With no elements on the label the highest tag counts as 0, which makes the source's tag 1.
    const auto prepared = ExcelBindPrepare::prepare(labelOf({}), data.getLastState(), true, data);
    EXPECT_FALSE(prepared.hasOtherElements);
    ASSERT_EQ(prepared.wrappers.size(), 1);
    EXPECT_EQ(prepared.wrappers[0].type, 13);
    EXPECT_EQ(prepared.wrappers[0].tag, 1);

    ExcelRibbonModel old = source(kRows, true, {1});
    // The old data source sits between two other elements. It is dropped and the new one goes to
    // the end, so three elements go in and three come out; keeping both would give four.
    TemplateModel withOld = labelOf({TextRibbonModel{}, RibbonModel(old), ShapeRibbonModel{}});
    const auto again = ExcelBindPrepare::prepare(withOld, data.getLastState(), false, data);
    EXPECT_TRUE(again.hasOtherElements);
    ASSERT_EQ(again.wrappers.size(), 3);
    EXPECT_EQ(again.wrappers.last().type, 13);
    EXPECT_EQ(again.wrappers.last().tag, 3);  // largest remaining (2) + 1
}

TEST(ExcelBindingState, ReimportRules)
{
    // Columns: A id (all filled), B without header but filled, C price with an empty cell.
    ExcelBindDataViewModel data(source(kRows, true, {1, 2}));
    struct Case {
        const char* name;
        RibbonModel element;
        bool boundAfter;
        QString content;
        QString columnName;
    };
    // Rows 1 and 2 print. A text needs only an existing column and takes its value from row 1,
    // while a code also needs a value in the rows that print, so column C with its gap in row 1 is
    // refused. Column B has no header, hence the bound barcode with an empty column name.
    const Case cases[] = {
        {"text within the columns: the row-1 value", bound<TextRibbonModel>("A"), true, "1", "id"},
        {"text past the last column: unbound, content kept", bound<TextRibbonModel>("D"), false, "kept", ""},
        {"text with unreadable letters: unbound", bound<TextRibbonModel>(""), false, "kept", ""},
        {"barcode on a filled column: rebound", bound<BarcodeRibbonModel>("B"), true, "a", ""},
        {"barcode on a column with an empty cell: unbound", bound<BarcodeRibbonModel>("C"), false, "kept", ""},
        {"QR past the last column: unbound", bound<QrRibbonModel>("Z"), false, "kept", ""},
        {"unbound text stays", TextRibbonModel{}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(c.element);
        const EditRibbonBaseModel after = ExcelBindPrepare::updateRibbonContent(wrapper, QStringLiteral("new.csv"), data);
        const RibbonModel model = **EditRibbonBaseModelEX::getRibbonModel(after);
        std::visit(
            [&](const auto& r) {
                // The check compiles for element types that have both fields; an element of
                // another type would pass through here without being tested.
                if constexpr (requires { r.excelFileName; r.content; }) {
                    EXPECT_EQ(!r.excelFileName.isEmpty(), c.boundAfter);
                    if (c.boundAfter)
                        EXPECT_EQ(r.excelFileName, QStringLiteral("new.csv"));
                    EXPECT_EQ(r.content, c.content);
                    if (c.boundAfter)
                        EXPECT_EQ(r.excelColumnName, c.columnName);
                }
            },
            model);
    }
    // A code keeps its column when the empty cell lies in a row that does not print, and is
    // named when it loses its column.
    const struct {
        const char* name;
        QList<qint64> chosen;
        RibbonModel element;
        bool boundAfter;
    } rows[] = {
        {"empty cell in a row that prints", {1, 2}, bound<BarcodeRibbonModel>("C"), false},
        {"empty cell in a row left out", {2}, bound<BarcodeRibbonModel>("C"), true},
        {"QR with the empty cell printed", {2, 1}, bound<QrRibbonModel>("C"), false},
        {"QR with the empty cell left out", {2}, bound<QrRibbonModel>("C"), true},
        {"text past the last column", {1, 2}, bound<TextRibbonModel>("D"), false},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        // The rows that print belong to the holder's source, so each case needs its own holder.
        // Column C is empty in row 1 and holds "9" in row 2: {2} keeps the column, {1, 2} and {2,
        // 1} lose it.
        ExcelBindDataViewModel chosen(source(kRows, true, c.chosen));
        // Receives the description of an element that loses its column. It ends in the old column
        // name that bound() set, and does not when the binding is kept.
        QString lost;
        const EditRibbonBaseModel after =
            ExcelBindPrepare::updateRibbonContent(ribbonTransformTool().getRibbonBaseModel(c.element), QStringLiteral("new.csv"), chosen, &lost);
        std::visit(
            [&](const auto& r) {
                if constexpr (requires { r.excelFileName; })
                    EXPECT_EQ(!r.excelFileName.isEmpty(), c.boundAfter);
            },
            **EditRibbonBaseModelEX::getRibbonModel(after));
        // Named by its kind and its column's name.
        EXPECT_EQ(lost.endsWith(QStringLiteral(" (old)")), !c.boundAfter) << lost.toStdString();
    }

    // A rebound text is as wide as its value × 25.4 / 203 × 1.5, measured at its font size.
    const auto text = ExcelBindPrepare::updateRibbonContent(ribbonTransformTool().getRibbonBaseModel(bound<TextRibbonModel>("A")),
                                                            QStringLiteral("new.csv"), data);
    const auto width = std::get<TextRibbonModel>(**EditRibbonBaseModelEX::getRibbonModel(text)).width;
    // The font size must be the 4 that bound() gives the text. The factor 25.4 / 203 turns dots
    // into millimetres: a value 20 dots wide gives about 2.5 mm, and with the factor 1.5 about
    // 3.75 mm.
    const QSizeF size = ExcelTextMeasure::measure(QStringLiteral("1"), ExcelTextMeasure::mmToDots(4));
    EXPECT_NEAR(width, size.width() * 25.4 / 203 * 1.5, 1e-9);
}

} // namespace

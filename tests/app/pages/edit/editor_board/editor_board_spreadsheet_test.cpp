// The editor board of a label opened with its spreadsheet: the spreadsheet element takes the
// parsed sheets after each build, and selected bound elements lie on the tiled marker.
#include "pages/edit/editor_board/editor_board.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

// Each call builds a fresh, equal spreadsheet. The tab gets one as its data source, the stored
// element starts from another, and the tests compare against a third, so their fields match by
// construction.
ExcelRibbonModel source()
{
    ExcelRibbonModel model;
    model.fileName = QStringLiteral("rows.csv");
    model.md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    model.filePath = QStringLiteral("/tmp/rows.csv");
    model.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), {{QStringLiteral("name")}, {QStringLiteral("row 1")}})};
    model.sheetName = QStringLiteral("S");
    model.seletedIndexs = {1};
    return model;
}

// Only y varies: with a height of 6, the values 2, 10 and 18 give the bands 2–8, 10–16 and 18–24,
// so no two placed elements overlap.
template <typename Model>
Model placed(Model m, double y)
{
    m.x = 2;
    m.y = y;
    m.width = 30;
    m.height = 6;
    return m;
}

// Layer order: bound text, plain text, bound barcode, then the spreadsheet element as stored
// (file, sheet and rows, but no parsed sheets).
class EditorBoardSpreadsheetTest : public ::testing::Test {
protected:
    // The home hooks are set before the label is opened. The clock advances before the board is
    // built, so in each test no time has yet passed since the board's first build.
    EditorBoardSpreadsheetTest()
    {
        RibbonViewModels::registerAll();
        tabs.homeSize = [] { return QSizeF(1400, 900); };
        tabs.showHome = [](bool) {};
        TextRibbonModel bound = placed(makeTextModel(), 2);
        bound.content = QStringLiteral("row 1");
        bound.excelFileName = QStringLiteral("rows.csv");
        bound.excelColumnName = QStringLiteral("name");
        bound.excelColumCoordinate = QStringLiteral("A");
        TextRibbonModel plain = placed(makeTextModel(), 10);
        BarcodeRibbonModel code = placed(makeBarcodeModel(), 18);
        // Bound by file and column name alone, without the coordinate the bound text carries; the
        // marker test expects it to be marked all the same.
        code.excelFileName = QStringLiteral("rows.csv");
        code.excelColumnName = QStringLiteral("name");
        ExcelRibbonModel stored = source();
        // Sheets and path are the two fields the board has to fill in, so the element lacks just
        // these while the tab's data source keeps them.
        stored.sheetModelList.clear();
        stored.filePath.reset();
        QList<EditRibbonBaseModel> wrappers;
        for (const RibbonModel& e : QList<RibbonModel>{bound, plain, code, stored})
            wrappers.append(ribbonTransformTool().getRibbonBaseModel(e));
        for (int i = 0; i < wrappers.size(); ++i)
            wrappers[i].position = i;
        TemplateModel d = makeTemplateModel(QStringLiteral("sheet"));
        d.width = 50;
        d.height = 30;
        d.rotation = 0;
        d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
        tabs.addEditorModel(d, source());
        clock.advance(1000);
        model = tabs.boards().back();
        board = std::make_unique<EditorBoard>(model);
        board->resize(1400, 900);
    }
    // The board goes before its tab is closed. The last advance lets work delayed by the closing
    // run while the clock and the workspace still exist.
    ~EditorBoardSpreadsheetTest() override
    {
        board.reset();
        tabs.closeEditoBoard(model->templateModel().localUUID);
        clock.advance(1000);
    }
    EditAllRibbon& list() { return *model->allRibbonProvider; }
    // A missing element reads as a default model instead of failing here.
    ExcelRibbonModel spreadsheetElement() { return EditAllRibbonExcel::getExcelModel(list()).value_or(ExcelRibbonModel{}); }
    // The tag of the element at this layer position.
    int tagAt(int position) { return list().getLastState().at(position)->tag(); }
    QList<int> marks() const { return board->canvas()->labelBoard()->scene().spreadsheetMarks; }

    // Declared first and so destroyed last: the workspace, model and board below it never outlive
    // the clock.
    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
};

TEST_F(EditorBoardSpreadsheetTest, SpreadsheetElementTakesTheParsedSheets500msAfterEachBuild)
{
    // The count shows that the stored spreadsheet element was decoded too; the empty sheet list
    // below would not tell it from a missing one.
    ASSERT_EQ(list().getLastState().size(), 4);
    EXPECT_TRUE(spreadsheetElement().sheetModelList.isEmpty());
    // One millisecond short of the step, then exactly on it, pins the delay from both sides.
    clock.advance(EditorBoard::kSpreadsheetStepMs - 1);
    EXPECT_TRUE(spreadsheetElement().sheetModelList.isEmpty());
    clock.advance(1);
    ExcelRibbonModel filled = spreadsheetElement();
    EXPECT_EQ(filled.sheetModelList, source().sheetModelList);
    EXPECT_EQ(filled.filePath, source().filePath);
    // Everything else of the element stays as stored.
    EXPECT_EQ(filled.fileName, QStringLiteral("rows.csv"));
    EXPECT_EQ(filled.seletedIndexs, QList<qint64>{1});

    // Sheets lost without a build of the board stay lost: the step follows builds, not time.
    ExcelRibbonModel stripped = filled;
    stripped.sheetModelList.clear();
    EditAllRibbonExcel::updateExcel(list(), stripped);
    // Ten times the step, so a repeating timer would have refilled the sheets by now.
    clock.advance(5000);
    EXPECT_TRUE(spreadsheetElement().sheetModelList.isEmpty());

    // Any later build of the element list gives them back, 500 ms on.
    list().deleteRibbon({tagAt(1)});
    clock.advance(EditorBoard::kSpreadsheetStepMs - 1);
    EXPECT_TRUE(spreadsheetElement().sheetModelList.isEmpty());
    clock.advance(1);
    EXPECT_EQ(spreadsheetElement().sheetModelList, source().sheetModelList);
}

TEST_F(EditorBoardSpreadsheetTest, WithoutADataSourceTheBoardLeavesTheSpreadsheetElementAlone)
{
    // Lets the step of the first build run out; left pending, it could refill the sheets that are
    // stripped next.
    clock.advance(EditorBoard::kSpreadsheetStepMs);
    ExcelRibbonModel stripped = spreadsheetElement();
    stripped.sheetModelList.clear();
    EditAllRibbonExcel::updateExcel(list(), stripped);
    // Dropped before the deletion, so the build that the deletion causes finds no source to take
    // sheets from.
    model->excelRibbonModel.reset();
    list().deleteRibbon({tagAt(1)});
    clock.advance(5000);
    EXPECT_TRUE(spreadsheetElement().sheetModelList.isEmpty());
}

TEST_F(EditorBoardSpreadsheetTest, OnlySelectedBoundTextsAndCodesLieOnTheMarker)
{
    EXPECT_TRUE(marks().isEmpty());
    // Layer positions.
    const struct {
        const char* name;
        QList<int> selected;
        QList<int> marked;
    } cases[] = {
        {"bound text", {0}, {0}},
        {"plain text", {1}, {}},
        {"bound barcode", {2}, {2}},
        {"all three", {0, 1, 2}, {0, 2}},
        {"nothing", {}, {}},
    };
    // The marks are compared as an ordered list: selecting positions 0, 1 and 2 must give the tags
    // of 0 and 2, in that order. The empty selection comes straight after that case, so it also
    // shows that old marks are cleared. The clock stands still throughout, so marks must follow
    // the selection at once.
    for (const auto& c : cases) {
        EditRibbonViews views;
        QList<int> marked;
        for (int position : c.selected)
            views.append(list().getLastState().at(position));
        for (int position : c.marked)
            marked.append(tagAt(position));
        list().updateTapRibbonUI(views);
        EXPECT_EQ(marks(), marked) << c.name;
    }

    // Unbinding the selected element takes the marker away at once.
    list().updateTapRibbonUI({list().getLastState().at(0)});
    // Stops here if nothing is marked, since the empty list expected after unbinding would then
    // prove nothing.
    ASSERT_EQ(marks(), QList<int>{tagAt(0)});
    EditAllRibbonExcel::cancelBindExcel(list(), {tagAt(0)});
    EXPECT_TRUE(marks().isEmpty());
}

} // namespace

// A label bound to a 2,000-row spreadsheet (a text and a Code 128 on two of its 20 columns) on the
// print panel's off-screen board: filling one row into the bound elements, and filling and
// capturing it as the print road does for every label. For comparison, one row's look-ups
// through the one-off data-row list that builds the list again on every call.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"

#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Row 0 of the sheet is the header, so data rows run from 1 to this number inclusive, in the
// selection as in the loops.
constexpr int kRows = 2000;

// Each cell names its row and column and ends in a number that varies by row: row 13, column 3
// holds "R13C3-2947", as 13 * 7919 = 102947 and the remainder by 100000 is 2947.
ExcelRibbonModel source()
{
    QList<QStringList> rows;
    QStringList header;
    for (int c = 0; c < 20; ++c)
        header << QStringLiteral("col%1").arg(c);
    rows << header;
    for (int r = 1; r <= kRows; ++r) {
        QStringList row;
        for (int c = 0; c < 20; ++c)
            row << QStringLiteral("R%1C%2-%3").arg(r).arg(c).arg(r * 7919 % 100000);
        rows << row;
    }
    ExcelRibbonModel model;
    model.fileName = QStringLiteral("rows.csv");
    model.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), rows)};
    model.sheetName = QStringLiteral("S");
    for (int r = 1; r <= kRows; ++r)
        model.seletedIndexs.append(r);
    return model;
}

// The name and the letter of each binding must point at the same column: counting from 0, col3 is
// D and col7 is H.
TemplateModel label(const ExcelRibbonModel& excel)
{
    TextRibbonModel text;
    text.x = 2, text.y = 1, text.width = 46, text.height = 6, text.fontSize = 4;
    text.excelFileName = excel.fileName;
    text.excelColumnName = QStringLiteral("col3");
    text.excelColumCoordinate = QStringLiteral("D");
    BarcodeRibbonModel code;
    code.x = 3, code.y = 9, code.width = 44, code.height = 18, code.encondingType = 1;
    code.excelFileName = excel.fileName;
    code.excelColumnName = QStringLiteral("col7");
    code.excelColumCoordinate = QStringLiteral("H");
    ExcelRibbonModel stored = excel;
    // The element stored in the template keeps the file name, sheet name and selection but no
    // rows. The rows reach the board through the full model passed beside the label.
    stored.sheetModelList.clear();
    TemplateModel model = makeTemplateModel(QStringLiteral("Bound"));
    model.width = 50;
    model.height = 30;
    QList<EditRibbonBaseModel> wrappers{ribbonTransformTool().getRibbonBaseModel(text), ribbonTransformTool().getRibbonBaseModel(code),
                                        ribbonTransformTool().getRibbonBaseModel(stored)};
    for (int i = 0; i < wrappers.size(); ++i)
        wrappers[i].position = i;
    model.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return model;
}

// The spreadsheet must stay declared before the board: members are initialised in declaration
// order, and the board's arguments read it.
struct Board {
    Board()
        : excel(source())
        , board(label(excel), [](EditAllRibbon& list, int row) { EditAllRibbonExcel::indexExcelRow(list, row); }, excel)
    {
    }
    ExcelRibbonModel excel;
    PrintLabelBoard board;
};

void fillRow(benchmark::State& state)
{
    Board b;
    int row = 1;
    for (auto _ : state) {
        EditAllRibbonExcel::indexExcelRow(*b.board.elements(), row);
        // Moves to the next data row and wraps from 2000 back to 1, never reaching the header, so
        // successive passes fill different values.
        row = row % kRows + 1;
    }
    state.counters["rows"] = kRows;
}

void fillAndCaptureLabel(benchmark::State& state)
{
    Board b;
    int row = 1;
    for (auto _ : state) {
        const QImage picture = b.board.renderLabel(1, row);
        // Keeps the compiler from discarding the picture as an unused result.
        benchmark::DoNotOptimize(picture.constBits());
        row = row % kRows + 1;
    }
}

// All 2,000 labels of a print, filled and captured.
void printAllRows(benchmark::State& state)
{
    Board b;
    for (auto _ : state) {
        for (int row = 1; row <= kRows; ++row) {
            const QImage picture = b.board.renderLabel(1, row);
            benchmark::DoNotOptimize(picture.constBits());
        }
    }
}

// Looks up the same two columns the label binds, D and H, without any board, so the figure covers
// the look-ups alone.
void oneRowByRebuiltList(benchmark::State& state)
{
    const ExcelRibbonModel excel = source();
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExcelRibbonModelEX::getExcelRowModel(excel, std::nullopt, QStringLiteral("D"), row));
        benchmark::DoNotOptimize(ExcelRibbonModelEX::getExcelRowModel(excel, std::nullopt, QStringLiteral("H"), row));
        row = row % kRows + 1;
    }
}

BENCHMARK(fillRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(fillAndCaptureLabel)->Unit(benchmark::kMillisecond);
// One iteration already renders 2,000 labels, so the reported time is for the whole set; divide by
// 2,000 to compare it with a single label.
BENCHMARK(printAllRows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(oneRowByRebuiltList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so this has to come first. The view
    // models are registered before the benchmarks run, because those build boards from ribbon
    // elements.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RibbonViewModels::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

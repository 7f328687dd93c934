// A 20 × 20 table with merged areas, each cell with text: scaling its grid to a dragged frame,
// drawing it, and both together as one step of a handle drag.
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/table/table_board_element.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// 20 × 20 cells of 15 × 5 mm; a 2 × 2 area at every fourth row and column.
std::shared_ptr<EditTableRibbonViewModel> bigTable()
{
    // Starts from the default table and replaces its cells with 400 numbered ones.
    TableRibbonModel m = makeTabelModel();
    m.dataArray = QList<QList<TableDetailRibbonModel>>(20, QList<TableDetailRibbonModel>(20));
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c)
            m.dataArray[r][c].content = QStringLiteral("R%1C%2").arg(r).arg(c);
    // Starts at 0, 4, 8, 12 and 16 both ways give 25 areas over 100 cells. The last one reaches
    // row and column 17, still inside the 20.
    for (int r = 0; r < 20; r += 4) {
        for (int c = 0; c < 20; c += 4) {
            TableDetailRibbonModel group;
            group.content = QStringLiteral("merged %1/%2").arg(r).arg(c);
            // The top left cell of an area holds the list of all four positions, itself included,
            // and the merged text. The other three keep their own content and carry no mark.
            m.dataArray[r][c].joinModelPosition = {{r, c}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}};
            m.dataArray[r][c].mergeText = group;
        }
    }
    auto table = std::make_shared<EditTableRibbonViewModel>(EditTableRibbonKey{m, QStringLiteral("bench"), m.ribbonUUID});
    table->state();
    return table;
}

// One handle step: the frame one dot wider and taller, then back.
void resizeStep(EditTableRibbonViewModel& table, const QSizeF& base, qint64 i)
{
    // Odd steps add 1 and even ones go back to the base, so no step repeats the size before it and
    // the table does not grow over a long run.
    const double d = (i % 2) ? 1 : 0;
    table.computeNewSize(base.width() + d, base.height() + d, 0);
}

void BM_ResizeTable(benchmark::State& state)
{
    auto table = bigTable();
    const QSizeF base = table->getTableSize(0).size();
    // Settles the grid at the base size before timing. The counter is raised before use, so the
    // first timed step is 1, a real change.
    table->computeNewSize(base.width(), base.height(), 0);
    qint64 i = 0;
    for (auto _ : state)
        resizeStep(*table, base, ++i);
}
BENCHMARK(BM_ResizeTable)->Unit(benchmark::kMillisecond);

void BM_DrawTable(benchmark::State& state)
{
    auto table = bigTable();
    // One pixel more each way than the rounded table size, so that lines on the right and bottom
    // edges have room.
    const QSize size = table->getTableSize(0).size().toSize() + QSize(1, 1);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TableBoardElement::paint(painter, *table);
    }
}
BENCHMARK(BM_DrawTable)->Unit(benchmark::kMillisecond);

void BM_ResizeAndDrawTable(benchmark::State& state)
{
    auto table = bigTable();
    const QSizeF base = table->getTableSize(0).size();
    table->computeNewSize(base.width(), base.height(), 0);
    // Two more each way: one for the step that widens the frame by 1, and one for the edge as in
    // BM_DrawTable. The picture can then be made once, outside the loop.
    QImage image((base + QSizeF(2, 2)).toSize(), QImage::Format_ARGB32_Premultiplied);
    qint64 i = 0;
    for (auto _ : state) {
        resizeStep(*table, base, ++i);
        image.fill(Qt::white);
        QPainter painter(&image);
        TableBoardElement::paint(painter, *table);
    }
}
BENCHMARK(BM_ResizeAndDrawTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text needs Qt's fonts, which need a QGuiApplication even when the target is a
    // QImage.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

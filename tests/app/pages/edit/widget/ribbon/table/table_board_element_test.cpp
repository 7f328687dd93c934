#include "board/board_capture.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"

#include <gtest/gtest.h>

namespace {

bool ink(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

int inkIn(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += ink(image, x, y) ? 1 : 0;
    return count;
}

// A table of 15 × 5 mm cells at (1, 1) mm; `edit` changes its record first.
std::shared_ptr<RibbonBoardElement> table(int rows, int columns, const std::function<void(TableRibbonModel&)>& edit = {})
{
    TableRibbonModel m = makeTabelModel();
    m.dataArray = QList<QList<TableDetailRibbonModel>>(rows, QList<TableDetailRibbonModel>(columns));
    if (edit)
        edit(m);
    return BoardCapture::element(tableRibbonModelToJson(m), RibbonType::table);
}

EditTableRibbonViewModel& viewModelOf(const std::shared_ptr<RibbonBoardElement>& element)
{
    return *std::dynamic_pointer_cast<EditTableRibbonWidget>(element->view())->tableViewModel();
}

} // namespace

TEST(TableBoardElement, AMergedAreaIsDrawnOnceWithItsText)
{
    const auto merged = table(2, 2, [](TableRibbonModel& m) {
        TableDetailRibbonModel group;
        group.content = QStringLiteral("MMMM");
        group.fontSize = 4;
        group.textAlignment = 2;
        m.dataArray[0][0].joinModelPosition = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        m.dataArray[0][0].mergeText = group;
        m.dataArray[1][0].content = QStringLiteral("hidden member text");
    });
    const auto plain = table(2, 2);
    const QImage area = BoardCapture::frameOf(merged);
    const QImage cells = BoardCapture::frameOf(plain);
    // 249.6 × 89.6 dots: columns 123.2 and 126.4, rows 43.2 and 46.4.
    ASSERT_EQ(area.size(), cells.size());
    EXPECT_EQ(area.size(), QSize(250, 90));
    // The plain table has lines between its cells; the area has none inside.
    EXPECT_TRUE(ink(cells, 60, 44));
    EXPECT_TRUE(ink(cells, 124, 20));
    EXPECT_FALSE(ink(area, 60, 44));
    EXPECT_FALSE(ink(area, 124, 80));
    // Its outer lines are all there.
    for (const QPoint p : {QPoint(60, 1), QPoint(60, 88), QPoint(1, 46), QPoint(248, 46)})
        EXPECT_TRUE(ink(area, p.x(), p.y())) << p.x() << "," << p.y();
    // The area's text lies at its right, half way down; the member's own text is not drawn.
    EXPECT_GT(inkIn(area, QRect(140, 28, 100, 28)), 20);
    EXPECT_EQ(inkIn(area, QRect(10, 52, 100, 30)), 0);
    EXPECT_EQ(inkIn(cells, QRect(8, 8, 100, 28)), 0);
}

TEST(TableBoardElement, ATurnedTableIsDrawnAQuarterClockwise)
{
    const auto turned = table(3, 2, [](TableRibbonModel& m) {
        m.rotation = 90;
        m.dataArray[0][0].antiWhite = true; // the top-left cell, on a black ground
    });
    const QImage image = BoardCapture::frameOf(turned);
    // 132.8 × 249.6 dots, turned about the unturned box's centre (so not on whole dots).
    EXPECT_NEAR(image.width(), 133, 1);
    EXPECT_NEAR(image.height(), 250, 1);
    // Unturned, cell (0, 0) is the top left; a quarter turn clockwise puts it top right.
    EXPECT_TRUE(ink(image, 110, 60));
    EXPECT_FALSE(ink(image, 20, 60));
}

TEST(TableBoardElement, ASelectedInvertedCellShowsTheShadingAndTheLastLinesClose)
{
    const auto element = table(1, 1, [](TableRibbonModel& m) { m.dataArray[0][0].antiWhite = true; });
    EditTableRibbonViewModel& vm = viewModelOf(element);
    const QImage black = BoardCapture::frameOf(element);
    EXPECT_TRUE(ink(black, 60, 20));
    // A table of one cell draws all four lines.
    const int w = black.width();
    const int h = black.height();
    for (const QPoint p : {QPoint(w / 2, 1), QPoint(w / 2, h - 2), QPoint(1, h / 2), QPoint(w - 2, h / 2)})
        EXPECT_TRUE(ink(black, p.x(), p.y())) << p.x() << "," << p.y();
    vm.updateSelect({10, 10}, 0);
    const QImage shaded = BoardCapture::frameOf(element);
    const int grey = qGray(shaded.pixel(60, 20));
    EXPECT_GT(grey, 150);
    EXPECT_LT(grey, 240);
}

/*
 * Renders labels built in memory to images and checks sizes, single pixels and the state the
 * board's elements are left in. Drawing a label sets the serial element to the copy asked for, so
 * the index read back afterwards tells which copy was drawn last. The other cases cover where the
 * background shows, which row reaches the fill hook, and what a label without width or with
 * unreadable elements gives.
 */
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"

#include "print_panel_labels.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PrintPanelLabels;

namespace {

std::optional<qint64> serialIndexOf(PrintLabelBoard& board)
{
    // The first serial element found decides the result; a board without one gives none, which
    // compares unequal to any expected number.
    for (const auto& view : board.elements()->getLastState()) {
        const RibbonModel model = view->ribbonViewModel->getLastState();
        if (const auto* serial = std::get_if<SerialRibbonModel>(&model))
            return serial->index;
    }
    return std::nullopt;
}

bool sameImage(const QImage& a, const QImage& b)
{
    // QImage's == also compares the pixel format, so both sides are brought to one format first.
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(PrintLabelBoard, RendersOneDotPerPixelAndNumbersOnlyItsOwnCopy)
{
    const TemplateModel model = label({text(QStringLiteral("Spare parts")), serial()}, 0);
    // Counted before the board is built, so an entry added by its constructor would show up too.
    const size_t editorLists = editAllRibbonProvider().size();
    const size_t editorDocuments = editTemplateViewModelProvider().size();
    PrintLabelBoard board(model);
    EXPECT_TRUE(board.hasSerialOrExcel());
    EXPECT_FALSE(board.hasExcel());
    EXPECT_EQ(board.document()->getLabelBgRect(), QRectF(0, 0, 400, 240));

    const QImage one = board.renderLabel(1, 1);
    EXPECT_EQ(serialIndexOf(board), 1);
    const QImage two = board.renderLabel(2, 2);
    EXPECT_EQ(serialIndexOf(board), 2);
    EXPECT_EQ(one.size(), QSize(400, 240));  // captured unturned; the road turns it
    EXPECT_EQ(two.size(), QSize(400, 240));
    // Going back from copy 2 to copy 1 must give the same pixels, so a render may not depend on
    // the one before it.
    EXPECT_TRUE(sameImage(board.renderLabel(1, 1), one));
    // The label is white where nothing is drawn.
    EXPECT_EQ(QColor(one.pixel(200, 236)), QColor(Qt::white));

    // Nothing reaches the editor's holders.
    EXPECT_EQ(editAllRibbonProvider().size(), editorLists);
    EXPECT_EQ(editTemplateViewModelProvider().size(), editorDocuments);
}

TEST(PrintLabelBoard, PrintsWithoutTheBackgroundAndCoversWithIt)
{
    QTemporaryDir dir;
    QImage red(50, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("bg.png"));
    ASSERT_TRUE(red.save(path));
    TemplateModel model = label({text(QStringLiteral("A"))});
    model.bg = {path};
    PrintLabelBoard board(model);
    EXPECT_FALSE(board.hasSerialOrExcel());
    EXPECT_EQ(QColor(board.renderPlain().pixel(200, 200)), QColor(Qt::white));
    EXPECT_EQ(QColor(board.renderCover().pixel(200, 200)), QColor(Qt::red));
    // At scale 0.5 the label point (200, 200) used above falls on pixel (100, 100).
    EXPECT_EQ(QColor(board.preview(0.5).pixel(100, 100)), QColor(Qt::red));
}

TEST(PrintLabelBoard, BoundRowsGoThroughTheFillHook)
{
    QList<int> rows;
    PrintLabelBoard board(label({serial()}), [&](EditAllRibbon&, int row) { rows.append(row); });
    board.renderLabel(3, 2);
    board.showLabel(4, 3);
    // The second argument is the row and the first the copy: the hook gets 2 and 3, while the
    // serial ends at 4.
    EXPECT_EQ(rows, (QList<int>{2, 3}));
    EXPECT_EQ(serialIndexOf(board), 4);
}

TEST(PrintLabelBoard, LabelsWithoutASizeOrUnreadableElementsDrawNothingOrOnlyTheLabel)
{
    // A label of no width is held at the smallest width a label may have.
    TemplateModel empty = label({});
    empty.width = 0;
    PrintLabelBoard none(empty);
    EXPECT_FALSE(none.renderPlain().isNull());

    TemplateModel broken = label({});
    broken.ribbonData = QStringLiteral("{not json");
    PrintLabelBoard blank(broken);
    EXPECT_TRUE(blank.elements()->getLastState().isEmpty());
    EXPECT_EQ(blank.renderPlain().size(), QSize(400, 240));
}

/*
 * Computes card positions by plain arithmetic: the width gives the column count, that gives the
 * cell size, and both place an index row by row.
 */
#include "pages/home/widget/template_grid_layout.h"

#include "manager/screen/screen_manage.h"

#include <QtGlobal>

#include <cmath>

int TemplateGridLayout::columnsFor(double width) const
{
    // One column at least, so the divisions by the count stay valid.
    if (width <= 0 || maxCrossAxisExtent <= 0)
        return 1;
    // With cells of 240 and gaps of 20, a width of 1000 gives 1000 / 260 = 3.85, hence 4 columns
    // of (1000 - 60) / 4 = 235.
    return qMax(1, int(std::ceil(width / (maxCrossAxisExtent + crossAxisSpacing))));
}

QSizeF TemplateGridLayout::cellSize(double width) const
{
    const int columns = columnsFor(width);
    const double w = qMax(0.0, (width - crossAxisSpacing * (columns - 1)) / columns);
    return QSizeF(w, childAspectRatio > 0 ? w / childAspectRatio : w);
}

QRectF TemplateGridLayout::cellRect(int index, double width) const
{
    const int columns = columnsFor(width);
    const QSizeF cell = cellSize(width);
    const int row = index / columns;
    const int column = index % columns;
    return QRectF(column * (cell.width() + crossAxisSpacing), row * (cell.height() + mainAxisSpacing), cell.width(),
                  cell.height());
}

double TemplateGridLayout::contentHeight(int count, double width) const
{
    if (count <= 0)
        return 0;
    // Rounds up in whole numbers: 9 cards in 4 columns make 12 / 4 = 3 rows, with two gaps.
    const int rows = (count + columnsFor(width) - 1) / columnsFor(width);
    return rows * cellSize(width).height() + (rows - 1) * mainAxisSpacing;
}

const TemplateGridLayout& sliverGridDelegateWithMaxCrossAxisExtent()
{
    static const TemplateGridLayout layout{uiRatio(240), uiRatio(20), uiRatio(20), 0.8};
    return layout;
}

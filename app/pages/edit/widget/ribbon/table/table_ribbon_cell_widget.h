#pragma once
// One cell of a table as the table renderer draws it (a plain cell, or a merged area's master
// over the whole area): its ground, its own top and left lines, the closing bottom and right
// lines of the last row and column, and its text.
#include "pages/edit/models/ribbon/table/ezi_table_model.h"

#include <QRectF>

class QPainter;

class TableRibbonCellWidget {
public:
    // Selection shading: black at alpha 0x3C.
    static constexpr unsigned kSelectedColor = 0x3C000000;

    TableRibbonCellWidget(const EZITableModel& cell, const QRectF& rect, bool selected);

    QRectF getRect() const { return m_rect; }
    // Draws into the table's unturned coordinates.
    void paint(QPainter& painter) const;

private:
    void textContent(QPainter& painter) const;

    const EZITableModel& m_cell;
    QRectF m_rect;
    bool m_selected;
};

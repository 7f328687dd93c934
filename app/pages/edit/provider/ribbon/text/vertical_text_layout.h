#pragma once
// Vertical element text: one user-perceived character (grapheme cluster) under the other, so
// emoji and combining marks stay whole; columns run left to right and a new column starts at
// a line break or where the next character would pass the available height.
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <limits>

class QPainter;

class VerticalTextLayout {
public:
    struct Cell {
        QString grapheme;
        QRectF box;  // relative to the block's top-left
    };

    // columnGap: the space between columns as a multiple of the font size (negative counts
    // as 0), the vertical line spacing of the element.
    VerticalTextLayout(const QString& text, const RibbonTextStyle& style, double columnGap = 0,
                       double maxHeight = std::numeric_limits<double>::infinity());

    // The laid-out block: the columns side by side and the tallest column's height.
    QSizeF size() const { return m_size; }
    const QList<Cell>& cells() const { return m_cells; }
    int columnCount() const { return m_columns; }

    // Draws every character centred in its cell, the block's top-left at topLeft.
    void draw(QPainter& painter, const QPointF& topLeft) const;

    // The grapheme clusters of a text, in order.
    static QList<QString> graphemes(const QString& text);

private:
    RibbonTextStyle m_style;
    QList<Cell> m_cells;
    QSizeF m_size;
    int m_columns = 0;
};

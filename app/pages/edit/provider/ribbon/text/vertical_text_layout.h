#pragma once
// Vertical element text: one user-perceived character (grapheme cluster) under the other, so
// emoji and combining marks stay whole. Columns run top to bottom and follow each other from
// right to left; a new column starts at a line break or where the next character would pass
// the available height. Latin letters, digits and full-width forms lie turned a quarter turn
// clockwise, reading downwards; other characters (CJK) stand upright.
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
        QRectF box;  // relative to the block's top-left, as placed (turned cells are as wide as a line)
        bool turned = false;  // drawn a quarter turn clockwise
    };

    // Along the columns: 0 top, 1 centre, any other value bottom.
    enum class Align { top, centre, bottom };
    static Align alignOf(int textAlignment);

    // columnGap: the space between columns, characterGap: the space between characters of a
    // column, each a multiple of the font size (negative counts as 0).
    VerticalTextLayout(const QString& text, const RibbonTextStyle& style, double columnGap = 0,
                       double maxHeight = std::numeric_limits<double>::infinity(), double characterGap = 0,
                       Align align = Align::top);

    // The laid-out block: the columns side by side and the tallest column's height (the
    // available height when columns are centred or at the bottom and that height is finite).
    QSizeF size() const { return m_size; }
    const QList<Cell>& cells() const { return m_cells; }
    int columnCount() const { return m_columns; }

    // Draws every character in its cell, the block's top-left at topLeft.
    void draw(QPainter& painter, const QPointF& topLeft) const;

    // The grapheme clusters of a text, in order.
    static QList<QString> graphemes(const QString& text);

private:
    RibbonTextStyle m_style;
    QList<Cell> m_cells;
    QSizeF m_size;
    int m_columns = 0;
};

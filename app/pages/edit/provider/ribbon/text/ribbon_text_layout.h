#pragma once
// One horizontal paragraph of element text laid out with Qt's text layout: the same layout
// gives the measured box and draws the lines, so what is measured is what is printed.
#include "pages/edit/provider/ribbon/text/ribbon_text_style.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <limits>
#include <memory>

class QPainter;
class QTextLayout;

class RibbonTextLayout {
public:
    // Lines wrap at word boundaries (anywhere inside a word longer than a line) within
    // maxWidth canvas dots; a line break in the text starts a new line.
    RibbonTextLayout(const QString& text, const RibbonTextStyle& style,
                     double maxWidth = std::numeric_limits<double>::infinity());
    ~RibbonTextLayout();
    RibbonTextLayout(RibbonTextLayout&&) noexcept;
    RibbonTextLayout& operator=(RibbonTextLayout&&) noexcept;

    // Width: the widest line, or maxWidth once a line had to wrap. Height: one line step per
    // line after the first (the style's line height × font size, else the font's height) plus
    // the font's height for the last, so no extra leading sits above the first line or below
    // the last. An empty text is one line high and 0 wide.
    QSizeF size() const { return m_size; }
    int lineCount() const { return int(m_lineTops.size()); }

    // Draws the lines in the style's colour into a box boxWidth wide whose top-left is at
    // topLeft; each line is placed left, centred or right by `alignment`.
    void draw(QPainter& painter, const QPointF& topLeft, double boxWidth, Qt::Alignment alignment) const;

private:
    RibbonTextStyle m_style;
    std::unique_ptr<QTextLayout> m_layout;
    QList<double> m_lineTops;
    QSizeF m_size;
};

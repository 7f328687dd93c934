/*
 * Paints one table cell in layers: the selection shading, the lines as filled rectangles, then the
 * text with its optional black ground. paint moves the origin to the cell's corner, so that both
 * methods work in the cell's own coordinates, and moves it back at the end. The cell is held by
 * reference, so the model must outlive this object.
 */
#include "pages/edit/widget/ribbon/table/table_ribbon_cell_widget.h"

#include "manager/screen/screen_manage.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

TableRibbonCellWidget::TableRibbonCellWidget(const EZITableModel& cell, const QRectF& rect, bool selected)
    : m_cell(cell)
    , m_rect(rect)
    , m_selected(selected)
{
}

void TableRibbonCellWidget::paint(QPainter& painter) const
{
    const double l = m_cell.lineWidth;
    const double w = m_rect.width();
    const double h = m_rect.height();
    const double h0 = uiRatio(0.5);
    painter.translate(m_rect.topLeft());
    if (m_selected)
        painter.fillRect(QRectF(0, 0, w, h), QColor::fromRgba(kSelectedColor));
    const QColor line = Qt::black;
    painter.fillRect(QRectF(0, 0, w, l), line);
    // The closing lines lie inside the rectangle: with a height of 60 and a line of 2, the bottom
    // one covers 58 to 60.
    if (m_cell.isLastRow)
        painter.fillRect(QRectF(h0, h - l, w - h0, l), line);
    // Starts h0 down; the top line already covers that strip as long as lines are at least h0
    // thick.
    painter.fillRect(QRectF(0, h0, l, h - h0), line);
    if (m_cell.isLastColumn)
        painter.fillRect(QRectF(w - l, h0, l, h - h0), line);
    textContent(painter);
    painter.translate(-m_rect.topLeft());
}

void TableRibbonCellWidget::textContent(QPainter& painter) const
{
    const double l = m_cell.lineWidth;
    // With a width of 100 and a line of 2, text gets 98 in an inner cell and 96 in the last
    // column, where the closing line takes its share.
    const double w = m_rect.width() - (m_cell.isLastColumn ? 2 * l : l);
    // Still includes the top line, which is taken off as h - l below.
    const double h = m_rect.height() - (m_cell.isLastRow ? l : 0);
    if (w <= 0 || h - l <= 0)
        return;
    const CellTextStyle style = m_cell.textStyle.getTextStyle();
    QFont font(style.family);
    // A pixel size must be above zero, so a font size of 0.3, which rounds to 0, is raised to 1.
    font.setPixelSize(std::max(1, qRound(style.fontSize)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.lineThrough);
    if (style.letterSpacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    Qt::Alignment align = Qt::AlignLeft;
    if (m_cell.textStyle.alignment == TextAlignmentType::center)
        align = Qt::AlignHCenter;
    else if (m_cell.textStyle.alignment == TextAlignmentType::right)
        align = Qt::AlignRight;
    // One layout both measures the wrapped text and draws it.
    QTextLayout layout(m_cell.text, font);
    double t = 0;
    if (!m_cell.text.isEmpty()) {
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it is set before the height is
            // read. After the loop t is the height of all lines.
            line.setLineWidth(w);
            line.setPosition(QPointF(0, t));
            t += line.height();
        }
        layout.endLayout();
    }
    // With h 60, l 2 and t 20 the text starts at 19. Text taller than the space gets a negative
    // offset: a t of 70 starts at -6.
    const QRectF box(l, (h - l - t) / 2, w, h - l);
    // The inverted ground fills the cell inside its lines, wherever the text sits.
    if (m_cell.antiWhite && !m_selected)
        painter.fillRect(QRectF(l, l, w, h - l), Qt::black);
    if (m_cell.text.isEmpty())
        return;
    painter.setPen(style.color);
    layout.draw(&painter, box.topLeft());
}

/*
 * Turns a text into positioned character cells and paints them. The constructor splits the text
 * into grapheme clusters, fills columns from the top, and only then mirrors them, since the right
 * edge depends on the total width of all columns. Alignment is applied in that last pass as a
 * shift per column. draw() reads the finished cells and measures nothing again.
 */
#include "pages/edit/provider/ribbon/text/vertical_text_layout.h"

#include "common/extension/string_extension.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

// The limit counts UTF-16 units, and a cluster that would cross it is left out whole.
QList<QString> VerticalTextLayout::graphemes(const QString& text)
{
    QList<QString> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Each grapheme is laid out on its own: as many as the text layouts draw at most.
    for (qsizetype end = finder.toNextBoundary(); end != -1 && end <= StringEX::kMaxLaidOutChars;
         end = finder.toNextBoundary()) {
        if (end > start)
            result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

VerticalTextLayout::Align VerticalTextLayout::alignOf(int textAlignment)
{
    switch (textAlignment) {
    case 0:
        return Align::top;
    case 1:
        return Align::centre;
    default:
        return Align::bottom;
    }
}

VerticalTextLayout::VerticalTextLayout(const QString& text, const RibbonTextStyle& style, double columnGap, double maxHeight,
                                       double characterGap, Align align)
    : m_style(style)
{
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    const double step = style.lineHeight ? *style.lineHeight * style.fontSize : metrics.height();
    // Gaps scale with the font: a factor of 0.5 at font size 40 gives 20 dots.
    const double gap = std::max(0.0, columnGap) * style.fontSize;
    const double between = std::max(0.0, characterGap) * style.fontSize;

    // Columns are laid out left to right first and mirrored once the block's width is known.
    struct Pending {
        QString grapheme;
        QSizeF size;
        // Measured from the column's own top, before the alignment shift.
        double top;
        bool turned;
    };
    struct Column {
        QList<Pending> cells;
        double left = 0;
        double width = 0;
        double height = 0;
    };
    QList<Column> columns;
    Column column;
    double left = 0;
    // Advances past the column and one gap, so after the last column `left` is a gap too far; the
    // width below takes that off.
    auto closeColumn = [&] {
        column.left = left;
        left += column.width + gap;
        columns.append(column);
        column = Column();
    };

    for (const QString& g : graphemes(text)) {
        // A carriage return with its line feed forms one cluster, so it closes one column, not
        // two. Two breaks in a row leave an empty column of no width that still takes up a gap.
        if (g == QLatin1String("\n") || g == QLatin1String("\r\n") || g == QChar(QChar::LineSeparator)) {
            closeColumn();
            continue;
        }
        const bool turned = StringEX::notWord(g);
        const double advance = metrics.horizontalAdvance(g);
        // A turned character is a line wide and as long as its advance along the column.
        const QSizeF size = turned ? QSizeF(step, advance) : QSizeF(advance, step);
        const double top = column.cells.isEmpty() ? 0 : column.height + between;
        // With 100 available and a step of 40, upright characters end at 40 and 80; the third
        // would end at 120 and opens a new column. A column's first character is exempt, so one
        // taller than the limit still gets placed.
        if (!column.cells.isEmpty() && top + size.height() > maxHeight) {
            closeColumn();
            column.cells.append({g, size, 0, turned});
            column.width = size.width();
            column.height = size.height();
            continue;
        }
        column.cells.append({g, size, top, turned});
        column.width = std::max(column.width, size.width());
        column.height = top + size.height();
    }
    // A break at the very end adds no empty column, while an empty text still counts as one.
    if (!column.cells.isEmpty() || columns.isEmpty())
        closeColumn();

    // The last column has no gap after it.
    const double width = std::max(0.0, left - gap);
    double tallest = 0;
    for (const Column& c : columns)
        tallest = std::max(tallest, c.height);
    const double height = align != Align::top && std::isfinite(maxHeight) ? std::max(tallest, maxHeight) : tallest;
    for (const Column& c : columns) {
        // A column 80 high in a block 200 high moves down by 60 when centred and by 120 at the
        // bottom.
        const double shift = align == Align::top ? 0 : (align == Align::centre ? (height - c.height) / 2 : height - c.height);
        // The first column at the right edge.
        const double right = width - c.left;
        for (const Pending& p : c.cells) {
            // Two columns 40 wide with a gap of 20 make the block 100 wide: the first starts at
            // 60, the second at 0. Narrower characters are centred in their column.
            const double x = right - c.width + (c.width - p.size.width()) / 2;
            m_cells.append({p.grapheme, QRectF(QPointF(x, p.top + shift), p.size), p.turned});
        }
    }
    m_columns = int(columns.size());
    m_size = QSizeF(width, height);
}

void VerticalTextLayout::draw(QPainter& painter, const QPointF& topLeft) const
{
    painter.save();
    painter.setPen(m_style.color);
    // The point size is resolved through the device's resolution, so the font is made for that
    // device to keep the pixel size that was measured.
    painter.setFont(painter.device() ? m_style.font(painter.device()->logicalDpiY()) : m_style.font());
    for (const Cell& cell : m_cells) {
        const QRectF box = cell.box.translated(topLeft);
        if (!cell.turned) {
            painter.drawText(box, Qt::AlignCenter, cell.grapheme);
            continue;
        }
        painter.save();
        // Turning about the cell's centre keeps the character inside its box: a cell 40 wide and
        // 22 high is drawn as 22 × 40 from (-11, -20).
        painter.translate(box.center());
        painter.rotate(90);
        // Unturned, the cell is as wide as the advance and a line high.
        painter.drawText(QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()), Qt::AlignCenter,
                         cell.grapheme);
        painter.restore();
    }
    painter.restore();
}

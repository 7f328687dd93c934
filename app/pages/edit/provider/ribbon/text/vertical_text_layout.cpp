#include "pages/edit/provider/ribbon/text/vertical_text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>

QList<QString> VerticalTextLayout::graphemes(const QString& text)
{
    QList<QString> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            result.append(text.mid(start, end - start));
        start = end;
    }
    return result;
}

VerticalTextLayout::VerticalTextLayout(const QString& text, const RibbonTextStyle& style, double columnGap, double maxHeight)
    : m_style(style)
{
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    const double step = style.lineHeight ? *style.lineHeight * font.pixelSize() : metrics.height();
    const double gap = std::max(0.0, columnGap) * font.pixelSize();

    // Cells of the current column, placed once its width is known.
    struct Pending {
        QString grapheme;
        double width;
        double top;
    };
    QList<Pending> column;
    double left = 0;
    double columnWidth = 0;
    double columnHeight = 0;
    double tallest = 0;
    auto closeColumn = [&] {
        for (const Pending& p : column)
            m_cells.append({p.grapheme, QRectF(left + (columnWidth - p.width) / 2, p.top, p.width, step)});
        tallest = std::max(tallest, columnHeight);
        left += columnWidth + gap;
        ++m_columns;
        column.clear();
        columnWidth = 0;
        columnHeight = 0;
    };

    for (const QString& g : graphemes(text)) {
        if (g == QLatin1String("\n") || g == QLatin1String("\r\n") || g == QChar(QChar::LineSeparator)) {
            closeColumn();
            continue;
        }
        if (!column.isEmpty() && columnHeight + step > maxHeight)
            closeColumn();
        const double width = metrics.horizontalAdvance(g);
        column.append({g, width, columnHeight});
        columnWidth = std::max(columnWidth, width);
        columnHeight += step;
    }
    if (!column.isEmpty() || m_columns == 0)
        closeColumn();
    // The last column has no gap after it.
    m_size = QSizeF(std::max(0.0, left - gap), tallest);
}

void VerticalTextLayout::draw(QPainter& painter, const QPointF& topLeft) const
{
    painter.save();
    painter.setPen(m_style.color);
    painter.setFont(m_style.font());
    for (const Cell& cell : m_cells)
        painter.drawText(cell.box.translated(topLeft), Qt::AlignCenter, cell.grapheme);
    painter.restore();
}

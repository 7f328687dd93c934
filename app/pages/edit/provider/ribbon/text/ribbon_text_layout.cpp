/*
 * Lays a text out once, in the constructor, and keeps the resulting QTextLayout for drawing. The
 * constructor gives each line its top and derives the box from the line count and the widest line.
 * draw() changes nothing in the layout: it only shifts each line sideways, so one object can be
 * drawn repeatedly and into boxes of different widths.
 */
#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"

#include "common/extension/string_extension.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Lines left as wide as their text when nothing limits them.
constexpr double kUnbounded = 1e9;

} // namespace

RibbonTextLayout::RibbonTextLayout(const QString& text, const RibbonTextStyle& style, double maxWidth)
    : m_style(style)
{
    const QString laidOut = StringEX::layoutText(text);
    const QFont font = style.font();
    m_layout = std::make_unique<QTextLayout>(laidOut, font);
    const bool bounded = std::isfinite(maxWidth);
    // A negative width counts as 0, and an infinite one becomes a very long line with wrapping
    // off.
    const double lineWidth = bounded ? std::max(0.0, maxWidth) : kUnbounded;
    QTextOption option;
    option.setWrapMode(bounded ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);

    const QFontMetricsF metrics(font);
    const double natural = metrics.ascent() + metrics.descent();
    const double step = style.lineHeight ? *style.lineHeight * style.fontSize : natural;

    double widest = 0;
    bool wrapped = false;
    m_layout->beginLayout();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        // The count of stored tops is this line's index, so it is read before the append: with a
        // step of 48 the third line sits at 96.
        const double top = m_lineTops.size() * step;
        line.setPosition(QPointF(0, top));
        m_lineTops.append(top);
        widest = std::max(widest, line.naturalTextWidth());
        const int end = line.textStart() + line.textLength();
        // A line that stops short of the text's end without a line separator was broken by the
        // width limit, not by the text.
        if (end < laidOut.size() && laidOut.at(end - 1) != QChar::LineSeparator)
            wrapped = true;
    }
    m_layout->endLayout();
    if (m_lineTops.isEmpty())
        m_lineTops.append(0);

    const double width = wrapped ? lineWidth : std::min(widest, bounded ? lineWidth : widest);
    // Three lines with a step of 48 and a font height of 45 give 2 × 48 + 45 = 141.
    m_size = QSizeF(width, (m_lineTops.size() - 1) * step + natural);
}

// The destructor and moves are defined here because unique_ptr needs the complete QTextLayout,
// which the header only declares.
RibbonTextLayout::~RibbonTextLayout() = default;
RibbonTextLayout::RibbonTextLayout(RibbonTextLayout&&) noexcept = default;
RibbonTextLayout& RibbonTextLayout::operator=(RibbonTextLayout&&) noexcept = default;

void RibbonTextLayout::draw(QPainter& painter, const QPointF& topLeft, double boxWidth, Qt::Alignment alignment) const
{
    painter.save();
    painter.setPen(m_style.color);
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        // A 150 wide line in a 200 wide box leaves 50: centred it starts at 25, right-aligned at
        // 50. A line wider than the box gives a negative offset and sticks out on the left.
        const double free = boxWidth - line.naturalTextWidth();
        double x = 0;
        if (alignment & Qt::AlignHCenter)
            x = free / 2;
        else if (alignment & Qt::AlignRight)
            x = free;
        line.draw(&painter, topLeft + QPointF(x, 0));
    }
    painter.restore();
}

/*
 * Draws arc text one character at a time, each as its own small text layout turned to follow the
 * circle, and then the decorations. paint() makes a new layout for the size it is given and writes
 * the box to the shared frame before it draws. The static functions pass straight through to the
 * layout class.
 */
#include "pages/edit/widget/board_widget/circular_text/circular_text_painter.h"

#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"
#include "pages/edit/widget/board_widget/circular_text/circular_text_layout.h"

#include <QPainter>
#include <QPen>

#include <cmath>

CircularTextPainter::CircularTextPainter(CircularTextModel model, std::shared_ptr<RibbonLocaltionViewModel> frame)
    : m_model(std::move(model))
    , m_frame(std::move(frame))
{
}

double CircularTextPainter::getRadius(const CircularTextModel& model)
{
    return CircularTextLayout::getRadius(model);
}

QRectF CircularTextPainter::getTextRect(const QSizeF& size, const CircularTextModel& model)
{
    return CircularTextLayout::getTextRect(size, model);
}

void CircularTextPainter::paint(QPainter& painter, const QSizeF& size) const
{
    const CircularTextLayout layout(m_model, size);
    if (layout.isEmpty())
        // Nothing drawn keeps the box last measured, so the frame a refit gives it stays
        // where the user can take it again.
        return;
    // Without a frame the text is still drawn and only its box goes unreported.
    if (m_frame)
        m_frame->arcTextRect = layout.textRect();

    painter.save();
    for (const CircularTextLayout::Glyph& glyph : layout.glyphs()) {
        const RibbonTextLayout character(glyph.text, m_model.style);
        const QSizeF box = character.size();
        painter.save();
        painter.translate(glyph.centre);
        // A character at 270 degrees turns by 360 and stands straight, while one at 202.5 turns by
        // 292.5 and so leans 67.5 degrees to the left. The origin is now the character's centre,
        // so drawing from minus half its box centres it there.
        painter.rotate(glyph.angle + 90);
        character.draw(painter, QPointF(-box.width() / 2, -box.height() / 2), box.width(), Qt::AlignLeft);
        painter.restore();
    }

    QPen pen(m_model.style.color);
    pen.setWidthF(1.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const CircularTextLayout::Arc& arc : layout.decorations()) {
        // The radius can be negative, as when the underline's inset exceeds it (8 - 10 = -2); the
        // rectangle needs a positive size.
        const double r = std::abs(arc.radius);
        const QRectF circle(arc.centre.x() - r, arc.centre.y() - r, 2 * r, 2 * r);
        // Qt counts angles counter-clockwise in sixteenths of a degree; the canvas clockwise.
        painter.drawArc(circle, int(std::lround(-arc.startAngle * 16)), int(std::lround(-arc.sweep * 16)));
    }
    painter.restore();
}

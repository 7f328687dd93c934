/*
 * Works out which millimetre marks a ruler needs at the current zoom and draws them with the base
 * line, the numbers and the selected extent. ticks() is pure arithmetic on the model, in pixels
 * from the scale's 0, and paint() asks it for just the marks near the exposed area. scaleOffset()
 * links the two coordinate systems: paint() shifts the painter by it once, so what is drawn
 * afterwards uses scale coordinates.
 */
#include "pages/edit/widget/board_widget/ruler_custom_painter.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"

#include <QPainter>

#include <cmath>

namespace {

// The coarsest marking, far beyond any label; it keeps the arithmetic within its integers.
constexpr qint64 kMaxUnitMm = 1'000'000'000;

} // namespace

RulerCustomPainter::RulerCustomPainter(RluerModel model)
    : m_model(std::move(model))
{
}

QList<RulerTick> RulerCustomPainter::ticks(const RluerModel& model, double fromX, double toX)
{
    QList<RulerTick> result;
    const double perMm = 5 * model.unitRatio;
    // The comparisons are negated so that a NaN fails them too. Past this point the divisions by
    // the step have a positive, finite divisor.
    if (!(model.maxValue > 0) || !std::isfinite(model.maxValue) || !(perMm > 0) || !std::isfinite(perMm))
        return result;
    const double last = std::floor(model.maxValue);
    // Ticks closer than two thick strokes would merge into a band: a long label seen whole marks
    // every 5, 10, 50, 100 … millimetres instead, each level longer every 5th or 2nd and 10th.
    const double minSpacing = 2 * std::max(model.thickStroke, 1.0);
    // The unit goes 1, 5, 10, 50, 100. With unitRatio 0.1 a millimetre is 0.5 pixels and the
    // default thick stroke asks for 4, so 1 (0.5) and 5 (2.5) are too close and 10 (5 pixels) is
    // taken.
    qint64 unit = 1;
    bool nextTimesFive = true;
    while (unit * perMm < minSpacing && unit <= last && unit < kMaxUnitMm) {
        unit *= nextTimesFive ? 5 : 2;
        nextTimesFive = !nextTimesFive;
    }
    // nextTimesFive now tells which factor would come next, so the middle mark falls on the next
    // coarser unit: 5 for unit 1, 10 for unit 5, 50 for unit 10.
    const qint64 middle = unit * (nextTimesFive ? 5 : 2);
    const qint64 longer = unit * 10;
    const double step = double(unit) * perMm;
    // Only the ticks inside [fromX, toX], so a long label costs no more than its visible part.
    const double first = std::max(0.0, std::ceil(fromX / step));
    // Both bounds count steps, not millimetres. The default range of ±1e300 loses to 0 and to the
    // last mark, so it selects the whole scale.
    const double end = std::min(std::floor(last / double(unit)), std::floor(toX / step));
    for (double i = first; i <= end; ++i) {
        const qint64 mm = qint64(i) * unit;
        RulerTick tick{int(mm), i * step, RulerTick::Kind::Short};
        // The longer multiple is tested first because it is a multiple of the middle one as well.
        // The mark at 0 is Long at every unit.
        if (mm % longer == 0)
            tick.kind = RulerTick::Kind::Long;
        else if (mm % middle == 0)
            tick.kind = RulerTick::Kind::Middle;
        result.append(tick);
    }
    return result;
}

double RulerCustomPainter::scaleOffset(const RluerModel& model, double width)
{
    // The result is negative when the scale is longer than the ruler: 300 wide with a scale of 400
    // starts at -50.
    return (width - model.scaleLength()) / 2;
}

void RulerCustomPainter::paint(QPainter& painter, const QSizeF& size) const
{
    const RluerModel& m = m_model;
    // With the numbers above, the ticks move down by a to make room, and the short ones by b more,
    // which brings their lower ends near the base line.
    const double a = m.textDrawDown ? 0 : uiRatio(15);
    const double b = m.textDrawDown ? 0 : uiRatio(4);
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double off = scaleOffset(m, size.width());
    const double top = m.topMargin + uiRatio(3);
    if (m.ribbonPositionRect) {
        const QRectF& r = *m.ribbonPositionRect;
        // Filled before the translation, so off and top are added by hand, and before the ticks,
        // so they stay visible on top of it.
        painter.fillRect(QRectF(r.left() + off, top + a, r.width(), m.longTick), QColor::fromRgba(kMidThemeColor));
    }
    painter.translate(off, top);

    const double baseY = m.textDrawDown ? 0 : 2 * m.longTick + m.textGap - uiRatio(2);
    painter.setPen(QPen(Qt::black, uiRatio(1)));
    painter.drawLine(QPointF(-uiRatio(1), baseY), QPointF(m.scaleLength() + uiRatio(1), baseY));

    // Ticks outside the exposed part are skipped; a number may start up to its width before its tick.
    const QRectF visible = painter.clipBoundingRect();
    // The clip is read after the translation and is therefore in scale coordinates, as ticks()
    // expects. The margin keeps a number whose tick lies just outside but whose digits reach in.
    const double margin = 4 * m.textStyle.fontSize + 2 * m.unitRatio;
    const QList<RulerTick> marks = visible.isValid() ? ticks(m, visible.left() - margin, visible.right() + margin)
                                                     : ticks(m);
    // Flat caps end a tick exactly at its length; Qt's default square cap would add half a stroke
    // at each end.
    const QPen thick(Qt::black, m.thickStroke, Qt::SolidLine, Qt::FlatCap);
    const QPen thin(Qt::black, m.thinStroke, Qt::SolidLine, Qt::FlatCap);
    const QFont font = m.textStyle.font();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const double textTop = m.textDrawDown ? m.longTick + m.textGap : 0;
    for (const RulerTick& tick : marks) {
        switch (tick.kind) {
        case RulerTick::Kind::Long: {
            painter.setPen(thick);
            painter.drawLine(QPointF(tick.x, a), QPointF(tick.x, a + m.longTick));
            painter.setPen(Qt::black);
            const QString number = QString::number(tick.millimetre);
            // drawText() takes the baseline, so the ascent is added to put the top of the text
            // line at textTop.
            painter.drawText(QPointF(tick.x - 2 * m.unitRatio, textTop + metrics.ascent()), number);
            break;
        }
        case RulerTick::Kind::Middle:
            painter.setPen(thick);
            painter.drawLine(QPointF(tick.x, a), QPointF(tick.x, a + m.midTick));
            break;
        case RulerTick::Kind::Short:
            painter.setPen(thin);
            painter.drawLine(QPointF(tick.x, a + b), QPointF(tick.x, a + b + m.shortTick));
            break;
        }
    }
    painter.restore();
}

bool RulerCustomPainter::shouldRepaint(const RulerCustomPainter& old) const
{
    // A different zoom, stroke or text direction alone counts as no change here;
    // RulerWidget::setModel adds its own check of the length.
    return m_model.ribbonPositionRect != old.m_model.ribbonPositionRect;
}

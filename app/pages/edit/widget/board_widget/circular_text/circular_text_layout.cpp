/*
 * Turns a text and an angle into character positions on a circle. The constructor does all the
 * work: it splits the text, derives the radius from the first character's width and the step
 * between neighbours, places each centre by its angle and takes the box from the spread of the
 * centres. decorations() later builds its arcs from the stored angle, radius and centre.
 */
#include "pages/edit/widget/board_widget/circular_text/circular_text_layout.h"

#include "common/log/llog.h"
#include "pages/edit/provider/ribbon/text/ribbon_text_layout.h"
#include "pages/edit/provider/ribbon/text/vertical_text_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = 0.017453292519943295;
// Canvas dots per millimetre of letter spacing on the arc (203 / 25.4).
constexpr double kDotsPerMM = 7.9921259842519685;

QSizeF measured(const QString& character, const RibbonTextStyle& style)
{
    return RibbonTextLayout(character, style).size();
}

struct Metrics {
    QList<QString> characters;
    QSizeF first;
    QSizeF last;
};

// Only the first and last characters are measured, because the radius and the box use no others.
// The empty check has to come before front() and back().
Metrics metricsOf(const CircularTextModel& model)
{
    Metrics m;
    m.characters = VerticalTextLayout::graphemes(model.text);
    if (m.characters.isEmpty())
        return m;
    m.first = measured(m.characters.front(), model.style);
    m.last = m.characters.size() == 1 ? m.first : measured(m.characters.back(), model.style);
    return m;
}

// Takes the first character's width, the letter spacing in dots and 6 more as the chord between
// neighbouring centres, and solves chord = 2·r·sin(step/2). Four characters over 180 degrees give
// a sweep of 135 and a step of 45; a chord of 34 then gives 17 / sin(22.5°), about 44.4. With two
// or more characters a negative angle makes the radius negative too.
double radiusOf(int n, double angle, double firstWidth, double letterSpacing)
{
    if (n == 0)
        return 0;
    // A lone character has no neighbour, so a quarter turn stands in for the step; the formula
    // below would divide by n - 1 = 0.
    double step = std::numbers::pi / 2;
    if (n > 1) {
        const double most = 360.0 * (n - 1) / n;
        const double sweep = std::min(angle * (n - 1) / n, most);
        step = sweep / (n - 1) * kDegree;
    }
    const double chord = firstWidth + letterSpacing * kDotsPerMM + 6;
    return chord * 0.5 / std::sin(step * 0.5);
}

// Cuts the angle into n equal slots centred on 270 and returns the middle of slot i. Four
// characters over 180 degrees sit at 202.5, 247.5, 292.5 and 337.5, the same 45 degree step that
// radiusOf() uses.
double thetaOf(int i, int n, double angle)
{
    return angle / n * i + 270 + angle / (2.0 * n) - angle / 2;
}

} // namespace

std::optional<double> CircularTextLayout::effectiveAngle(double angle)
{
    if (!std::isfinite(angle))
        return std::nullopt;
    // A stored angle beyond a full turn spans the whole circle, as the panel's largest angle does.
    return angle == 0 ? 0.01 : std::clamp(angle, -360.0, 360.0);
}

double CircularTextLayout::getRadius(const CircularTextModel& model)
{
    const auto angle = effectiveAngle(model.angle);
    const Metrics m = metricsOf(model);
    if (!angle || m.characters.isEmpty())
        return 0;
    return radiusOf(int(m.characters.size()), *angle, m.first.width(), model.style.letterSpacing.value_or(0));
}

QRectF CircularTextLayout::getTextRect(const QSizeF& area, const CircularTextModel& model)
{
    return CircularTextLayout(model, area).textRect();
}

CircularTextLayout::CircularTextLayout(const CircularTextModel& model, const QSizeF& area)
    : m_model(model)
{
    const auto angle = effectiveAngle(model.angle);
    const Metrics m = metricsOf(model);
    if (!angle || m.characters.isEmpty())
        return;
    m_angle = *angle;
    const int n = int(m.characters.size());
    const double h0 = m.first.height();
    m_radius = radiusOf(n, m_angle, m.first.width(), model.style.letterSpacing.value_or(0));
    // Keeps the centre line of the arc's outermost point h0 / 1.5 from the edge. With h0 = 30 and
    // an area 100 high, a radius of 50 puts the centre at 70 and the arc's top at 20; a radius of
    // -50 puts the centre at 30 and the arc's bottom at 80.
    const double cy = m_angle > 0 ? m_radius + h0 / 1.5 : area.height() + m_radius - h0 / 1.5;
    m_centre = QPointF(area.width() / 2, cy);

    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    m_glyphs.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double theta = thetaOf(i, n, m_angle);
        const double dx = m_radius * std::cos(theta * kDegree);
        const double dy = m_radius * std::sin(theta * kDegree);
        m_glyphs.append({m.characters[i], theta, m_centre + QPointF(dx, dy)});
        const double py = dy + m_radius;
        // The bounds start from the first character, not from 0, which would stretch the box to a
        // point where no character may lie.
        if (i == 0) {
            minX = maxX = dx;
            minY = maxY = py;
        } else {
            minX = std::min(minX, dx);
            maxX = std::max(maxX, dx);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
    }
    const double width = (maxX - minX) + m.first.width() + m.last.width();
    const double height = (maxY - minY) + 1.3 * h0;
    const double left = (area.width() - width) / 2;
    // h0 / 6 is h0 / 1.5 less half a character: the outer edge of an upright character at the
    // arc's top or bottom.
    const double top = m_angle > 0 ? h0 / 6 : area.height() - height - h0 / 6;
    m_textRect = QRectF(left, top, width, height);
    llog().d(QStringLiteral("圆 rect :%1  %2").arg(width).arg(height));
}

QList<CircularTextLayout::Arc> CircularTextLayout::decorations() const
{
    QList<Arc> arcs;
    if (m_glyphs.isEmpty() || (!m_model.underline && !m_model.strikethrough))
        return arcs;
    double start = 270 - m_angle / 2;
    double end = 270 + m_angle / 2;
    double radius = m_radius;
    // Negating the angles mirrors the arc to the lower half of the circle. For -180 the start
    // becomes -360 and the end -180: a clockwise sweep of 180 from the right through the bottom.
    if (m_angle < 0) {
        start = -start;
        end = -end;
        radius = -m_radius;
    }
    if (m_model.underline) {
        // The underline moves towards the centre for a positive angle and away from it for a
        // negative one: from a radius of 50 with font size 20, to 40 or to 60.
        const double inset = m_angle < 0 ? -m_model.style.fontSize * 0.5 : m_model.style.fontSize * 0.5;
        arcs.append({m_centre, radius - inset, start, end - start});
    }
    if (m_model.strikethrough)
        arcs.append({m_centre, radius, start, end - start});
    return arcs;
}

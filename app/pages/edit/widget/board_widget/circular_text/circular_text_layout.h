#pragma once
// Where every character of an arc text goes: the circle through the character centres, each
// character's angle and centre, the arcs of the decorations and the box the text occupies in
// an area. Characters are grapheme clusters, so emoji and combining marks stay whole.
#include "pages/edit/widget/board_widget/circular_text/circular_text_model.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class CircularTextLayout {
public:
    struct Glyph {
        QString text;
        double angle;    // degrees, clockwise from the positive x axis (y down); 270 is straight up
        QPointF centre;  // in the area
    };
    struct Arc {
        QPointF centre;
        double radius;      // of the circle the arc lies on
        double startAngle;  // degrees, canvas convention
        double sweep;       // degrees, clockwise
    };

    // An angle of exactly 0 counts as 0.01 degrees, one beyond ±360 as a full turn. An empty
    // text, or an angle that is not a number, lays out nothing: no glyphs, no arcs and an empty
    // box.
    CircularTextLayout(const CircularTextModel& model, const QSizeF& area);

    bool isEmpty() const { return m_glyphs.isEmpty(); }
    double radius() const { return m_radius; }
    QPointF circleCentre() const { return m_centre; }
    const QList<Glyph>& glyphs() const { return m_glyphs; }
    QList<Arc> decorations() const;  // underline first, then strike-through
    QRectF textRect() const { return m_textRect; }

    // The angle the layout works with: 0 taken as 0.01, beyond ±360 capped at a full turn; none
    // when it is not a number.
    static std::optional<double> effectiveAngle(double angle);
    // The radius of the circle through the character centres; 0 for an empty text.
    static double getRadius(const CircularTextModel& model);
    // The box the text occupies in an area of that size; empty when nothing is laid out.
    static QRectF getTextRect(const QSizeF& area, const CircularTextModel& model);

private:
    CircularTextModel m_model;
    double m_angle = 0;
    double m_radius = 0;
    QPointF m_centre;
    QList<Glyph> m_glyphs;
    QRectF m_textRect;
};

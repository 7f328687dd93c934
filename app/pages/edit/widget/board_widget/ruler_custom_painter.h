#pragma once
// Paints one millimetre ruler: a base line, a tick per millimetre (longer every 5, numbered every
// 10; fewer where millimetres are too close to tell apart) and the extent of the selected
// element, the scale centred on the ruler's length.
#include "pages/edit/widget/board_widget/rluer_model.h"

#include <QList>
#include <QSizeF>

class QPainter;

struct RulerTick {
    enum class Kind { Short, Middle, Long };
    int millimetre = 0;
    double x = 0;  // from the scale's 0
    Kind kind = Kind::Short;
    bool operator==(const RulerTick&) const = default;
};

class RulerCustomPainter {
public:
    explicit RulerCustomPainter(RluerModel model);

    // The ticks from 0 to maxValue rounded down, those with x in [fromX, toX] (scale
    // coordinates) only; none for a scale of no length. Millimetres closer than two thick
    // strokes are marked every 5, 10, 50 … millimetres instead.
    static QList<RulerTick> ticks(const RluerModel& model, double fromX = -1e300, double toX = 1e300);
    // Where the scale starts on a ruler `width` long.
    static double scaleOffset(const RluerModel& model, double width);

    void paint(QPainter& painter, const QSizeF& size) const;
    // A ruler repaints on its own only when the selection extent changed.
    bool shouldRepaint(const RulerCustomPainter& old) const;

    const RluerModel& model() const { return m_model; }

private:
    RluerModel m_model;
};

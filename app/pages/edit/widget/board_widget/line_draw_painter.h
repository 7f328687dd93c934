#pragma once
// Paints the alignment guides as dashed lines whose dashes, gaps and stroke keep their size on
// screen at every zoom (they are divided by the zoom).
#include "pages/edit/widget/board_widget/guide_segments.h"

#include <QList>
#include <QPen>
#include <QSizeF>

class QPainter;

class LineDrawPainter {
public:
    static constexpr QRgb kColor = 0xC9CE003E;

    LineDrawPainter(QList<GuideSegments> guides, double inverseZoom);

    QPen pen() const;
    double dashLength() const;
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    QList<GuideSegments> m_guides;
    double m_scale;
};

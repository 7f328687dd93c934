#pragma once
// Paints an element's arc text into its box: every character upright on the arc, underline and
// strike-through as arcs, and the measured box handed to the element's frame holder.
#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"
#include "pages/edit/widget/board_widget/circular_text/circular_text_model.h"

#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;

class CircularTextPainter {
public:
    CircularTextPainter(CircularTextModel model, std::shared_ptr<RibbonLocaltionViewModel> frame);

    // Draws into an area of that size at the painter's origin and stores the text's box as the
    // frame holder's arc-text bounds; nothing laid out keeps the bounds it had.
    void paint(QPainter& painter, const QSizeF& size) const;

    static double getRadius(const CircularTextModel& model);
    static QRectF getTextRect(const QSizeF& size, const CircularTextModel& model);

private:
    CircularTextModel m_model;
    std::shared_ptr<RibbonLocaltionViewModel> m_frame;
};

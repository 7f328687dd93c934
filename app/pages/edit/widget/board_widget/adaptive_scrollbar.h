#pragma once
// The canvas's own scroll bar, laid over one edge of the view it scrolls: the caller describes
// the scrolled quantity by a model, hears every new offset through the callback and hands the
// bar a new model. The slider is laid out on a vertical track that is turned into place.
#include "pages/edit/widget/board_widget/scroll_controller_model.h"
#include "pages/edit/widget/board_widget/scroll_slider.h"

#include <QMarginsF>
#include <QTransform>
#include <QWidget>

struct AdaptiveScrollbarOptions {
    ScrollbarPosition position = ScrollbarPosition::right;
    bool mirrorPosition = false;
    // Around the track before it is turned: top and bottom shorten it at its start and end.
    QMarginsF underSpacing;
};

class AdaptiveScrollbar : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kUnderColor = 0x45060404;
    static constexpr QRgb kSliderColor = 0xFF3F3F3F;
    static constexpr double kSliderRadius = 12;

    AdaptiveScrollbar(const ScrollControllerModel& model, ScrollSlider::DragCallback onDrag, double thickness,
                      AdaptiveScrollbarOptions options = {}, QWidget* parent = nullptr);

    void setModel(const ScrollControllerModel& model);
    // Lays the bar along its edge of `child` (in the parent's coordinates).
    void placeOver(const QRect& child);

    // Clockwise quarter turns from the vertical track to the bar's place.
    int quarterTurns() const;
    // A point of the bar to the distance along the track from its start.
    double trackPosition(const QPointF& point) const;
    // The slider's rectangle in the bar's coordinates (for tests and hit tests).
    QRectF sliderRect() const;
    const ScrollSlider& slider() const { return m_slider; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The vertical track's frame (before turning) and its turn into the bar.
    QSizeF frameSize() const;
    QRectF trackRect() const;
    QTransform frameToWidget() const;
    void relayout();

    ScrollSlider m_slider;
    double m_thickness;
    AdaptiveScrollbarOptions m_options;
    bool m_pressed = false;
    // A press on the track that moved past the drag distance is no tap: its release does not
    // stop the steps, which go on until the slider reaches the pressed point.
    QPointF m_pressPoint;
    bool m_pressBecameDrag = false;
};

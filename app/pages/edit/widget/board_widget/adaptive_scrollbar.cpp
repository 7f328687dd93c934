/*
 * Draws a scrollbar and turns mouse events into calls on a ScrollSlider, which supplies the
 * slider's offset, length and drag state. Geometry is worked out in an upright frame whose track
 * runs down the y axis; frameToWidget() turns that frame by quarter turns onto the real widget,
 * and its inverse brings mouse points back. So painting and hit testing share one geometry for all
 * four edges. Model changes and resizes go to the slider, whose `changed` callback repaints the
 * bar.
 */
#include "pages/edit/widget/board_widget/adaptive_scrollbar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

AdaptiveScrollbar::AdaptiveScrollbar(const ScrollControllerModel& model, ScrollSlider::DragCallback onDrag,
                                     double thickness, AdaptiveScrollbarOptions options, QWidget* parent)
    : QWidget(parent)
    , m_slider(std::move(onDrag))
    , m_thickness(thickness)
    , m_options(options)
{
    m_slider.changed = [this] { update(); };
    m_slider.setModel(model);
    setModel(model);
}

void AdaptiveScrollbar::setModel(const ScrollControllerModel& model)
{
    m_slider.setModel(model);
    // Nothing to scroll: no bar and no hit area.
    setVisible(model.maxScroll > 0);
}

// 0 and 2 keep the bar upright, 1 and 3 lay it down. With 3 the track starts at the left, with 1
// at the right, with 2 at the bottom.
int AdaptiveScrollbar::quarterTurns() const
{
    const bool vertical = m_options.position == ScrollbarPosition::right || m_options.position == ScrollbarPosition::left;
    if (vertical)
        return m_options.mirrorPosition ? 2 : 0;
    return m_options.mirrorPosition ? 1 : 3;
}

void AdaptiveScrollbar::placeOver(const QRect& child)
{
    const int across = int(std::ceil(m_thickness + m_options.underSpacing.left() + m_options.underSpacing.right()));
    QRect bar;
    switch (m_options.position) {
    case ScrollbarPosition::right:
        // QRect::right() is left + width - 1, hence the + 1: for a child 400 wide at x 0 and a bar
        // 12 across, the bar starts at 388 and ends on the child's last pixel.
        bar = QRect(child.right() + 1 - across, child.top(), across, child.height());
        break;
    case ScrollbarPosition::left:
        bar = QRect(child.left(), child.top(), across, child.height());
        break;
    case ScrollbarPosition::bottom:
        bar = QRect(child.left(), child.bottom() + 1 - across, child.width(), across);
        break;
    case ScrollbarPosition::top:
        bar = QRect(child.left(), child.top(), child.width(), across);
        break;
    }
    setGeometry(bar);
    // setGeometry() sends no resize event when the size stays the same, and delays it while the
    // bar is hidden, so the slider's layout is done here as well.
    relayout();
}

QSizeF AdaptiveScrollbar::frameSize() const
{
    const bool turned = quarterTurns() % 2 == 1;
    return turned ? QSizeF(height(), width()) : QSizeF(width(), height());
}

QRectF AdaptiveScrollbar::trackRect() const
{
    const QSizeF frame = frameSize();
    const QMarginsF& m = m_options.underSpacing;
    return QRectF(m.left(), m.top(), std::max(0.0, frame.width() - m.left() - m.right()),
                  std::max(0.0, frame.height() - m.top() - m.bottom()));
}

// Example for 3 turns: a widget 300 wide and 12 high has a 12 by 300 frame, and frame point (2,
// 50) lands on widget point (50, 10).
QTransform AdaptiveScrollbar::frameToWidget() const
{
    const QSizeF f = frameSize();
    switch (quarterTurns()) {
    case 1:
        return QTransform(0, 1, -1, 0, f.height(), 0);
    case 2:
        return QTransform(-1, 0, 0, -1, f.width(), f.height());
    case 3:
        return QTransform(0, -1, 1, 0, 0, f.width());
    default:
        return QTransform();
    }
}

double AdaptiveScrollbar::trackPosition(const QPointF& point) const
{
    return frameToWidget().inverted().map(point).y() - trackRect().top();
}

QRectF AdaptiveScrollbar::sliderRect() const
{
    const QRectF track = trackRect();
    const double p = ScrollSlider::kPadding;
    const QRectF inFrame(track.left() + p, track.top() + m_slider.sliderOffset() + p, std::max(0.0, track.width() - 2 * p),
                         m_slider.sliderLength());
    return frameToWidget().mapRect(inFrame);
}

void AdaptiveScrollbar::relayout()
{
    m_slider.layout(trackRect().height());
}

void AdaptiveScrollbar::resizeEvent(QResizeEvent*)
{
    relayout();
}

void AdaptiveScrollbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(frameToWidget().mapRect(trackRect()), QColor::fromRgba(kUnderColor));
    const QRectF slider = sliderRect();
    // Capped at half the shorter side, so a thin slider gets round ends.
    const double radius = std::min({kSliderRadius, slider.width() / 2, slider.height() / 2});
    QPainterPath path;
    path.addRoundedRect(slider, radius, radius);
    painter.fillPath(path, QColor::fromRgba(kSliderColor));
}

void AdaptiveScrollbar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double t = trackPosition(event->position());
    m_pressed = true;
    m_pressPoint = event->position();
    m_pressBecameDrag = false;
    // The slider takes presses in its whole box, padding included; only the track beside it steps.
    if (m_slider.onSlider(t))
        m_slider.onDragStart(t);
    else
        m_slider.press(t);
    event->accept();
}

void AdaptiveScrollbar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_slider.isDragging()) {
        m_slider.onDragUpdate(trackPosition(event->position()));
        return;
    }
    if (m_pressed && (event->position() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance())
        m_pressBecameDrag = true;
}

void AdaptiveScrollbar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A press on the track that moved at least the drag distance skips release(). Moves during a
    // slider drag leave the flag alone, so there release() runs before onDragEnd().
    if (!m_pressBecameDrag)
        m_slider.release();
    m_pressBecameDrag = false;
    if (m_slider.isDragging())
        m_slider.onDragEnd();
}

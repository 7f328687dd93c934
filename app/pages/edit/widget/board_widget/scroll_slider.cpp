/*
 * Converts between two ranges: the view's offset from 0 to maxScroll, and the slider's place from
 * 0 to sliderMaxScroll(). Model and track changes go through layout(), which sets the length and
 * then the place. Drags and track presses go the other way: they move the slider, call changed,
 * and hand the new view offset to the drag callback. While m_dragging is set, the pointer and not
 * the model decides the place.
 */
#include "pages/edit/widget/board_widget/scroll_slider.h"

#include <algorithm>
#include <cmath>

namespace {

double clampTo(double value, double low, double high)
{
    if (!std::isfinite(value))
        return low;
    // std::clamp needs low not above high, so an inverted range collapses to low.
    return std::clamp(value, low, std::max(low, high));
}

} // namespace

ScrollSlider::ScrollSlider(DragCallback onDrag)
    : m_onDrag(std::move(onDrag))
{
}

void ScrollSlider::setModel(const ScrollControllerModel& model)
{
    m_model = model;
    // The length depends on maxScroll, so a new model needs a full layout, not just a new place.
    layout(m_trackLength);
}

double ScrollSlider::sliderMaxScroll() const
{
    return std::max(0.0, m_trackLength - m_sliderLength - 2 * kPadding);
}

void ScrollSlider::layout(double trackLength)
{
    m_trackLength = std::max(0.0, trackLength);
    const double L = m_trackLength;
    const double maxScroll = std::max(0.0, m_model.maxScroll);
    // The visible share L / (maxScroll + L) of the track, less the padding. A track of 400 with
    // maxScroll 400 gives 196 and a range of 200. An empty track with nothing to scroll divides 0
    // by 0, and the finite check below catches it.
    double length = L * L / (maxScroll + L) - 2 * kPadding;
    if (!std::isfinite(length) || length < kMinLength)
        length = kMinLength;
    // A track shorter than the smallest slider leaves it no room to move: it fills the track,
    // which keeps the drag and step arithmetic from dividing by a zero or negative range.
    if (L - length - 2 * kPadding <= 0)
        length = std::max(0.0, L - 2 * kPadding);
    m_sliderLength = length;
    if (!m_dragging)
        placeFromModel();
    notify();
}

void ScrollSlider::placeFromModel()
{
    const double range = sliderMaxScroll();
    // With a range of 200 and maxScroll 400, a view offset of 100 puts the slider at 50.
    m_sliderOffset = m_model.maxScroll > 0 && range > 0 ? clampTo(range * m_model.offset / m_model.maxScroll, 0, range) : 0;
}

bool ScrollSlider::onSlider(double position) const
{
    return position >= m_sliderOffset && position <= m_sliderOffset + m_sliderLength + 2 * kPadding;
}

void ScrollSlider::onDragStart(double position)
{
    // Keeping the distance from the slider's start to the pointer stops the slider from jumping
    // when the drag begins.
    m_dragGrip = position - m_sliderOffset;
    m_dragging = true;
    notify();
}

void ScrollSlider::onDragUpdate(double position)
{
    if (!m_dragging)
        return;
    const double range = sliderMaxScroll();
    if (range <= 0)
        return;
    const double p = position - m_dragGrip;
    m_sliderOffset = clampTo(p, 0, range);
    // The inverse of placeFromModel(): a slider place of 50 in a range of 200 gives the view
    // offset 100 of 400.
    const double offset = clampTo(p * m_model.maxScroll / range, 0, m_model.maxScroll);
    notify();
    if (m_onDrag)
        m_onDrag(offset);
}

void ScrollSlider::onDragEnd()
{
    m_dragGrip = 0;
    m_dragging = false;
    notify();
}

void ScrollSlider::onScrollUpdate()
{
    if (m_dragging)
        return;
    placeFromModel();
    notify();
}

void ScrollSlider::press(double position)
{
    if (position > m_sliderOffset + m_sliderLength)
        scrollToClick(ToClickDirection::down, position);
    else if (position < m_sliderOffset)
        scrollToClick(ToClickDirection::up, position);
}

void ScrollSlider::release()
{
    m_repeat.cancel();
}

void ScrollSlider::scrollToClick(ToClickDirection direction, double position)
{
    const double range = sliderMaxScroll();
    if (range <= 0 || !(m_model.maxScroll > 0))
        return;
    const double sign = direction == ToClickDirection::down ? 1 : -1;
    m_sliderOffset = clampTo(m_sliderOffset + sign * kJump, 0, range);
    // The view moves by the same share as the slider: a jump of 75 in a range of 200 is 150 of
    // 400. It starts from the model's offset, so held steps add up only if the caller passes each
    // new offset back through setModel().
    const double offset = clampTo(m_model.offset + sign * kJump * m_model.maxScroll / range, 0, m_model.maxScroll);
    notify();
    if (m_onDrag)
        m_onDrag(offset);
    // The longer first delay separates a single press from a held one. Each later step checks
    // again, and stepping ends once the slider has reached the pressed position.
    m_repeat.startOnce(m_firstStep ? kFirstDelayMs : kRepeatDelayMs, [this, direction, position] {
        m_firstStep = false;
        const bool beyond = direction == ToClickDirection::down ? position > m_sliderOffset + m_sliderLength
                                                                : position < m_sliderOffset;
        if (beyond)
            scrollToClick(direction, position);
        else
            m_firstStep = true;
    });
}

void ScrollSlider::notify()
{
    if (changed)
        changed();
}

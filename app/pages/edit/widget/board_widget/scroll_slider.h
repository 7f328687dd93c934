#pragma once
// The slider of a canvas scroll bar along its track: its length from the visible share, its
// offset from the model, dragging, and stepping by jumps while the track is held beside it.
// Lengths are pixels along the track from its start.
#include "common/clock/timer.h"
#include "pages/edit/widget/board_widget/scroll_controller_model.h"

#include <functional>

class ScrollSlider {
public:
    static constexpr double kPadding = 2;
    static constexpr double kMinLength = 50;
    static constexpr double kJump = 75;
    static constexpr int kFirstDelayMs = 200;
    static constexpr int kRepeatDelayMs = 50;

    using DragCallback = std::function<void(double offset)>;

    explicit ScrollSlider(DragCallback onDrag);

    // A new model from the caller; the slider follows its offset unless it is being dragged.
    void setModel(const ScrollControllerModel& model);
    const ScrollControllerModel& model() const { return m_model; }
    // Lays the slider out on a track `trackLength` long.
    void layout(double trackLength);

    double trackLength() const { return m_trackLength; }
    double sliderLength() const { return m_sliderLength; }
    double sliderOffset() const { return m_sliderOffset; }
    // The largest slider offset; 0 when the track is too short for the slider to move, and the
    // slider then fills the track.
    double sliderMaxScroll() const;
    bool isDragging() const { return m_dragging; }
    bool onSlider(double position) const;

    void onDragStart(double position);
    void onDragUpdate(double position);
    void onDragEnd();
    // The view scrolled elsewhere: the slider follows unless dragged.
    void onScrollUpdate();
    // A press on the track (steps towards it unless it is on the slider) and its release.
    void press(double position);
    void release();

    // Told after every change of the slider's place or length.
    std::function<void()> changed;

private:
    void scrollToClick(ToClickDirection direction, double position);
    void placeFromModel();
    void notify();

    DragCallback m_onDrag;
    ScrollControllerModel m_model;
    double m_trackLength = 0;
    double m_sliderLength = 0;
    double m_sliderOffset = 0;
    bool m_dragging = false;
    bool m_firstStep = true;
    double m_dragGrip = 0;
    Timer m_repeat;
};

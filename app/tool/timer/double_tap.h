#pragma once
// Tells a single click from a double click within a decision window.
#include "common/clock/timer.h"

#include <functional>

class DoubleTap {
public:
    DoubleTap(std::function<void()> onSingleTap, std::function<void()> onDoubleTap, qint64 durationMs = 180,
              std::function<void()> onEveryTap = {});

    void onTapUp();

private:
    std::function<void()> m_onSingleTap;
    std::function<void()> m_onDoubleTap;
    std::function<void()> m_onEveryTap;
    qint64 m_duration;
    Timer m_timer;
    int m_tapCount = 0;
};

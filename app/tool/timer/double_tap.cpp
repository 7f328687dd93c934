/*
 * Counts the taps in a window opened by the first one and decides once, when it ends.
 */
#include "tool/timer/double_tap.h"

DoubleTap::DoubleTap(std::function<void()> onSingleTap, std::function<void()> onDoubleTap, qint64 durationMs,
                     std::function<void()> onEveryTap)
    : m_onSingleTap(std::move(onSingleTap))
    , m_onDoubleTap(std::move(onDoubleTap))
    , m_onEveryTap(std::move(onEveryTap))
    , m_duration(durationMs)
{
}

void DoubleTap::onTapUp()
{
    ++m_tapCount;
    if (m_timer.isActive())
        return;
    m_timer.startOnce(m_duration, [this] {
        // One tap picks the single callback, two or more the double; a set m_onEveryTap replaces
        // both.
        const auto& callback = m_onEveryTap ? m_onEveryTap : (m_tapCount < 2 ? m_onSingleTap : m_onDoubleTap);
        if (callback)
            callback();
        m_tapCount = 0;
    });
}

/*
 * Hands every action to one shared timer with the same delay.
 */
#include "tool/timer/debouncer.h"

void Debouncer::run(std::function<void()> action)
{
    m_timer.startOnce(m_milliseconds, std::move(action));
}

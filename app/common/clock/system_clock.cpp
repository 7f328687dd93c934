#include "common/clock/system_clock.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

SystemClock::SystemClock(qint64 longestStepMs)
    : m_longestStep(std::clamp<qint64>(longestStepMs, 1, std::numeric_limits<int>::max()))
{
}

SystemClock::~SystemClock()
{
    qDeleteAll(m_timers);
}

qint64 SystemClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

Clock::TimerId SystemClock::schedule(qint64 delayMs, std::function<void()> fire)
{
    const TimerId id = m_nextId++;
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // What is left of the delay after the step under way.
    auto left = std::make_shared<qint64>(std::max<qint64>(delayMs, 0));
    const auto step = [timer, left, longest = m_longestStep] {
        const qint64 now = std::min(*left, longest);
        *left -= now;
        timer->start(int(now));
    };
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, left, step, fire = std::move(fire)] {
        if (*left > 0)
            return step();
        if (QTimer* t = m_timers.take(id))
            t->deleteLater();
        fire();
    });
    m_timers.insert(id, timer);
    step();
    return id;
}

void SystemClock::cancel(TimerId id)
{
    if (QTimer* timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}

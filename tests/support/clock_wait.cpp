/*
 * Steps the fake clock and tests the condition inside QTest::qWaitFor, which processes events
 * between tries.
 */
#include "support/clock_wait.h"

#include <QTest>

bool advanceUntil(FakeClock& clock, qint64 stepMs, const std::function<bool()>& done, int timeoutMs)
{
    return QTest::qWaitFor([&] {
        clock.advance(stepMs);
        return done();
    }, timeoutMs);
}

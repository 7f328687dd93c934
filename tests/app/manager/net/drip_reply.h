#pragma once
// Drives a reply that the fake service drips: a byte per step of the fake clock.
#include "fake_clock.h"
#include "fake_service.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <optional>
#include <string>

// Lets the reply of `path` send one byte, waits until it has gone out (and, given `received`,
// the bytes the client counts, until the client has it) and moves the clock on by `stepMs`;
// again until `ended` holds or `untilMs` have passed. The time on the clock, from the first
// byte, at which `ended` held; nullopt when it never did.
inline std::optional<qint64> dripUntil(FakeService& service, const std::string& path, FakeClock& clock, qint64 stepMs,
                                       qint64 untilMs, const std::function<bool()>& ended,
                                       const std::function<qint64()>& received = {})
{
    qint64 at = 0;
    for (; at < untilMs; at += stepMs) {
        if (ended())
            return at;
        const size_t sent = service.drippedBytes(path) + 1;
        service.drip(path);
        // A body that has all gone out sends nothing more; the client then ends by itself.
        if (!QTest::qWaitFor([&] { return service.drippedBytes(path) == sent || ended(); }, 10000))
            return std::nullopt;
        if (received && !QTest::qWaitFor([&] { return received() == qint64(sent) || ended(); }, 10000))
            return std::nullopt;
        QCoreApplication::processEvents();
        clock.advance(stepMs);
        QCoreApplication::processEvents();
    }
    return ended() ? std::optional<qint64>(at) : std::nullopt;
}

#pragma once
// Waiting on work that runs partly on the fake clock and partly elsewhere (threads, another
// process): the clock moves on a step at a time while the event loop runs.
#include "support/fake_clock.h"

#include <functional>

// Advances `clock` by `stepMs` and looks at `done`, again and again with the event loop running
// in between, until `done` holds; false when it still does not after `timeoutMs` of real time.
bool advanceUntil(FakeClock& clock, qint64 stepMs, const std::function<bool()>& done, int timeoutMs);

#include "common/clock/clock.h"

#include "common/clock/system_clock.h"

#include <unordered_set>

namespace {
Clock* g_installed = nullptr;

// Never destroyed, so it still answers while the program's last objects are torn down.
std::unordered_set<const Clock*>& liveClocks()
{
    static auto* clocks = new std::unordered_set<const Clock*>;
    return *clocks;
}
} // namespace

Clock::Clock()
{
    liveClocks().insert(this);
}

Clock::~Clock()
{
    liveClocks().erase(this);
}

bool Clock::isAlive(const Clock* clock)
{
    return liveClocks().contains(clock);
}

Clock& appClock()
{
    if (g_installed)
        return *g_installed;
    static SystemClock systemClock;
    return systemClock;
}

void setAppClock(Clock* clock)
{
    g_installed = clock;
}

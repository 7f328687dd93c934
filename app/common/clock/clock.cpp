#include "common/clock/clock.h"

#include "common/clock/system_clock.h"

namespace {
Clock* g_installed = nullptr;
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

/*
 * Moves one shared value, the bar's left edge, between kStart and the point where the bar's right
 * end shows.
 */
#include "widget/tab/tab_next_privous_vm.h"

#include <algorithm>
#include <cmath>

void TabNextPrivousVM::previous(double step)
{
    update([&](double shift) { return std::min(shift + step, kStart); });
}

void TabNextPrivousVM::next(double step, double barWidth, double areaWidth)
{
    // Bar 500, area 300, step 100: from 20 to -80, -180, then -220.
    update([&](double shift) { return std::max(shift - step, -(barWidth - areaWidth) - kStart); });
}

void TabNextPrivousVM::refit(double oldStep, double step, double barWidth, double areaWidth)
{
    update([&](double shift) {
        // At -180 with old step 100 this is 2 steps; a new step of 120 gives -220.
        const double steps = oldStep > 0 ? std::round((kStart - shift) / oldStep) : 0;
        // The min keeps clamp's bounds ordered when the bar fits.
        const double end = std::min(kStart, -(barWidth - areaWidth) - kStart);
        return std::clamp(kStart - steps * step, end, kStart);
    });
}

state::Single<TabNextPrivousVM>& tabNextPrivousVMProvider()
{
    static state::Single<TabNextPrivousVM> provider([] { return std::make_shared<TabNextPrivousVM>(); },
                                                    state::Lifetime::AutoDispose);
    return provider;
}

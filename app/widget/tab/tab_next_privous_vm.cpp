#include "widget/tab/tab_next_privous_vm.h"

#include <algorithm>

void TabNextPrivousVM::previous()
{
    update([](double shift) { return std::min(shift + kStep, kStart); });
}

void TabNextPrivousVM::next(double barWidth, double areaWidth)
{
    update([&](double shift) { return std::max(shift - kStep, -(barWidth - areaWidth) - kStart); });
}

state::Single<TabNextPrivousVM>& tabNextPrivousVMProvider()
{
    static state::Single<TabNextPrivousVM> provider([] { return std::make_shared<TabNextPrivousVM>(); },
                                                    state::Lifetime::AutoDispose);
    return provider;
}

#pragma once
// The left edge of an overflowing tab bar within its box; arrow taps move it a step at a time.
#include "shared/state/family.h"

class TabNextPrivousVM : public state::Holder<double> {
public:
    static constexpr double kStart = 20;

    // Back by one step, stopping with the bar's left edge 20 from the box's left edge.
    void previous(double step);
    // On by one step, stopping with the bar's right edge 20 from the box's right edge.
    void next(double step, double barWidth, double areaWidth);
    // The bar's widths changed (a language, a window size): as many steps on as before, now of
    // `step`, and no further than the new end.
    void refit(double oldStep, double step, double barWidth, double areaWidth);

protected:
    double build() override { return kStart; }
};

// The one shared holder, dropped (and so back at 20) when no bar watches it.
state::Single<TabNextPrivousVM>& tabNextPrivousVMProvider();

/*
 * Works out how many labels a print makes and which run of label numbers, sent how many times,
 * produces them.
 */
#include "printer/print_plan.h"

qint64 getPrintTotle(const IndexPageModel& state, const QList<int>& range, bool hasExcel)
{
    // Widened before multiplying, so large copies times rows cannot overflow an int.
    if (hasExcel)
        return qint64(state.page) * range.size();
    if (state.printRangeType == PrintRangeType::all)
        return state.page;
    return range.size();
}

PrintPlan PrintPlan::make(const IndexPageModel& state, const QList<int>& range, bool hasSerialOrExcel, bool hasExcel,
                          bool headerFlag)
{
    PrintPlan plan;
    plan.headerFlag = headerFlag;
    const qint64 total = getPrintTotle(state, range, hasExcel);
    if (total <= 0 || range.isEmpty()) {
        // last becomes 0, so labelCount() and total() give 0.
        plan.last = plan.first - 1;
        return plan;
    }
    if (!hasSerialOrExcel) {
        // One picture, sent once per label of the total.
        plan.first = plan.last = 1;
        plan.passes = total;
        return plan;
    }
    plan.numbered = true;
    plan.first = range.first();
    plan.last = range.last();
    // Two copies of rows 1 to 3 give 2 passes: 1, 2, 3, 1, 2, 3. Without a spreadsheet the numbers
    // in the range go out once.
    plan.passes = hasExcel ? std::max(1, state.page) : 1;
    return plan;
}

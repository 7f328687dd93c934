/*
 * Checks how a print state and a label range become a plan of jobs: a run of labels from first to
 * last, repeated for a number of passes. A plain label repeats one picture per copy, a serial run
 * goes once through its labels, and a sheet goes through its range once per copy. The last test
 * follows single jobs through a plan to their label and data row.
 */
#include "printer/print_plan.h"

#include <gtest/gtest.h>

TEST(PrintPlanTest, WhatEachKindOfLabelPrints)
{
    const auto state = [](int copies, PrintRangeType type) { return IndexPageModel{copies, 1, 1, type, {}}; };
    struct Case {
        const char* name;
        IndexPageModel state;
        QList<int> range;
        bool serialOrExcel, excel, header;
        qint64 total;
        int first, last;
        qint64 passes;
        bool numbered;
    } cases[] = {
        {"plain, 5 copies: one picture 5 times", state(5, PrintRangeType::all), {1, 2, 3, 4, 5}, false, false, true, 5, 1, 1, 5, false},
        {"serial, 3 copies: labels 1…3 once", state(3, PrintRangeType::all), {1, 2, 3}, true, false, true, 3, 1, 3, 1, true},
        {"sheet of 4, 2 copies, collated", state(2, PrintRangeType::all), {1, 2, 3, 4}, true, true, true, 8, 1, 4, 2, true},
        {"sheet, once on 3, 4 copies", state(4, PrintRangeType::once), {3}, true, true, false, 4, 3, 3, 4, true},
        {"sheet, custom 2…5", state(1, PrintRangeType::custom), {2, 3, 4, 5}, true, true, true, 4, 2, 5, 1, true},
        {"copies 0: nothing", state(0, PrintRangeType::all), {}, true, false, true, 0, 1, 0, 1, false},
        {"empty custom range: nothing", state(3, PrintRangeType::custom), {}, true, true, true, 0, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        const PrintPlan plan = PrintPlan::make(c.state, c.range, c.serialOrExcel, c.excel, c.header);
        EXPECT_EQ(plan.total(), c.total) << c.name;
        // The total is also worked out without a plan, and both ways must agree: 4 sheet rows in 2
        // copies give 8.
        EXPECT_EQ(getPrintTotle(c.state, c.range, c.excel), c.total) << c.name;
        // With nothing to print, the first, last, passes and numbered values in the table are not
        // compared.
        if (c.total == 0)
            continue;
        EXPECT_EQ(plan.first, c.first) << c.name;
        EXPECT_EQ(plan.last, c.last) << c.name;
        EXPECT_EQ(plan.passes, c.passes) << c.name;
        EXPECT_EQ(plan.numbered, c.numbered) << c.name;
    }
}

TEST(PrintPlanTest, CollatedOrderAndHeaderRule)
{
    const PrintPlan plan = PrintPlan::make(IndexPageModel{2, 1, 1, PrintRangeType::all, {}}, {1, 2, 3, 4}, true, true, false);
    QList<int> order;
    // Jobs count from 0 and labels from 1, so job 5 of this plan is label 2 of the second pass.
    for (qint64 k = 0; k < plan.total(); ++k)
        order.append(plan.labelOfJob(k));
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(plan.dataRowOf(1), 0);
    // Label 1 reads row 0 without a header and row 1 with one; the flag alone shifts the row.
    PrintPlan header = plan;
    header.headerFlag = true;
    EXPECT_EQ(header.dataRowOf(1), 1);
}

/*
 * Drives a print-range holder through its update calls and compares what it then reports. The
 * constructor's first argument is the number of sheet rows, and 0 stands for no sheet, where the
 * copies decide how many labels there are. Order of calls matters: a change of copies puts the
 * shown label back to 1, and a custom bound is corrected against the other bound already held.
 */
#include "printer/index_page_vm2.h"

#include <gtest/gtest.h>

namespace {

QList<int> span(int from, int to)
{
    // Both ends are included, and a start above the end gives an empty list.
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list.append(i);
    return list;
}

} // namespace

TEST(IndexPageVM2Test, StartsAtOneCopyRangeAllLabelOne)
{
    IndexPageVM2 plain(0, {});
    EXPECT_EQ(plain.state(), (IndexPageModel{1, 1, 1, PrintRangeType::all, {1}}));
    EXPECT_FALSE(plain.isExcel());
    // The list passed in counts from 0 while the range counts from 1: rows 0…7 become labels 1…8.
    IndexPageVM2 sheet(8, span(0, 7));
    EXPECT_EQ(sheet.state().printRangeIndexs, span(1, 8));
    EXPECT_EQ(sheet.pagex(), 8);
}

TEST(IndexPageVM2Test, RangeAndCopiesTable)
{
    struct Case {
        const char* name;
        int rows;
        std::function<void(IndexPageVM2&)> act;
        int pagex;
        int index;
        QList<int> range;  // getPrintRange
    } cases[] = {
        {"no sheet, copies 5: all is 1…5, next stops at 5", 0,
         [](IndexPageVM2& h) { h.updateTotalPage(5); for (int i = 0; i < 9; ++i) h.next(); }, 5, 5, span(1, 5)},
        {"8 rows, copies 5: label count stays 8", 8, [](IndexPageVM2& h) { h.updateTotalPage(5); }, 8, 1, span(1, 8)},
        {"custom start above end is cut to the end", 8,
         [](IndexPageVM2& h) { h.updatePrintType(PrintRangeType::custom); h.updateMaxRange(4); h.updateMixRange(6); }, 8, 1, {4}},
        {"custom end below start is raised to the start", 8,
         [](IndexPageVM2& h) { h.updatePrintType(PrintRangeType::custom); h.updateMixRange(3); h.updateMaxRange(2); }, 8, 1, {3}},
        {"pre at 1 stays at 1", 8, [](IndexPageVM2& h) { h.pre(); }, 8, 1, span(1, 8)},
        {"indexLast with 8 rows", 8, [](IndexPageVM2& h) { h.indexLast(); }, 8, 8, span(1, 8)},
        {"once on label 3", 8, [](IndexPageVM2& h) { h.updateIndex(3); h.updatePrintType(PrintRangeType::once); }, 8, 3, {3}},
        {"copies reset the shown label and the custom range, the kind stays", 8,
         [](IndexPageVM2& h) {
             // The label is moved to 4 first, because a holder still at 1 would pass even if the
             // copies reset nothing.
             h.updatePrintType(PrintRangeType::custom);
             h.updateMixRange(3);
             h.updateMaxRange(5);
             h.updateIndex(4);
             h.updateTotalPage(2);
         },
         8, 1, span(1, 8)},
        {"copies 0 print nothing", 0, [](IndexPageVM2& h) { h.updateTotalPage(0); }, 0, 1, {}},
        {"all after custom resets to every label", 0,
         [](IndexPageVM2& h) {
             // Moving the start to 2 narrows the range before the reset, so the expected 1…6
             // cannot simply be left over from the copies call.
             h.updateTotalPage(6);
             h.updatePrintType(PrintRangeType::custom);
             h.updateMixRange(2);
             h.updatePrintType(PrintRangeType::all);
             h.updateAllRange();
         },
         6, 1, span(1, 6)},
    };
    for (const Case& c : cases) {
        // A fresh holder for each case keeps one sequence of calls from leaking into the next.
        IndexPageVM2 holder(c.rows, {});
        c.act(holder);
        EXPECT_EQ(holder.pagex(), c.pagex) << c.name;
        EXPECT_EQ(holder.state().index, c.index) << c.name;
        EXPECT_EQ(holder.getPrintRange(), c.range) << c.name;
    }
}

TEST(IndexPageVM2Test, CopiesKeepTheRangeKind)
{
    IndexPageVM2 holder(8, {});
    holder.updatePrintType(PrintRangeType::custom);
    // With a sheet, 3 copies mean printing the sheet again, so the range keeps its 8 labels
    // instead of shrinking to 1…3.
    holder.updateTotalPage(3);
    EXPECT_EQ(holder.state().printRangeType, PrintRangeType::custom);
    EXPECT_EQ(holder.state().printRangeIndexs, span(1, 8));
}

TEST(IndexPageVM2Test, HeaderRuleMapsTheShownLabelToItsDataRow)
{
    IndexPageVM2 holder(8, {});
    // The header flag is on at first, so label 1 takes row 1, as row 0 holds the headings. With
    // the flag off label 5 takes row 4, while the serial number stays 5.
    EXPECT_EQ(holder.getExlceIndex(), 1);
    holder.setHeaderFlag(false);
    EXPECT_EQ(holder.getExlceIndex(), 0);
    holder.updateIndex(5);
    EXPECT_EQ(holder.getExlceIndex(), 4);
    EXPECT_EQ(holder.getSerialndex(), 5);
}

TEST(IndexPageVM2Test, ProgressListenersHearOnlyChanges)
{
    IndexPageVM2 holder(0, {});
    QList<double> heard;
    holder.onProgress([&heard](double p) { heard.append(p); });
    // Progress starts at 0, so setting 0 is no change and stays silent, as does the second 50.
    holder.setProgress(0);
    holder.setProgress(50);
    holder.setProgress(50);
    holder.setProgress(100);
    EXPECT_EQ(heard, (QList<double>{50, 100}));
}

TEST(IndexPageVM2Test, RangeKindTexts)
{
    EXPECT_EQ(printRangeTypeText(PrintRangeType::once), QStringLiteral("PrintRangeType.once"));
    EXPECT_EQ(printRangeTypeKey(PrintRangeType::custom), QStringLiteral("customRange"));
    EXPECT_EQ(printRangeTypeKey(PrintRangeType::once), QStringLiteral("currentPage"));
}

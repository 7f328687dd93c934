/*
 * Pins the row counter at both ends of its range and the index derived from it, which drops by one
 * when the first row is not selected.
 */
#include "pages/edit/provider/excel_row_index_vm.h"

#include <gtest/gtest.h>

namespace {

TEST(ExcelRowIndexVM, RowsStayBetweenOneAndTheRowCount)
{
    ExcelRowIndexVM rows;
    rows.rowCount = 3;
    EXPECT_FALSE(rows.hasPre());
    rows.pre();
    EXPECT_EQ(rows.state().row, 1);
    rows.next();
    rows.next();
    EXPECT_FALSE(rows.hasNext());
    rows.next();
    EXPECT_EQ(rows.state(), (ExcelRowIndexModel{1, 0, 3}));
    EXPECT_TRUE(rows.hasPre());
    rows.indexFirst();
    EXPECT_EQ(rows.state().row, 1);
}

TEST(ExcelRowIndexVM, TheIndexSkipsAnUnselectedFirstRow)
{
    ExcelRowIndexVM rows;
    EXPECT_EQ(rows.getIndex(), 1);
    // Without the first row, row 1 gives index 0 and row 4 gives 3.
    rows.firstRowSelected = false;
    EXPECT_EQ(rows.getIndex(), 0);
    rows.updateIndex(4);
    EXPECT_EQ(rows.getIndex(), 3);
}

} // namespace

/*
 * Moves a label's current spreadsheet row one step at a time, with next and pre holding the result
 * between 1 and rowCount; updateIndex stores what it is given unchecked.
 */
#include "pages/edit/provider/excel_row_index_vm.h"

#include <algorithm>

int ExcelRowIndexVM::getIndex()
{
    // With row 3 this gives 3, or 2 when the first row is not selected.
    return firstRowSelected ? state().row : state().row - 1;
}

void ExcelRowIndexVM::updateIndex(int row)
{
    setState(ExcelRowIndexModel{1, 0, row});
}

void ExcelRowIndexVM::next()
{
    updateIndex(std::min(state().row + 1, rowCount));
}

void ExcelRowIndexVM::pre()
{
    updateIndex(std::max(state().row - 1, 1));
}

bool ExcelRowIndexVM::hasNext()
{
    return state().row < rowCount;
}

bool ExcelRowIndexVM::hasPre()
{
    return state().row > 1;
}

ExcelRowIndexVMFamily& excelRowIndexVMProvider()
{
    static ExcelRowIndexVMFamily family([](const QString&) { return std::make_shared<ExcelRowIndexVM>(); });
    return family;
}

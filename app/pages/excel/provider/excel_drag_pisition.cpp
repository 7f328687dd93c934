/*
 * Keeps one scroll position per table key, replacing one axis at a time so that the other keeps
 * its current value.
 */
#include "pages/excel/provider/excel_drag_pisition.h"

void ExcelDragPisition::updateX(double offset)
{
    setState(BoardLTModel{offset, state().y});
}

void ExcelDragPisition::updateY(double offset)
{
    setState(BoardLTModel{state().x, offset});
}

ExcelDragPisitionFamily& excelDragPisitionProvider()
{
    static ExcelDragPisitionFamily family([](const QString&) { return std::make_shared<ExcelDragPisition>(); });
    return family;
}

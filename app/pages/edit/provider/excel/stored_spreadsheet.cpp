/*
 * Puts freshly read sheets into the spreadsheet element that a label already stores, keeping the
 * other fields of its model, and makes it the list's only such element.
 */
#include "pages/edit/provider/excel/stored_spreadsheet.h"

#include "pages/edit/models/ribbon_enum.h"

#include <algorithm>

ExcelRibbonModel mergeStoredSpreadsheet(QList<EditRibbonBaseModel>& wrappers, const ExcelRibbonModel& source)
{
    const auto first = std::find_if(wrappers.cbegin(), wrappers.cend(),
                                    [](const EditRibbonBaseModel& w) { return w.type == int(RibbonType::excel); });
    if (first == wrappers.cend())
        return source;
    // Stored data that does not parse counts as no stored spreadsheet: the list stays untouched.
    ModelResult<ExcelRibbonModel> stored = excelRibbonModelFromJson(first->data);
    if (!stored)
        return source;
    ExcelRibbonModel merged = *stored;
    merged.sheetModelList = source.sheetModelList;
    merged.filePath = source.filePath;
    // Copied before removeIf below, which invalidates `first`.
    EditRibbonBaseModel kept = *first;
    kept.data = excelRibbonModelToJson(merged);
    // Cleared because `data` has just been replaced.
    kept.ribbonModelx = std::nullopt;
    wrappers.removeIf([](const EditRibbonBaseModel& w) { return w.type == int(RibbonType::excel); });
    // The list is ordered by layer position: the last layer keeps it at the end.
    for (const EditRibbonBaseModel& w : std::as_const(wrappers))
        kept.position = std::max(kept.position, w.position + 1);
    wrappers.append(kept);
    return merged;
}

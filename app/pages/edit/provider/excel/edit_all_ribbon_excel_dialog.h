#pragma once
// Making spreadsheet-bound elements: new bound elements for columns (with optional column-name
// labels before them), switching those labels, and binding one existing element to a column.
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/excel/bind_data_type_model.h"
#include "pages/edit/provider/excel/new_colum_cell_model.h"

#include <QRectF>

#include <optional>

namespace EditAllRibbonExcelDialog {

struct NewBindOptions {
    std::optional<QRectF> eEffectivePrintingRect;  // label dots
    bool needColName = false;
    bool newExcelPreview = true;
    std::optional<QRectF> rect;  // millimetres: the place of a replaced element
};

// One bound element per entry, stacked from the printable top or below the lowest element
// (`labelBgRect` in board dots), then risen into the label. Nothing without a data source or its
// sheet; no undo step.
void addNewExcelBindWidget(EditAllRibbon& list, bool isPreview, const QRectF& labelBgRect,
                           const QList<NewColumCellModel>& entries, const NewBindOptions& options = {});
// Stacked below the lowest element, the binding dialog's new elements could pass the label's
// foot: they rise together, their order and spacing kept, until the lowest ends at the bottom
// of the printable area (of the label when none is known), never above its top.
void riseIntoLabel(EditAllRibbon& list, const QRectF& labelBgRect, const std::optional<QRectF>& printable);
// Adds a column-name label before the bound element of every ticked entry that has none, and
// removes it (the element back at the printable left) from those that have one. A bound text
// that reaches the label's right edge keeps ending there.
void checkAddColNameRibbon(EditAllRibbon& list, const QRectF& effectivePrintingRect, const QRectF& labelBgRect,
                           const QList<NewColumCellModel>& entries);
// Binds the element of `tag` to column `column`: in place when it has the chosen kind, else
// replaced at its top-left corner by a new element of that kind with the same tag. No undo step.
void bindExcelToRibbon(EditAllRibbon& list, const BindDataTypeModel& choice, int column, bool isPreview, int tag,
                       bool newExcelPreview = false);

} // namespace EditAllRibbonExcelDialog

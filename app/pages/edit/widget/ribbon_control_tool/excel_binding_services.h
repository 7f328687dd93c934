#pragma once
// What the panels of bindable elements (text, barcode, 2-D code) need of the spreadsheet
// binding: the column chooser, binding an element, unbinding the board when nothing is bound
// any more, and filling the bound elements from a data row. The binding subsystem sets them;
// an unset service does nothing.
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/models/ribbon_enum.h"

#include <functional>
#include <optional>

class EditAllRibbon;

// The user's pick in the column chooser: the column, the kind of element to bind and, for
// codes, its symbology.
struct ExcelColumnChoice {
    int columnIndex = 0;
    RibbonType ribbonType = RibbonType::text;
    int encodingType = 0;

    bool operator==(const ExcelColumnChoice&) const = default;
};

struct ExcelBindingServices {
    using ChoiceAction = std::function<void(const ExcelColumnChoice&)>;

    // Opens the column chooser for the data source and the element's kind; `selectColIndex` is
    // pre-selected; `choose` runs when the user confirms.
    std::function<void(const ExcelRibbonModel& source, RibbonType kind, std::optional<int> selectColIndex, ChoiceAction choose)>
        bindRibbonDialog;
    // Binds the element of `tag` to the chosen column (replacing it by the chosen kind).
    std::function<void(EditAllRibbon& list, const ExcelColumnChoice& choice, int columnIndex, bool fromImport, int tag)>
        bindExcelToRibbon;
    // Removes the data source from the board when no element is bound to it any more.
    std::function<void(EditAllRibbon& list)> checkNeedUnBindExcel;
    // Writes the values of data row `row` into every bound element.
    std::function<void(EditAllRibbon& list, int row)> indexExcelRow;
};

// The data source of the board's spreadsheet element; none when the label has none.
std::optional<ExcelRibbonModel> boardExcelModel(EditAllRibbon& list);

#pragma once
// What the binding dialog and its lists share while it is open: its own document holder at the
// board's origin, the working copy of the label's elements and the two binding holders.
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/excel/provider/excel_add_new_bind_ribbon_view_model.h"
#include "pages/excel/provider/excel_bind_data_view_model.h"

#include <memory>

struct ExcelBindSession {
    std::shared_ptr<EditTemplateViewModel> document;
    std::shared_ptr<EditAllRibbon> list;
    std::shared_ptr<ExcelBindDataViewModel> data;
    std::shared_ptr<ExcelAddNewBindRibbonViewModel> add;
    bool hasOtherElements = false;
};

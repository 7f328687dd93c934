#pragma once
// The adding side of the binding dialog: one entry per spreadsheet column, whether new bound
// elements get a column-name label before them, and whether every entry is ticked.
#include "pages/edit/provider/excel/new_colum_cell_model.h"

#include <QList>

struct AddNewBindRibbonModel {
    QList<NewColumCellModel> columnCellList;
    bool addColName = false;
    bool allSelected = false;
};

// The side of the binding dialog that is shown.
enum class ContentMode { edit, addNew };

#pragma once
// One spreadsheet column offered on the adding side of the binding dialog: whether it is ticked,
// its name and sample value, the binding its new element gets and the tags of the elements the
// dialog made for it.
#include "pages/edit/provider/excel/bind_data_type_model.h"

#include <QSet>
#include <QString>

struct NewColumCellModel {
    bool select = false;
    QString colName;
    QString colValue;
    int colIndex = 0;  // position in the row of column names; the entry's identity
    int colNumber = 1;
    BindDataTypeModel bindDataTypeModel;
    QSet<int> newRibbonTags;
};

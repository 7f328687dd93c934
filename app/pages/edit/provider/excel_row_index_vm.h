#pragma once
// The current spreadsheet data row of one open label, kept between the row count and 1.
#include "pages/edit/provider/excel_row_index_model.h"
#include "shared/state/family.h"
#include "shared/state/qt_hash.h"

#include <QString>

class ExcelRowIndexVM : public state::Holder<ExcelRowIndexModel> {
public:
    // The data row to read: the row, or the row less one when the first row is not selected.
    int getIndex();
    void updateIndex(int row);
    void indexFirst() { updateIndex(1); }
    void next();
    void pre();
    bool hasNext();
    bool hasPre();

    // Set by the top tool bar from the label's spreadsheet element; changes notify nobody.
    int rowCount = 1;
    bool firstRowSelected = true;

protected:
    ExcelRowIndexModel build() override { return {}; }
};

using ExcelRowIndexVMFamily = state::Family<QString, ExcelRowIndexVM, state::QtHash<QString>>;
// Keyed by the label's localUUID; a holder goes when nobody watches it.
ExcelRowIndexVMFamily& excelRowIndexVMProvider();

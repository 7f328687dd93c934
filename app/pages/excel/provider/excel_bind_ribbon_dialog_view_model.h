#pragma once
// The column chooser's current pick: column, kind and symbology; each opening has its own.
#include "pages/edit/provider/excel/bind_data_type_model.h"
#include "shared/state/holder.h"

class ExcelBindRibbonDialogViewModel : public state::Holder<BindDataTypeModel> {
public:
    explicit ExcelBindRibbonDialogViewModel(BindDataTypeModel key) : m_key(key) {}

    BindDataTypeModel getLastState() { return state(); }

protected:
    BindDataTypeModel build() override { return m_key; }

private:
    BindDataTypeModel m_key;
};

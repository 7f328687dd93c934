#pragma once
// The columns offered on the adding side of the binding dialog: which are ticked, which kind of
// element each gets, and which new elements the dialog made for each.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/ribbon/excel/excel_cell_model.h"
#include "pages/excel/provider/add_new_bind_ribbon_model.h"
#include "shared/state/holder.h"

class ExcelAddNewBindRibbonViewModel : public state::Holder<AddNewBindRibbonModel> {
public:
    // From the row of column names and the sample row, read by position.
    ExcelAddNewBindRibbonViewModel(QList<ExcelCellModel> names, QList<ExcelCellModel> sample);

    int selectConut();
    // Toggles the entry of that column; its new tick.
    bool select(int column);
    void selectAll();
    bool isAllSelected() { return state().allSelected; }
    void updateAddColName();
    NewColumCellModel getColumModel(int position) { return state().columnCellList.value(position); }
    // Kind and symbology from `model`; the entry keeps its column and target tag.
    void updateBindModel(int column, const BindDataTypeModel& model);
    // Each entry takes the tags of the wrappers made for its column.
    void updateCellNewRibbonTags(const QList<EditRibbonBaseModel>& wrappers);
    void clearCellNewRibbonTags(int column);
    // Every entry unticked, back to text, without tags; the column-name switch stays.
    void reset();

protected:
    AddNewBindRibbonModel build() override;

private:
    template <class Edit>
    void editEntries(Edit&& edit);

    QList<ExcelCellModel> m_names;
    QList<ExcelCellModel> m_sample;
};

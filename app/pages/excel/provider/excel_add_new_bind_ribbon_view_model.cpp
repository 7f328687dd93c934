/*
 * Holds one entry per column name and changes the list by copying the state, editing the copy and
 * publishing it with a single setState. Entries are addressed by their position in the names row,
 * which is also what new elements are matched against when their tags are collected. The
 * all-ticked flag is stored beside the entries, so the methods that change ticks set it in the
 * same step.
 */
#include "pages/excel/provider/excel_add_new_bind_ribbon_view_model.h"

#include <algorithm>

ExcelAddNewBindRibbonViewModel::ExcelAddNewBindRibbonViewModel(QList<ExcelCellModel> names, QList<ExcelCellModel> sample)
    : m_names(std::move(names))
    , m_sample(std::move(sample))
{
}

AddNewBindRibbonModel ExcelAddNewBindRibbonViewModel::build()
{
    AddNewBindRibbonModel model;
    // The names row decides how many entries there are; sample cells beyond its length are
    // ignored.
    for (int i = 0; i < m_names.size(); ++i) {
        NewColumCellModel entry;
        entry.colName = m_names[i].value.value_or(QString());
        // A sample row shorter than the names gives an empty value.
        entry.colValue = i < m_sample.size() ? m_sample[i].value.value_or(QString()) : QString();
        entry.colIndex = i;
        entry.colNumber = i + 1;
        // The binding takes the cell's own column index, which need not equal the position i kept
        // in colIndex. Each entry starts as text with code 0 and -1 as its last value.
        entry.bindDataTypeModel = {int(m_names[i].columnIndex), RibbonType::text, 0, -1};
        model.columnCellList.append(entry);
    }
    return model;
}

// Runs `edit` on each entry of one copy and publishes once, so watchers never see a half-edited
// list.
template <class Edit>
void ExcelAddNewBindRibbonViewModel::editEntries(Edit&& edit)
{
    AddNewBindRibbonModel next = state();
    for (NewColumCellModel& entry : next.columnCellList)
        edit(entry);
    setState(std::move(next));
}

int ExcelAddNewBindRibbonViewModel::selectConut()
{
    const auto& list = state().columnCellList;
    return int(std::count_if(list.cbegin(), list.cend(), [](const NewColumCellModel& e) { return e.select; }));
}

// Flips the tick and works the all-ticked flag out again: with three entries, ticking the last
// open one sets it and unticking any clears it. A column that matches no entry changes no tick and
// returns false.
bool ExcelAddNewBindRibbonViewModel::select(int column)
{
    AddNewBindRibbonModel next = state();
    bool ticked = false;
    for (NewColumCellModel& entry : next.columnCellList) {
        if (entry.colIndex == column) {
            entry.select = !entry.select;
            ticked = entry.select;
        }
    }
    // all_of is true for an empty list, so without the first test a sheet without columns would
    // count as fully ticked.
    next.allSelected = !next.columnCellList.isEmpty()
                       && std::all_of(next.columnCellList.cbegin(), next.columnCellList.cend(),
                                      [](const NewColumCellModel& e) { return e.select; });
    setState(std::move(next));
    return ticked;
}

// Follows the stored flag, not the single ticks: with two of three ticked the flag is false, so
// the call ticks all three, and the next call unticks them.
void ExcelAddNewBindRibbonViewModel::selectAll()
{
    AddNewBindRibbonModel next = state();
    next.allSelected = !next.allSelected;
    for (NewColumCellModel& entry : next.columnCellList)
        entry.select = next.allSelected;
    setState(std::move(next));
}

void ExcelAddNewBindRibbonViewModel::updateAddColName()
{
    AddNewBindRibbonModel next = state();
    next.addColName = !next.addColName;
    setState(std::move(next));
}

void ExcelAddNewBindRibbonViewModel::updateBindModel(int column, const BindDataTypeModel& model)
{
    editEntries([&](NewColumCellModel& entry) {
        if (entry.colIndex == column) {
            entry.bindDataTypeModel.type = model.type;
            entry.bindDataTypeModel.code = model.code;
        }
    });
}

void ExcelAddNewBindRibbonViewModel::updateCellNewRibbonTags(const QList<EditRibbonBaseModel>& wrappers)
{
    editEntries([&](NewColumCellModel& entry) {
        // Clearing first makes the tags mirror this call's wrappers alone; tags of elements that
        // are no longer in the list disappear.
        entry.newRibbonTags.clear();
        for (const EditRibbonBaseModel& wrapper : wrappers)
            if (wrapper.newExcelIndedx == entry.colIndex)
                entry.newRibbonTags.insert(wrapper.tag);
    });
}

void ExcelAddNewBindRibbonViewModel::clearCellNewRibbonTags(int column)
{
    editEntries([&](NewColumCellModel& entry) {
        if (entry.colIndex == column)
            entry.newRibbonTags.clear();
    });
}

void ExcelAddNewBindRibbonViewModel::reset()
{
    AddNewBindRibbonModel next = state();
    next.allSelected = false;
    for (NewColumCellModel& entry : next.columnCellList) {
        entry.select = false;
        // Only kind and code are put back; the column index inside the binding has to survive, as
        // it is set nowhere but in build.
        entry.bindDataTypeModel.type = RibbonType::text;
        entry.bindDataTypeModel.code = 0;
        entry.newRibbonTags.clear();
    }
    setState(std::move(next));
}

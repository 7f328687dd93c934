#include "pages/edit/models/ribbon/excel/excel_sheet_cell_model.h"

namespace {

ExcelSheetCellModel readExcelSheetCellModel(const Json& json)
{
    const JsonReader r(json, "ExcelSheetCellModel");
    ExcelSheetCellModel m;
    m.index = r.integer("index", 0);
    m.select = r.boolean("select", false);
    m.rowDataList = JsonRead::records<ExcelCellModel>(r, "rowDataList");
    return m;
}

} // namespace

Json ExcelSheetCellModel::toJson() const
{
    Json j = JsonWrite::object(3);
    JsonWrite::add(j, "index", JsonWrite::of(index));
    JsonWrite::add(j, "select", JsonWrite::of(select));
    JsonWrite::add(j, "rowDataList", JsonWrite::records(rowDataList));
    return j;
}

ModelResult<ExcelSheetCellModel> ExcelSheetCellModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readExcelSheetCellModel(json); });
}

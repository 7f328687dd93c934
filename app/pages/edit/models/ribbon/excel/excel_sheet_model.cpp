#include "pages/edit/models/ribbon/excel/excel_sheet_model.h"

namespace {

ExcelSheetModel readExcelSheetModel(const Json& json)
{
    const JsonReader r(json, "ExcelSheetModel");
    ExcelSheetModel m;
    m.cells = JsonRead::records<ExcelSheetCellModel>(r, "cells");
    m.name = r.text("name");
    return m;
}

} // namespace

Json ExcelSheetModel::toJson() const
{
    Json j = JsonWrite::object(2);
    JsonWrite::add(j, "cells", JsonWrite::records(cells));
    JsonWrite::add(j, "name", JsonWrite::of(name));
    return j;
}

ModelResult<ExcelSheetModel> ExcelSheetModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readExcelSheetModel(json); });
}

#include "pages/edit/models/ribbon/excel/excel_cell_model.h"

namespace {

ExcelCellModel readExcelCellModel(const Json& json)
{
    const JsonReader r(json, "ExcelCellModel");
    ExcelCellModel m;
    m.rowIndex = r.integer("rowIndex", 0);
    m.columnIndex = r.integer("columnIndex", 0);
    m.value = r.optionalText("value");
    m.columnIndexLetter = r.optionalText("columnIndexLetter");
    m.type = r.optionalText("type");
    m.formula = r.optionalText("formula");
    m.comment = r.optionalText("comment");
    m.style = r.optionalText("style");
    m.sheetName = r.optionalText("sheetName");
    m.sheetIndex = r.optionalInteger("sheetIndex");
    return m;
}

} // namespace

Json ExcelCellModel::toJson() const
{
    Json j = Json::object();
    j["rowIndex"] = JsonWrite::of(rowIndex);
    j["columnIndex"] = JsonWrite::of(columnIndex);
    j["value"] = JsonWrite::of(value);
    j["columnIndexLetter"] = JsonWrite::of(columnIndexLetter);
    j["type"] = JsonWrite::of(type);
    j["formula"] = JsonWrite::of(formula);
    j["comment"] = JsonWrite::of(comment);
    j["style"] = JsonWrite::of(style);
    j["sheetName"] = JsonWrite::of(sheetName);
    j["sheetIndex"] = JsonWrite::of(sheetIndex);
    return j;
}

ModelResult<ExcelCellModel> ExcelCellModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readExcelCellModel(json); });
}

ExcelCellModel emptyExcelCell()
{
    ExcelCellModel cell;
    cell.value = QString();
    return cell;
}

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
    Json j = JsonWrite::object(10);
    JsonWrite::add(j, "rowIndex", JsonWrite::of(rowIndex));
    JsonWrite::add(j, "columnIndex", JsonWrite::of(columnIndex));
    JsonWrite::add(j, "value", JsonWrite::of(value));
    JsonWrite::add(j, "columnIndexLetter", JsonWrite::of(columnIndexLetter));
    JsonWrite::add(j, "type", JsonWrite::of(type));
    JsonWrite::add(j, "formula", JsonWrite::of(formula));
    JsonWrite::add(j, "comment", JsonWrite::of(comment));
    JsonWrite::add(j, "style", JsonWrite::of(style));
    JsonWrite::add(j, "sheetName", JsonWrite::of(sheetName));
    JsonWrite::add(j, "sheetIndex", JsonWrite::of(sheetIndex));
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

#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"

#include <algorithm>
#include <vector>

namespace {

ExcelRibbonModel readExcelRibbonModel(const Json& json)
{
    const JsonReader r(json, "ExcelRibbonModel");
    ExcelRibbonModel m;
    m.fileName = r.text("fileName");
    m.seletedIndexs = r.integerList("seletedIndexs");
    m.sheetName = r.text("sheetName");
    m.firstRowSelected = r.boolean("firstRowSelected", true);
    m.md5 = r.text("md5");
    m.filePath = r.optionalText("filePath");
    m.sheetModelList = JsonRead::records<ExcelSheetModel>(r, "sheetModelList");
    m.ribbonUUID = r.text("ribbonUUID");
    m.err = r.boolean("err", false);
    m.searchWord = r.text("searchWord");
    m.reload = r.text("reload");
    return m;
}

} // namespace

Json ExcelRibbonModel::toJson() const
{
    Json j = JsonWrite::object(5);
    JsonWrite::add(j, "fileName", JsonWrite::of(fileName));
    JsonWrite::add(j, "seletedIndexs", JsonWrite::of(seletedIndexs));
    JsonWrite::add(j, "sheetName", JsonWrite::of(sheetName));
    JsonWrite::add(j, "firstRowSelected", JsonWrite::of(firstRowSelected));
    JsonWrite::add(j, "md5", JsonWrite::of(md5));
    return j;
}

ModelResult<ExcelRibbonModel> ExcelRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readExcelRibbonModel(json); });
}

QString excelRibbonModelToJson(const ExcelRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<ExcelRibbonModel> excelRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readExcelRibbonModel(JsonText::parseObject(text, "ExcelRibbonModel")); });
}

namespace ExcelRibbonModelEX {

std::optional<ExcelSheetModel> getExcelSelectSheetModel(const ExcelRibbonModel& model)
{
    for (const ExcelSheetModel& sheet : model.sheetModelList) {
        if (sheet.name == model.sheetName)
            return sheet;
    }
    return std::nullopt;
}

QList<ExcelCellModel> getColumList(const ExcelRibbonModel& model, qint64 column)
{
    QList<ExcelCellModel> cells;
    const auto sheet = getExcelSelectSheetModel(model);
    if (!sheet || column < 0)
        return cells;
    for (const ExcelSheetCellModel& row : sheet->cells) {
        for (const ExcelCellModel& cell : row.rowDataList) {
            if (cell.columnIndex == column)
                cells.append(cell);
        }
    }
    if (model.firstRowSelected && !cells.isEmpty())
        cells.removeFirst();
    return cells;
}

ExcelCellModel getExcelRowModel(const ExcelRibbonModel& model, std::optional<qint64> column,
                                const std::optional<QString>& columCoordinate, qint64 index)
{
    const auto sheet = getExcelSelectSheetModel(model);
    if (!sheet)
        return emptyExcelCell();
    const QList<ExcelSheetCellModel>& rows = sheet->cells;
    if (index < 0 || rows.isEmpty())
        return emptyExcelCell();
    // Row 0 is always chosen; later rows when their position is selected, in sheet order.
    qsizetype position = 0;
    if (index > 0) {
        std::vector<qint64> selected(model.seletedIndexs.cbegin(), model.seletedIndexs.cend());
        std::sort(selected.begin(), selected.end());
        selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
        selected.erase(std::remove_if(selected.begin(), selected.end(),
                                      [&rows](qint64 p) { return p <= 0 || p >= rows.size(); }),
                       selected.end());
        if (index > qint64(selected.size()))
            return emptyExcelCell();
        position = qsizetype(selected[size_t(index - 1)]);
    }
    const ExcelSheetCellModel* chosen = &rows[position];
    for (const ExcelCellModel& cell : chosen->rowDataList) {
        if (column ? cell.columnIndex == *column : (columCoordinate && cell.columnIndexLetter == *columCoordinate))
            return cell;
    }
    return emptyExcelCell();
}

} // namespace ExcelRibbonModelEX

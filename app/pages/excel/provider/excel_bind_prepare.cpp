#include "pages/excel/provider/excel_bind_prepare.h"

#include "common/log/llog.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/excel_text_measure.h"
#include "pages/edit/provider/excel/excel_tool.h"

#include <algorithm>

namespace ExcelBindPrepare {

namespace {

template <class Model>
void unbind(Model& model)
{
    model.excelFileName.clear();
    model.excelColumnName.clear();
    model.excelColumCoordinate.clear();
}

bool columnFilled(ExcelBindDataViewModel& data, qint64 column)
{
    const QList<ExcelCellModel> cells = ExcelRibbonModelEX::getColumList(data.getLastState(), column);
    return std::all_of(cells.cbegin(), cells.cend(), [](const ExcelCellModel& cell) { return !cell.value.value_or(QString()).isEmpty(); });
}

} // namespace

EditRibbonBaseModel updateRibbonContent(const EditRibbonBaseModel& wrapper, const QString& fileName, ExcelBindDataViewModel& data)
{
    const auto read = EditRibbonBaseModelEX::getRibbonModel(wrapper);
    if (!read || !*read)
        return wrapper;
    RibbonModel model = **read;
    const QList<ExcelCellModel> names = data.getFirstRowData();
    const qint64 n = names.size();
    bool changed = false;
    std::visit(
        [&](auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (requires { record.excelFileName; record.content; }) {
                if (record.excelFileName.isEmpty())
                    return;
                changed = true;
                const auto column = ExcelTool::columnLetterToIndex(record.excelColumCoordinate);
                const bool isText = std::is_same_v<Record, TextRibbonModel>;
                const bool keep = column && *column <= n - 1 && (isText || columnFilled(data, *column));
                if (!keep) {
                    unbind(record);
                    return;
                }
                record.content = data.getExcelRowModel(record.excelColumCoordinate).value.value_or(QString());
                record.excelFileName = fileName;
                record.excelColumnName = names[*column].value.value_or(QString());
                if constexpr (std::is_same_v<Record, TextRibbonModel>) {
                    const QSizeF size = ExcelTextMeasure::measure(record.content, ExcelTextMeasure::mmToDots(record.fontSize));
                    const double dots = size.width() > 0 ? size.width() : 2 * size.height();
                    record.width = ExcelTextMeasure::dotsToMm(dots) * 1.5;
                }
            }
        },
        model);
    if (!changed)
        return wrapper;
    EditRibbonBaseModel next = wrapper;
    next.data = ribbonModelToJsonText(model);
    return next;
}

Prepared prepare(const TemplateModel& label, const ExcelRibbonModel& source, bool isNewImport, ExcelBindDataViewModel& data)
{
    auto decoded = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    if (!decoded)
        llog().e(QStringLiteral("binding dialog: the label's elements could not be read: ") + decoded.error().message);
    QList<EditRibbonBaseModel> wrappers = decoded ? *decoded : QList<EditRibbonBaseModel>();
    wrappers.removeIf([](const EditRibbonBaseModel& w) { return w.type == int(RibbonType::excel); });
    Prepared prepared;
    prepared.hasOtherElements = !wrappers.isEmpty();

    int maxTag = 0;
    for (const EditRibbonBaseModel& w : wrappers)
        maxTag = std::max(maxTag, w.tag);
    EditRibbonBaseModel excel =
        ribbonTransformTool().makeBaseModel(excelRibbonModelToJson(source), int(RibbonType::excel), wrappers.isEmpty() ? 1 : maxTag + 1);
    // The parsed sheets travel with the wrapper in memory.
    excel.ribbonModelx = RibbonAttachment{RibbonModel(source)};
    excel.position = wrappers.size();
    wrappers.append(excel);

    for (EditRibbonBaseModel& w : wrappers) {
        w.isPreview = true;
        w.useOrignalTag = true;
    }
    std::stable_sort(wrappers.begin(), wrappers.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
    if (isNewImport) {
        for (EditRibbonBaseModel& w : wrappers)
            w = updateRibbonContent(w, source.fileName, data);
    }
    prepared.wrappers = wrappers;
    return prepared;
}

} // namespace ExcelBindPrepare

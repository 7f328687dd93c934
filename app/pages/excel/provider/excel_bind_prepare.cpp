/*
 * Turns a label and a data source into the list of wrappers the binding dialog works on. The
 * label's elements are decoded, its old spreadsheet element is dropped, the new one is added under
 * a fresh tag, and all are marked and sorted by tag. After a new import each wrapper also passes
 * through updateRibbonContent, which rebinds it to the new columns or unbinds it and reports its
 * name.
 */
#include "pages/excel/provider/excel_bind_prepare.h"

#include "common/log/llog.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/excel_bind_check.h"
#include "pages/edit/provider/excel/excel_text_measure.h"
#include "pages/edit/provider/excel/excel_tool.h"

#include <algorithm>

namespace ExcelBindPrepare {

namespace {

// Removes the three fields that tie an element to a column; its content is not touched, so the
// last value stays on the label.
template <class Model>
void unbind(Model& model)
{
    model.excelFileName.clear();
    model.excelColumnName.clear();
    model.excelColumCoordinate.clear();
}

// Only the rows that print need a value: an empty row left unticked takes no code off its column.
bool columnFilled(ExcelBindDataViewModel& data, qint64 column)
{
    return !ExcelBindCheck::firstEmpty(data.getLastState(), column);
}

// How the user is told which element lost its column: its kind and the column's name.
template <class Record>
QString lostName(const Record& record)
{
    // Records spell their code field in two ways, so both are probed at compile time; a record
    // with neither keeps -1.
    int code = -1;
    if constexpr (requires { record.encondingType; })
        code = record.encondingType;
    else if constexpr (requires { record.encodingType; })
        code = record.encodingType;
    const RibbonType type = std::is_same_v<Record, TextRibbonModel> ? RibbonType::text
                            : std::is_same_v<Record, BarcodeRibbonModel> ? RibbonType::barcode
                                                                          : RibbonType::qrcode;
    const QString& column = record.excelColumnName.isEmpty() ? record.excelColumCoordinate : record.excelColumnName;
    return ExcelBindCheck::kindLabel(type, code) + QStringLiteral(" (") + column + u')';
}

} // namespace

// Returns the wrapper as it came when its data cannot be read, holds no model, or is not bound to
// a file; otherwise only its JSON data is replaced.
EditRibbonBaseModel updateRibbonContent(const EditRibbonBaseModel& wrapper, const QString& fileName, ExcelBindDataViewModel& data,
                                        QString* lost)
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
            // Compiles the body only for records that have both fields; other kinds pass through
            // the visit untouched.
            if constexpr (requires { record.excelFileName; record.content; }) {
                if (record.excelFileName.isEmpty())
                    return;
                changed = true;
                const auto column = ExcelTool::columnLetterToIndex(record.excelColumCoordinate);
                const bool isText = std::is_same_v<Record, TextRibbonModel>;
                // The order matters: the letters must have given an index before it is
                // dereferenced, and the range test comes before the column's cells are checked.
                // With three names the last valid index is 2, so a fourth column unbinds; with no
                // names n - 1 is -1 and every column from 0 up fails.
                const bool keep = column && *column <= n - 1 && (isText || columnFilled(data, *column));
                if (!keep) {
                    // The name has to be built before unbind, which clears the column name and
                    // letters it is made from.
                    if (lost)
                        *lost = lostName(record);
                    unbind(record);
                    return;
                }
                // The value is looked up by column letters in the sheet's second row, while the
                // name below is taken by position in the names row.
                record.content = data.getExcelRowModel(record.excelColumCoordinate).value.value_or(QString());
                record.excelFileName = fileName;
                record.excelColumnName = names[*column].value.value_or(QString());
                if constexpr (std::is_same_v<Record, TextRibbonModel>) {
                    const QSizeF size = ExcelTextMeasure::measure(record.content, ExcelTextMeasure::mmToDots(record.fontSize));
                    // An empty value can measure zero wide, which would leave an element of no
                    // width, so twice the text height stands in: a height of 20 dots gives 40
                    // dots, then 60 dots' worth of millimetres after the factor 1.5.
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

// If the label's elements cannot be decoded, the failure is logged and the result holds the
// spreadsheet element alone.
Prepared prepare(const TemplateModel& label, const ExcelRibbonModel& source, bool isNewImport, ExcelBindDataViewModel& data)
{
    auto decoded = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    if (!decoded)
        llog().e(QStringLiteral("binding dialog: the label's elements could not be read: ") + decoded.error().message);
    QList<EditRibbonBaseModel> wrappers = decoded ? *decoded : QList<EditRibbonBaseModel>();
    wrappers.removeIf([](const EditRibbonBaseModel& w) { return w.type == int(RibbonType::excel); });
    Prepared prepared;
    // Has to be read after the old spreadsheet element is removed and before the new one is
    // appended, or it would count a data source as an element.
    prepared.hasOtherElements = !wrappers.isEmpty();

    int maxTag = 0;
    for (const EditRibbonBaseModel& w : wrappers)
        maxTag = std::max(maxTag, w.tag);
    // The new tag lies above all the others: tags 2 and 5 give 6, and a label without other
    // elements gives 1.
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
    // The spreadsheet element has the highest tag and so ends up last; elements with equal tags
    // keep their order.
    std::stable_sort(wrappers.begin(), wrappers.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
    if (isNewImport) {
        for (EditRibbonBaseModel& w : wrappers) {
            QString lost;
            // Each wrapper gets its own `lost`, which stays empty unless that element was unbound,
            // so the names are collected in tag order.
            w = updateRibbonContent(w, source.fileName, data, &lost);
            if (!lost.isEmpty())
                prepared.lostColumns.append(lost);
        }
    }
    prepared.wrappers = wrappers;
    return prepared;
}

} // namespace ExcelBindPrepare

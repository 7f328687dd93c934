// Fuzz target of the label reader: a document, its element list and every element, read, laid out
// and written again; a written text must read back to the same text.
#include "../json_same_kinds.h"

#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/base/template_model_ex.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/table/table_tool.h"
#include "pages/edit/models/tool/text_tool.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void exerciseModel(const RibbonModel& model)
{
    // Writing is a fixed point: what is written reads back and writes the same text.
    const QString written = ribbonModelToJsonText(model);
    EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(model);
    const auto again = EditRibbonBaseModelEX::getRibbonModel(wrapper);
    require(again.ok() && again->has_value() && ribbonModelToJsonText(**again) == written);
    EditRibbonBaseModelEX::getLocationModel(wrapper);

    if (const auto* table = std::get_if<TableRibbonModel>(&model)) {
        const auto grid = TableTool::parserComponent(table->dataArray, table->boardW);
        if (grid) {
            TableTool::getTableSize(*grid, table->rotation);
            for (const auto& row : *grid)
                for (const auto& cell : row)
                    cell->transformToRibbonModel(*grid).toJson();
        }
    } else if (const auto* serial = std::get_if<SerialRibbonModel>(&model)) {
        for (int index : {0, 2, 1000})
            SerialRibbonModelEX::getShowText(copyWith(*serial, [index](auto& m) { m.index = index; }));
    } else if (const auto* time = std::get_if<TimeRibbonModel>(&model)) {
        TimeRibbonModelEX::getShowText(*time);
    } else if (const auto* text = std::get_if<TextRibbonModel>(&model)) {
        TextTool::lineSpacingConvert(text->textDir, text->lineSpacing);
    } else if (const auto* excel = std::get_if<ExcelRibbonModel>(&model)) {
        ExcelRibbonModelEX::getExcelRowModel(*excel, 0, QStringLiteral("A"), 1);
        ExcelRibbonModelEX::getColumList(*excel, 0);
    }
}

void exerciseList(const QString& ribbonData)
{
    const auto wrappers = ribbonTransformTool().getRibbonDataToModel(ribbonData);
    if (!wrappers)
        return;
    QList<EditRibbonBaseModel> saved;
    for (const EditRibbonBaseModel& wrapper : *wrappers) {
        const auto model = EditRibbonBaseModelEX::getRibbonModel(wrapper);
        if (!model || !model->has_value())
            continue;
        exerciseModel(**model);
        saved.append(ribbonTransformTool().getRibbonBaseModel(**model));
    }
    const QString written = ribbonTransformTool().getRibbonBaseModelToJson(saved);
    const auto reread = ribbonTransformTool().getRibbonDataToModel(written);
    require(reread.ok() && ribbonTransformTool().getRibbonBaseModelToJson(*reread) == written);
}

// Short texts are read by a quicker parser: it gives the nlohmann parser's value, or its error.
void compareParsers(const QByteArray& utf8)
{
    const Json expected = Json::parse(utf8.cbegin(), utf8.cend(), nullptr, /*allow_exceptions=*/false);
    try {
        const Json read = JsonText::parseUtf8(utf8, "fuzz");
        require(!expected.is_discarded() && sameKinds(read, expected));
    } catch (const ModelReadError&) {
        // Refused as too deep, or as not JSON: the nlohmann parser must refuse it as well, unless
        // only the nesting limit stood in the way.
        require(expected.is_discarded() || utf8.count('[') + utf8.count('{') > JsonText::kMaxDepth);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    compareParsers(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto label = templateModelFromJson(text);
    if (!label) {
        exerciseList(text);
        return 0;
    }
    const QString written = templateModelToJson(*label);
    const auto reread = templateModelFromJson(written);
    require(reread.ok() && templateModelToJson(*reread) == written);
    TemplateModelEX::getLabelBgRect(*label);
    exerciseList(label->ribbonData);
    return 0;
}

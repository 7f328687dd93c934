#include "pages/edit/models/ribbon/barcode_ribbon_model.h"

namespace {

BarcodeRibbonModel readBarcodeRibbonModel(const Json& json)
{
    const JsonReader r(json, "BarcodeRibbonModel");
    BarcodeRibbonModel m;
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.content = r.requiredText("content");
    m.codeString = r.text("codeString");
    m.rotation = r.real("rotation", 0);
    m.encondingType = r.requiredInt32("encondingType");
    m.fontSize = r.real("fontSize", 2.4);
    m.isLock = r.boolean("isLock", false);
    m.style = r.int32("style", 2);
    m.wordSpacing = r.int32("wordSpacing", 0);
    m.excelFileName = r.text("excelFileName");
    m.excelColumnName = r.text("excelColumnName");
    m.excelColumCoordinate = r.text("excelColumCoordinate");
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json BarcodeRibbonModel::toJson() const
{
    Json j = JsonWrite::object(15);
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "content", JsonWrite::of(content));
    JsonWrite::add(j, "codeString", JsonWrite::of(codeString));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "encondingType", JsonWrite::of(encondingType));
    JsonWrite::add(j, "fontSize", JsonWrite::of(fontSize));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "style", JsonWrite::of(style));
    JsonWrite::add(j, "wordSpacing", JsonWrite::of(wordSpacing));
    JsonWrite::add(j, "excelFileName", JsonWrite::of(excelFileName));
    JsonWrite::add(j, "excelColumnName", JsonWrite::of(excelColumnName));
    JsonWrite::add(j, "excelColumCoordinate", JsonWrite::of(excelColumCoordinate));
    return j;
}

ModelResult<BarcodeRibbonModel> BarcodeRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readBarcodeRibbonModel(json); });
}

QString barcodeRibbonModelToJson(const BarcodeRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<BarcodeRibbonModel> barcodeRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readBarcodeRibbonModel(JsonText::parseObject(text, "BarcodeRibbonModel")); });
}

namespace BarcodeRibbonModelEX {

bool hasBindExcel(const BarcodeRibbonModel& model)
{
    return !model.excelFileName.isEmpty();
}

} // namespace BarcodeRibbonModelEX

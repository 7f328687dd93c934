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
    Json j = Json::object();
    j["x"] = JsonWrite::of(x);
    j["y"] = JsonWrite::of(y);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["content"] = JsonWrite::of(content);
    j["codeString"] = JsonWrite::of(codeString);
    j["rotation"] = JsonWrite::of(rotation);
    j["encondingType"] = JsonWrite::of(encondingType);
    j["fontSize"] = JsonWrite::of(fontSize);
    j["isLock"] = JsonWrite::of(isLock);
    j["style"] = JsonWrite::of(style);
    j["wordSpacing"] = JsonWrite::of(wordSpacing);
    j["excelFileName"] = JsonWrite::of(excelFileName);
    j["excelColumnName"] = JsonWrite::of(excelColumnName);
    j["excelColumCoordinate"] = JsonWrite::of(excelColumCoordinate);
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

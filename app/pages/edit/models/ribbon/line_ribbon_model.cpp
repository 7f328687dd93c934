#include "pages/edit/models/ribbon/line_ribbon_model.h"

namespace {

LineRibbonModel readLineRibbonModel(const Json& json)
{
    const JsonReader r(json, "LineRibbonModel");
    LineRibbonModel m;
    m.y = r.requiredReal("y");
    m.x = r.requiredReal("x");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.lineThickness = r.requiredReal("lineThickness");
    m.lineGap = r.requiredReal("lineGap");
    m.rotation = r.real("rotation", 0);
    m.isLock = r.boolean("isLock", false);
    m.shape = r.requiredInt32("shape");
    m.isFilled = r.boolean("isFilled", false);
    m.isDotted = r.boolean("isDotted", false);
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json LineRibbonModel::toJson() const
{
    Json j = Json::object();
    j["y"] = JsonWrite::of(y);
    j["x"] = JsonWrite::of(x);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["lineThickness"] = JsonWrite::of(lineThickness);
    j["lineGap"] = JsonWrite::of(lineGap);
    j["rotation"] = JsonWrite::of(rotation);
    j["isLock"] = JsonWrite::of(isLock);
    j["shape"] = JsonWrite::of(shape);
    j["isFilled"] = JsonWrite::of(isFilled);
    j["isDotted"] = JsonWrite::of(isDotted);
    return j;
}

ModelResult<LineRibbonModel> LineRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readLineRibbonModel(json); });
}

QString lineRibbonModelToJson(const LineRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<LineRibbonModel> lineRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readLineRibbonModel(JsonText::parseObject(text, "LineRibbonModel")); });
}

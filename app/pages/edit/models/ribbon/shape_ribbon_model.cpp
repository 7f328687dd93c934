#include "pages/edit/models/ribbon/shape_ribbon_model.h"

namespace {

ShapeRibbonModel readShapeRibbonModel(const Json& json)
{
    const JsonReader r(json, "ShapeRibbonModel");
    ShapeRibbonModel m;
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.rotation = r.real("rotation", 0);
    m.shape = r.requiredInt32("shape");
    m.isDotted = r.boolean("isDotted", false);
    m.lineThickness = r.real("lineThickness", 0);
    m.lineGap = r.real("lineGap", 0);
    m.isLock = r.boolean("isLock", false);
    m.isFilled = r.boolean("isFilled", false);
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json ShapeRibbonModel::toJson() const
{
    Json j = Json::object();
    j["x"] = JsonWrite::of(x);
    j["y"] = JsonWrite::of(y);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["rotation"] = JsonWrite::of(rotation);
    j["shape"] = JsonWrite::of(shape);
    j["isDotted"] = JsonWrite::of(isDotted);
    j["lineThickness"] = JsonWrite::of(lineThickness);
    j["lineGap"] = JsonWrite::of(lineGap);
    j["isLock"] = JsonWrite::of(isLock);
    j["isFilled"] = JsonWrite::of(isFilled);
    return j;
}

ModelResult<ShapeRibbonModel> ShapeRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readShapeRibbonModel(json); });
}

QString shapeRibbonModelToJson(const ShapeRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<ShapeRibbonModel> shapeRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readShapeRibbonModel(JsonText::parseObject(text, "ShapeRibbonModel")); });
}

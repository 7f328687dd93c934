#include "pages/edit/models/ribbon/resource_ribbon_model.h"

namespace {

ResourceRibbonModel readResourceRibbonModel(const Json& json)
{
    const JsonReader r(json, "ResourceRibbonModel");
    ResourceRibbonModel m;
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.imageSrc = r.requiredText("imageSrc");
    m.isMirror = r.boolean("isMirror", false);
    m.imageMode = r.int32("imageMode", 0);
    m.brightness = r.int32("brightness", 0);
    m.contrast = r.int32("contrast", 0);
    m.extraFlags = r.int32("extraFlags", 0);
    m.rotation = r.real("rotation", 0);
    m.isLock = r.boolean("isLock", false);
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json ResourceRibbonModel::toJson() const
{
    Json j = Json::object();
    j["x"] = JsonWrite::of(x);
    j["y"] = JsonWrite::of(y);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["imageSrc"] = JsonWrite::of(imageSrc);
    j["isMirror"] = JsonWrite::of(isMirror);
    j["imageMode"] = JsonWrite::of(imageMode);
    j["brightness"] = JsonWrite::of(brightness);
    j["contrast"] = JsonWrite::of(contrast);
    j["extraFlags"] = JsonWrite::of(extraFlags);
    j["rotation"] = JsonWrite::of(rotation);
    j["isLock"] = JsonWrite::of(isLock);
    return j;
}

ModelResult<ResourceRibbonModel> ResourceRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readResourceRibbonModel(json); });
}

QString resourceRibbonModelToJson(const ResourceRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<ResourceRibbonModel> resourceRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readResourceRibbonModel(JsonText::parseObject(text, "ResourceRibbonModel")); });
}

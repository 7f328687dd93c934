#include "pages/edit/models/ribbon/frame_ribbon_model.h"

namespace {

FrameRibbonModel readFrameRibbonModel(const Json& json)
{
    const JsonReader r(json, "FrameRibbonModel");
    FrameRibbonModel m;
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.rotation = r.real("rotation", 0);
    m.imageSrc = r.requiredText("imageSrc");
    m.brightness = r.requiredInt32("brightness");
    m.contrast = r.requiredInt32("contrast");
    m.isMirror = r.boolean("isMirror", false);
    m.extraFlags = r.requiredInt32("extraFlags");
    m.imageMode = r.requiredInt32("imageMode");
    m.isLock = r.boolean("isLock", false);
    m.imageBlackNum = r.int32("imageBlackNum", 0);
    m.imageDanceNum = r.int32("imageDanceNum", 127);
    m.imageStyle = r.int32("imageStyle", 1);
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json FrameRibbonModel::toJson() const
{
    Json j = Json::object();
    j["x"] = JsonWrite::of(x);
    j["y"] = JsonWrite::of(y);
    j["width"] = JsonWrite::of(width);
    j["height"] = JsonWrite::of(height);
    j["rotation"] = JsonWrite::of(rotation);
    j["imageSrc"] = JsonWrite::of(imageSrc);
    j["brightness"] = JsonWrite::of(brightness);
    j["contrast"] = JsonWrite::of(contrast);
    j["isMirror"] = JsonWrite::of(isMirror);
    j["extraFlags"] = JsonWrite::of(extraFlags);
    j["imageMode"] = JsonWrite::of(imageMode);
    j["isLock"] = JsonWrite::of(isLock);
    j["imageBlackNum"] = JsonWrite::of(imageBlackNum);
    j["imageDanceNum"] = JsonWrite::of(imageDanceNum);
    j["imageStyle"] = JsonWrite::of(imageStyle);
    return j;
}

ModelResult<FrameRibbonModel> FrameRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readFrameRibbonModel(json); });
}

QString frameRibbonModelToJson(const FrameRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<FrameRibbonModel> frameRibbonModelFromJson(const QString& text)
{
    return JsonText::catching([&] { return readFrameRibbonModel(JsonText::parseObject(text, "FrameRibbonModel")); });
}

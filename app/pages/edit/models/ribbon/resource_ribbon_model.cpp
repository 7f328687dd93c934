/*
 * Converts a clip-art record to and from JSON. Both ways of reading, from a Json value and from
 * text, share one private reader, and JsonText::catching wraps its bare record into a ModelResult.
 * The frame and imageSrc must be present, while the other members may be missing.
 */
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
    // These four settings default to 0 here, whereas PictureRibbonJson::read requires them; JSON
    // without them is valid for this kind only.
    m.imageMode = r.int32("imageMode", 0);
    m.brightness = r.int32("brightness", 0);
    m.contrast = r.int32("contrast", 0);
    m.extraFlags = r.int32("extraFlags", 0);
    m.rotation = r.real("rotation", 0);
    m.isLock = r.boolean("isLock", false);
    // Read if given, but toJson does not write it, so encoding and reading back loses the id.
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json ResourceRibbonModel::toJson() const
{
    // 12 is the number of members added below; a new member needs a line here and one in the
    // reader.
    Json j = JsonWrite::object(12);
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "imageSrc", JsonWrite::of(imageSrc));
    JsonWrite::add(j, "isMirror", JsonWrite::of(isMirror));
    JsonWrite::add(j, "imageMode", JsonWrite::of(imageMode));
    JsonWrite::add(j, "brightness", JsonWrite::of(brightness));
    JsonWrite::add(j, "contrast", JsonWrite::of(contrast));
    JsonWrite::add(j, "extraFlags", JsonWrite::of(extraFlags));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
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
    // parseObject runs within the lambda so that its errors also end up in the ModelResult.
    return JsonText::catching([&] { return readResourceRibbonModel(JsonText::parseObject(text, "ResourceRibbonModel")); });
}

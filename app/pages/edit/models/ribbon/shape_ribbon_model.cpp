/*
 * Converts a shape record to and from JSON. One private reader serves both the Json and the text
 * entry point, and JsonText::catching wraps its bare record into a ModelResult. Writing to text
 * encodes the object built by toJson.
 */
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
    // Required like the frame, so JSON that does not say which shape it is fails instead of
    // falling back to some default.
    m.shape = r.requiredInt32("shape");
    m.isDotted = r.boolean("isDotted", false);
    // A missing thickness or gap reads as 0, not as a visible default stroke.
    m.lineThickness = r.real("lineThickness", 0);
    m.lineGap = r.real("lineGap", 0);
    m.isLock = r.boolean("isLock", false);
    m.isFilled = r.boolean("isFilled", false);
    // Taken if present, yet never written by toJson, so the id does not survive a round trip.
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json ShapeRibbonModel::toJson() const
{
    // 11 equals the number of members added below.
    Json j = JsonWrite::object(11);
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "shape", JsonWrite::of(shape));
    JsonWrite::add(j, "isDotted", JsonWrite::of(isDotted));
    JsonWrite::add(j, "lineThickness", JsonWrite::of(lineThickness));
    JsonWrite::add(j, "lineGap", JsonWrite::of(lineGap));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "isFilled", JsonWrite::of(isFilled));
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
    // Parsing inside the lambda lets bad text and bad members fail through the same ModelResult.
    return JsonText::catching([&] { return readShapeRibbonModel(JsonText::parseObject(text, "ShapeRibbonModel")); });
}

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
    Json j = JsonWrite::object(11);
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "lineThickness", JsonWrite::of(lineThickness));
    JsonWrite::add(j, "lineGap", JsonWrite::of(lineGap));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "shape", JsonWrite::of(shape));
    JsonWrite::add(j, "isFilled", JsonWrite::of(isFilled));
    JsonWrite::add(j, "isDotted", JsonWrite::of(isDotted));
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

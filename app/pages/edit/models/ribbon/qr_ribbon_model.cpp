/*
 * Converts a two-dimensional code record to and from JSON and tells whether it is bound to a
 * spreadsheet. Reading from a Json value and reading from text both end in one private reader,
 * which returns a bare record that JsonText::catching wraps into a ModelResult. Writing to text
 * encodes what toJson builds.
 */
#include "pages/edit/models/ribbon/qr_ribbon_model.h"

namespace {

QrRibbonModel readQrRibbonModel(const Json& json)
{
    const JsonReader r(json, "QrRibbonModel");
    QrRibbonModel m;
    m.x = r.requiredReal("x");
    m.y = r.requiredReal("y");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.content = r.requiredText("content");
    m.encodingType = r.requiredInt32("encodingType");
    m.isLock = r.boolean("isLock", false);
    m.rotation = r.real("rotation", 0);
    m.excelFileName = r.text("excelFileName");
    m.excelColumnName = r.text("excelColumnName");
    m.excelColumCoordinate = r.text("excelColumCoordinate");
    // Accepted here although toJson leaves it out, so the id has to be set again after a round
    // trip.
    m.ribbonUUID = r.text("ribbonUUID");
    return m;
}

} // namespace

Json QrRibbonModel::toJson() const
{
    // 11 matches the members added below; ribbonUUID is deliberately not one of them.
    Json j = JsonWrite::object(11);
    JsonWrite::add(j, "x", JsonWrite::of(x));
    JsonWrite::add(j, "y", JsonWrite::of(y));
    JsonWrite::add(j, "width", JsonWrite::of(width));
    JsonWrite::add(j, "height", JsonWrite::of(height));
    JsonWrite::add(j, "content", JsonWrite::of(content));
    JsonWrite::add(j, "encodingType", JsonWrite::of(encodingType));
    JsonWrite::add(j, "isLock", JsonWrite::of(isLock));
    JsonWrite::add(j, "rotation", JsonWrite::of(rotation));
    JsonWrite::add(j, "excelFileName", JsonWrite::of(excelFileName));
    JsonWrite::add(j, "excelColumnName", JsonWrite::of(excelColumnName));
    JsonWrite::add(j, "excelColumCoordinate", JsonWrite::of(excelColumCoordinate));
    return j;
}

ModelResult<QrRibbonModel> QrRibbonModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readQrRibbonModel(json); });
}

QString qrRibbonModelToJson(const QrRibbonModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<QrRibbonModel> qrRibbonModelFromJson(const QString& text)
{
    // Parsing happens inside the lambda, so a failure to parse is reported by the same route as a
    // missing member.
    return JsonText::catching([&] { return readQrRibbonModel(JsonText::parseObject(text, "QrRibbonModel")); });
}

namespace QrRibbonModelEX {

// Only the file name decides: a record with a column name but an empty excelFileName counts as
// unbound.
bool hasBindExcel(const QrRibbonModel& model)
{
    return !model.excelFileName.isEmpty();
}

} // namespace QrRibbonModelEX

/*
 * Reads, bounds, writes and creates template records. Both ways of reading, from a parsed value or
 * from text, run through readTemplate(), which checks each field and then forces the sizes into
 * range; a failure comes back as a ModelResult error. Writing covers fewer fields than reading:
 * the local ones and isPreview are accepted from JSON but not put out by toJson(), so a round trip
 * resets them to their reading defaults.
 */
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/base/template_model_bounds.h"

#include "common/clock/clock.h"
#include "common/extension/date_time_extension.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

TemplateModel readTemplate(const Json& json)
{
    // Fields are read in this order and the first bad one raises, so the error names just that
    // key.
    const JsonReader r(json, "TemplateModel");
    TemplateModel m;
    m.id = r.integer("id", 0);
    m.device = r.requiredText("device");
    m.userId = r.integer("userId", 0);
    m.name = r.requiredText("name");
    m.paperType = r.requiredInteger("paperType");
    m.paperCode = r.text("paperCode");
    m.width = r.requiredReal("width");
    m.height = r.requiredReal("height");
    m.cableLength = r.requiredInteger("cableLength");
    m.cableRotation = r.requiredInteger("cableRotation");
    // A number, unlike isFixed below: JSON true is refused here, and 1 is refused there.
    m.isCable = r.requiredInteger("isCable");
    m.isLengthFixed = r.requiredInteger("isLengthFixed");
    m.preview = r.requiredText("preview");
    m.ribbonData = r.requiredText("ribbonData");
    m.rotation = r.requiredInteger("rotation");
    m.createTime = r.requiredText("createTime");
    m.updateTime = r.requiredText("updateTime");
    m.updateTimeStamp = r.requiredInteger("updateTimeStamp");
    m.version = r.requiredInteger("version");
    m.hasBg = r.requiredInteger("hasBg");
    m.bg = r.textList("bg");
    m.gap = r.requiredReal("gap");
    m.isFixed = r.boolean("isFixed", false);
    m.bgColorImgStr = r.text("bgColorImgStr");
    m.templateType = r.integerList("templateType");
    m.language = r.text("language");
    m.localUUID = r.text("localUUID");
    m.localShareID = r.text("localShareID");
    m.localDirectoryName = r.text("localDirectoryName");
    m.localStorageType = r.integer("localStorageType", 0);
    m.localTemplateID = r.integer("localTemplateID", 0);
    m.localHistoryPrintNum = r.integer("localHistoryPrintNum", 0);
    m.localHistoryPrintDevice = r.optionalText("localHistoryPrintDevice");
    m.localHistoryPrintTimeMillis = r.integer("localHistoryPrintTimeMillis", 0);
    m.isPreview = r.boolean("isPreview", false);
    // Out-of-range sizes are corrected, not reported: a width of -3 still yields a model.
    return TemplateModelBounds::bounded(std::move(m));
}

} // namespace

namespace TemplateModelBounds {

double side(double mm)
{
    // Written as a negation so that NaN, which compares false with everything, lands here with
    // zero and negative values. Positive values are clamped instead, so a tiny one rises to
    // kMinDrawnSideMm and infinity drops to kMaxSideMm.
    if (!(mm > 0))
        return kMinSideMm;
    return std::clamp(mm, kMinDrawnSideMm, kMaxSideMm);
}

double gap(double mm)
{
    // NaN would pass through the clamp unchanged. Zero is a valid gap, so negative values simply
    // become 0.
    if (std::isnan(mm))
        return 0;
    return std::clamp(mm, 0.0, kMaxSideMm);
}

TemplateModel bounded(TemplateModel model)
{
    model.width = side(model.width);
    model.height = side(model.height);
    model.gap = gap(model.gap);
    return model;
}

} // namespace TemplateModelBounds

Json TemplateModel::toJson() const
{
    using JsonText::utf8;
    // The number of fields added below. Keep it in step when adding one: with too small a number
    // the list has to grow and copies the fields already written. The order of the calls is the
    // order of keys in the text.
    Json j = JsonWrite::object(26);
    JsonWrite::add(j, "id", id);
    JsonWrite::add(j, "device", utf8(device));
    JsonWrite::add(j, "userId", userId);
    JsonWrite::add(j, "name", utf8(name));
    JsonWrite::add(j, "paperType", paperType);
    JsonWrite::add(j, "paperCode", utf8(paperCode));
    JsonWrite::add(j, "width", width);
    JsonWrite::add(j, "height", height);
    JsonWrite::add(j, "cableLength", cableLength);
    JsonWrite::add(j, "cableRotation", cableRotation);
    JsonWrite::add(j, "isCable", isCable);
    JsonWrite::add(j, "isLengthFixed", isLengthFixed);
    JsonWrite::add(j, "preview", utf8(preview));
    JsonWrite::add(j, "ribbonData", utf8(ribbonData));
    JsonWrite::add(j, "rotation", rotation);
    JsonWrite::add(j, "createTime", utf8(createTime));
    JsonWrite::add(j, "updateTime", utf8(updateTime));
    JsonWrite::add(j, "updateTimeStamp", updateTimeStamp);
    JsonWrite::add(j, "version", version);
    JsonWrite::add(j, "hasBg", hasBg);
    JsonWrite::add(j, "bg", JsonWrite::of(bg));
    JsonWrite::add(j, "gap", gap);
    JsonWrite::add(j, "isFixed", isFixed);
    JsonWrite::add(j, "bgColorImgStr", utf8(bgColorImgStr));
    JsonWrite::add(j, "templateType", JsonWrite::of(templateType));
    JsonWrite::add(j, "language", utf8(language));
    return j;
}

ModelResult<TemplateModel> TemplateModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readTemplate(json); });
}

QString templateModelToJson(const TemplateModel& model)
{
    return JsonText::encode(model.toJson());
}

ModelResult<TemplateModel> templateModelFromJson(const QString& text)
{
    // The parsed object is a temporary that lives until readTemplate() returns, long enough for
    // the reader's reference to it. Parsing happens inside the lambda so that its format and type
    // errors are caught too.
    return JsonText::catching([&] { return readTemplate(JsonText::parseObject(text, "TemplateModel")); });
}

TemplateModel makeTemplateModel(const QString& name)
{
    // Fields not set below keep what the default constructor gives. The sizes are not passed
    // through bounded().
    TemplateModel m;
    m.name = name;
    m.paperType = 1;
    m.width = 50;
    m.height = 30;
    // An empty JSON array as text; an empty string would not parse as JSON.
    m.ribbonData = QStringLiteral("[]");
    m.rotation = 90;
    // Taken from the application's clock, not directly from the system's.
    m.createTime = DateTimeExtension::format(QDateTime::fromMSecsSinceEpoch(appClock().nowMs()),
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m.version = 6;
    m.gap = 5;
    m.localTemplateID = 0;
    // Fresh on each call, so two templates of the same name stay distinct. toJson() does not write
    // it.
    m.localUUID = RecordSupport::newUUID();
    return m;
}

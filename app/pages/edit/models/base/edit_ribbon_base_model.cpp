#include "pages/edit/models/base/edit_ribbon_base_model.h"

#include "pages/edit/models/ribbon/ribbon_model.h"

namespace {

EditRibbonBaseModel readWrapper(const Json& json)
{
    const JsonReader r(json, "EditRibbonBaseModel");
    EditRibbonBaseModel m;
    m.data = r.requiredText("data");
    m.position = r.requiredInt32("position");
    m.type = r.requiredInt32("type");
    m.tag = r.int32("tag", 0);
    m.isPreview = r.boolean("isPreview", false);
    m.ribbonUUID = r.text("ribbonUUID");
    m.useOrignalTag = r.boolean("useOrignalTag", false);
    m.newExcelPreview = r.boolean("newExcelPreview", false);
    m.newExcelIndedx = r.int32("newExcelIndedx", 0);
    m.newExcelColName = r.boolean("newExcelColName", false);
    if (const Json* attached = r.find("ribbonModelx"))
        m.ribbonModelx = RibbonAttachment{*attached};
    return m;
}

} // namespace

Json EditRibbonBaseModel::toJson() const
{
    Json j = JsonWrite::object(3);
    JsonWrite::add(j, "data", JsonWrite::of(data));
    JsonWrite::add(j, "position", position);
    JsonWrite::add(j, "type", type);
    return j;
}

ModelResult<EditRibbonBaseModel> EditRibbonBaseModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readWrapper(json); });
}

bool EditRibbonBaseModel::operator==(const EditRibbonBaseModel& other) const
{
    return RecordSupport::fieldsEqual(fields(), other.fields());
}

QString EditRibbonBaseModel::toString() const
{
    return RecordSupport::recordText("EditRibbonBaseModel", fields());
}

size_t qHash(const EditRibbonBaseModel& model, size_t seed)
{
    return RecordSupport::hashFields(model.fields(), seed);
}

QString ribbonWrapModelToJson(const EditRibbonBaseModel& model)
{
    return JsonText::encode(model.toJson());
}

void appendRibbonWrapJson(QString& out, const EditRibbonBaseModel& model)
{
    out += ribbonWrapModelToJson(model);
}

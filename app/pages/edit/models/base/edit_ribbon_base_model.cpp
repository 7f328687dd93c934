#include "pages/edit/models/base/edit_ribbon_base_model.h"

#include "pages/edit/models/ribbon/ribbon_model.h"

#include <algorithm>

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
    Json j = Json::object();
    j["data"] = JsonWrite::of(data);
    j["position"] = position;
    j["type"] = type;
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
    QString text;
    appendRibbonWrapJson(text, model);
    return text;
}

void appendRibbonWrapJson(QString& out, const EditRibbonBaseModel& model)
{
    // Written directly, as toJson() then the JSON writer would write it: the data is an element's
    // whole record, and a large label has thousands. Data with a control character or half of a
    // surrogate pair, which the JSON writer escapes or replaces, goes the writer's way.
    const QString& data = model.data;
    const bool plain = std::none_of(data.cbegin(), data.cend(), [](QChar c) { return c.unicode() < 0x20 || c.isSurrogate(); });
    if (!plain) {
        out += JsonText::encode(model.toJson());
        return;
    }
    out.reserve(out.size() + data.size() + data.size() / 8 + 40);
    out += QLatin1String(R"({"data":")");
    const QChar* run = data.constData();
    const QChar* const end = run + data.size();
    for (const QChar* c = run; c != end; ++c) {
        if (*c != QLatin1Char('"') && *c != QLatin1Char('\\'))
            continue;
        out.append(run, c - run);
        out += QLatin1Char('\\');
        run = c;
    }
    out.append(run, end - run);
    out += QLatin1String(R"(","position":)");
    out += QString::number(model.position);
    out += QLatin1String(R"(,"type":)");
    out += QString::number(model.type);
    out += QLatin1Char('}');
}

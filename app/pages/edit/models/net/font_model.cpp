#include "pages/edit/models/net/font_model.h"

namespace {

FontModel readFontModel(const Json& json)
{
    const JsonReader r(json, "FontModel");
    FontModel m;
    m.id = r.integer("id", 0);
    m.name = r.text("name");
    m.attachment = r.text("attachment");
    m.attachmentUrl = r.text("attachmentUrl");
    m.code = r.text("code");
    m.image = r.text("image");
    m.fontTypeIds = r.text("fontTypeIds");
    m.fontTypeIdList = r.integerList("fontTypeIdList");
    m.copyright = r.text("copyright");
    m.protocolName = r.text("protocolName");
    m.protocolLink = r.text("protocolLink");
    return m;
}

} // namespace

Json FontModel::toJson() const
{
    Json j = Json::object();
    j["id"] = JsonWrite::of(id);
    j["name"] = JsonWrite::of(name);
    j["attachment"] = JsonWrite::of(attachment);
    j["attachmentUrl"] = JsonWrite::of(attachmentUrl);
    j["code"] = JsonWrite::of(code);
    j["image"] = JsonWrite::of(image);
    j["fontTypeIds"] = JsonWrite::of(fontTypeIds);
    j["fontTypeIdList"] = JsonWrite::of(fontTypeIdList);
    j["copyright"] = JsonWrite::of(copyright);
    j["protocolName"] = JsonWrite::of(protocolName);
    j["protocolLink"] = JsonWrite::of(protocolLink);
    return j;
}

ModelResult<FontModel> FontModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readFontModel(json); });
}

/*
 * Converts a catalogue font between its record and a JSON object with 11 keys. Reader and writer
 * name the same keys separately, so a change to one needs the same change in the other.
 */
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
    // The list is read from its own key and not split out of fontTypeIds. Nothing here checks that
    // the two agree, so code that changes one must update the other itself.
    m.fontTypeIdList = r.integerList("fontTypeIdList");
    m.copyright = r.text("copyright");
    m.protocolName = r.text("protocolName");
    m.protocolLink = r.text("protocolLink");
    return m;
}

} // namespace

Json FontModel::toJson() const
{
    // 11 is the number of keys added below.
    Json j = JsonWrite::object(11);
    JsonWrite::add(j, "id", JsonWrite::of(id));
    JsonWrite::add(j, "name", JsonWrite::of(name));
    JsonWrite::add(j, "attachment", JsonWrite::of(attachment));
    JsonWrite::add(j, "attachmentUrl", JsonWrite::of(attachmentUrl));
    JsonWrite::add(j, "code", JsonWrite::of(code));
    JsonWrite::add(j, "image", JsonWrite::of(image));
    JsonWrite::add(j, "fontTypeIds", JsonWrite::of(fontTypeIds));
    JsonWrite::add(j, "fontTypeIdList", JsonWrite::of(fontTypeIdList));
    JsonWrite::add(j, "copyright", JsonWrite::of(copyright));
    JsonWrite::add(j, "protocolName", JsonWrite::of(protocolName));
    JsonWrite::add(j, "protocolLink", JsonWrite::of(protocolLink));
    return j;
}

ModelResult<FontModel> FontModel::fromJson(const Json& json)
{
    // Read errors thrown by readFontModel end here and are returned as the result's error.
    return JsonText::catching([&] { return readFontModel(json); });
}

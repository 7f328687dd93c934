/*
 * Converts one label row from and to a JSON object whose keys equal the member names. fromJson
 * fills a local record inside JsonText::catching, which wraps the outcome in a ModelResult, so
 * callers have to test it before using the row. toJson writes every key, also those that fromJson
 * can do without, so a written row names all its values.
 */
#include "pages/template_widget/model/template_details.h"

#include "pages/record_lists.h"

ModelResult<TemplateDetails> TemplateDetails::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "TemplateDetails");
        TemplateDetails m;
        // The identity, preview, name and size are read as required; the keys after them are
        // optional, and the numbers and flags among them name their fallback.
        m.id = r.requiredInteger("id");
        m.preview = r.requiredText("preview");
        m.name = r.requiredText("name");
        m.width = r.requiredReal("width");
        m.height = r.requiredReal("height");
        m.version = r.integer("version", 0);
        m.gap = r.real("gap", 0);
        m.updateTimeStamp = r.integer("updateTimeStamp", 0);
        m.userId = r.integer("userId", 0);
        m.paperCode = r.text("paperCode");
        // The number is taken as it comes and is not checked against the PrintPaper kinds.
        m.paperType = r.integer("paperType", 0);
        m.rotation = r.integer("rotation", 0);
        m.updateTime = r.text("updateTime");
        m.createTime = r.text("createTime");
        m.ribbonData = r.text("ribbonData");
        m.cableLength = r.integer("cableLength", 0);
        m.cableRotation = r.integer("cableRotation", 0);
        m.isCable = r.integer("isCable", 0);
        m.hasBg = r.boolean("hasBg", false);
        m.isGap = r.boolean("isGap", false);
        m.bgColorImgStr = r.text("bgColorImgStr");
        // The fallback is 1 where the other numbers use 0. It equals the member's initial value in
        // the struct, and the two should change together.
        m.isLengthFixed = r.integer("isLengthFixed", 1);
        m.device = r.text("device");
        m.dev = r.text("dev");
        return m;
    });
}

Json TemplateDetails::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    // Text members pass through JsonText::utf8 on their way into the object, while numbers and
    // flags are assigned directly.
    j["preview"] = JsonText::utf8(preview);
    j["name"] = JsonText::utf8(name);
    j["width"] = width;
    j["height"] = height;
    j["version"] = version;
    j["gap"] = gap;
    j["updateTimeStamp"] = updateTimeStamp;
    j["userId"] = userId;
    j["paperCode"] = JsonText::utf8(paperCode);
    j["paperType"] = paperType;
    j["rotation"] = rotation;
    j["updateTime"] = JsonText::utf8(updateTime);
    j["createTime"] = JsonText::utf8(createTime);
    j["ribbonData"] = JsonText::utf8(ribbonData);
    j["cableLength"] = cableLength;
    j["cableRotation"] = cableRotation;
    j["isCable"] = isCable;
    j["hasBg"] = hasBg;
    j["isGap"] = isGap;
    j["bgColorImgStr"] = JsonText::utf8(bgColorImgStr);
    j["isLengthFixed"] = isLengthFixed;
    j["device"] = JsonText::utf8(device);
    j["dev"] = JsonText::utf8(dev);
    return j;
}

/*
 * Converts one label paper from and to JSON with a lenient reader, as none of its fields is
 * mandatory.
 */
#include "pages/template_widget/model/label_model.h"

#include "pages/record_lists.h"

ModelResult<LabelModel> LabelModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "LabelModel");
        LabelModel m;
        // Numbers that are absent become 0, so a paper without a width still parses and has width
        // 0. Callers cannot tell a missing number from a real 0.
        m.labelWidth = r.real("labelWidth", 0);
        m.labelHeight = r.real("labelHeight", 0);
        m.cableLength = r.integer("cableLength", 0);
        m.cableRotation = r.integer("cableRotation", 0);
        m.code = r.text("code");
        m.gap = r.real("gap", 0);
        m.hasBg = r.integer("hasBg", 0);
        m.id = r.integer("id", 0);
        m.image = r.text("image");
        m.isCable = r.integer("isCable", 0);
        m.labelType = r.text("labelType");
        m.modelType = r.text("modelType");
        m.modelTypeList = r.textList("modelTypeList");
        m.name = r.text("name");
        m.rotation = r.integer("rotation", 0);
        m.type = r.integer("type", 0);
        m.bg = r.textList("bg");
        return m;
    });
}

Json LabelModel::toJson() const
{
    Json j = Json::object();
    j["labelWidth"] = labelWidth;
    j["labelHeight"] = labelHeight;
    j["cableLength"] = cableLength;
    j["cableRotation"] = cableRotation;
    j["code"] = JsonText::utf8(code);
    j["gap"] = gap;
    j["hasBg"] = hasBg;
    j["id"] = id;
    j["image"] = JsonText::utf8(image);
    j["isCable"] = isCable;
    j["labelType"] = JsonText::utf8(labelType);
    j["modelType"] = JsonText::utf8(modelType);
    // Created as an array before the loop, so an empty list is written as [] instead of the key
    // being left out. The same holds for "bg" below.
    j["modelTypeList"] = Json::array();
    for (const QString& item : modelTypeList)
        j["modelTypeList"].push_back(JsonText::utf8(item));
    j["name"] = JsonText::utf8(name);
    j["rotation"] = rotation;
    j["type"] = type;
    j["bg"] = Json::array();
    // Order is kept, so the list reads back in the sequence it was written.
    for (const QString& item : bg)
        j["bg"].push_back(JsonText::utf8(item));
    return j;
}

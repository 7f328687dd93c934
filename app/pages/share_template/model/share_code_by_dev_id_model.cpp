#include "pages/share_template/model/share_code_by_dev_id_model.h"

#include "pages/record_lists.h"

ModelResult<ShareCodeByDevIdModel> ShareCodeByDevIdModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "ShareCodeByDevIdModel");
        ShareCodeByDevIdModel m;
        m.width = r.real("width", 0);
        m.height = r.real("height", 0);
        m.accessKeyId = r.text("accessKeyId");
        m.cableLength = r.integer("cableLength", 0);
        m.cableRotation = r.integer("cableRotation", 0);
        m.dev = r.text("dev");
        m.devId = r.text("devId");
        m.gap = r.real("gap", 0);
        m.isCable = r.integer("isCable", 0);
        m.isLengthFixed = r.integer("isLengthFixed", 0);
        m.name = r.text("name");
        m.paperCode = r.text("paperCode");
        m.paperType = r.integer("paperType", 0);
        m.preview = r.text("preview");
        m.ribbonData = r.text("ribbonData");
        m.rotation = r.integer("rotation", 0);
        m.version = r.integer("version", 0);
        return m;
    });
}

Json ShareCodeByDevIdModel::toJson() const
{
    Json j = Json::object();
    j["width"] = width;
    j["height"] = height;
    j["accessKeyId"] = JsonText::utf8(accessKeyId);
    j["cableLength"] = cableLength;
    j["cableRotation"] = cableRotation;
    j["dev"] = JsonText::utf8(dev);
    j["devId"] = JsonText::utf8(devId);
    j["gap"] = gap;
    j["isCable"] = isCable;
    j["isLengthFixed"] = isLengthFixed;
    j["name"] = JsonText::utf8(name);
    j["paperCode"] = JsonText::utf8(paperCode);
    j["paperType"] = paperType;
    j["preview"] = JsonText::utf8(preview);
    j["ribbonData"] = JsonText::utf8(ribbonData);
    j["rotation"] = rotation;
    j["version"] = version;
    return j;
}

Json ShareCodeByDevIdModel::toMap() const
{
    const Json fields = toJson();
    Json j = Json::object();
    for (const char* key : {"accessKeyId", "cableLength", "cableRotation", "dev", "devId", "gap", "height", "isCable",
                            "isLengthFixed", "name", "paperCode", "paperType", "preview", "ribbonData", "rotation",
                            "version", "width"})
        j[key] = fields.at(key);
    return j;
}

#include "pages/share_template/model/share_code_by_id_model.h"

#include "pages/record_lists.h"

ModelResult<ShareCodeByIdModel> ShareCodeByIdModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "ShareCodeByIdModel");
        ShareCodeByIdModel m;
        m.dev = r.text("dev");
        m.devId = r.text("devId");
        m.templateId = r.text("templateId");
        return m;
    });
}

Json ShareCodeByIdModel::toJson() const
{
    Json j = Json::object();
    j["dev"] = JsonText::utf8(dev);
    j["devId"] = JsonText::utf8(devId);
    j["templateId"] = JsonText::utf8(templateId);
    return j;
}

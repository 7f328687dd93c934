#include "pages/template_widget/model/template_size_response.h"

#include "pages/record_lists.h"

ModelResult<TemplateSizeResponse> TemplateSizeResponse::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "TemplateSizeResponse");
        TemplateSizeResponse m;
        m.data = readList<TemplateSizeModel>(r, "data");
        m.msg = r.requiredText("msg");
        m.ret = r.requiredInteger("ret");
        return m;
    });
}

Json TemplateSizeResponse::toJson() const
{
    Json j = Json::object();
    j["data"] = Json::array();
    for (const auto& item : data)
        j["data"].push_back(item.toJson());
    j["msg"] = JsonText::utf8(msg);
    j["ret"] = ret;
    return j;
}

ModelResult<TemplateSizeResponse> templateSizeResponseFromJson(const QString& text)
{
    return JsonText::catching([&] { return JsonText::take(TemplateSizeResponse::fromJson(JsonText::parseObject(text, "TemplateSizeResponse"))); });
}

#include "pages/home/model/banner_response.h"

#include "pages/record_lists.h"

ModelResult<BannerResponse> BannerResponse::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "BannerResponse");
        BannerResponse m;
        m.data = readList<Banner>(r, "data");
        m.msg = r.requiredText("msg");
        m.ret = r.requiredInteger("ret");
        return m;
    });
}

Json BannerResponse::toJson() const
{
    Json j = Json::object();
    j["data"] = Json::array();
    for (const auto& item : data)
        j["data"].push_back(item.toJson());
    j["msg"] = JsonText::utf8(msg);
    j["ret"] = ret;
    return j;
}

ModelResult<BannerResponse> bannerResponseFromJson(const QString& text)
{
    return JsonText::catching([&] { return JsonText::take(BannerResponse::fromJson(JsonText::parseObject(text, "BannerResponse"))); });
}

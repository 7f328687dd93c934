#include "pages/share_template/model/ali_yun_oss_model_response.h"

#include "pages/record_lists.h"

ModelResult<AliYunOssModelResponse> AliYunOssModelResponse::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "AliYunOssModelResponse");
        AliYunOssModelResponse m;
        m.data = JsonText::take(AliYunOssModel::fromJson(r.require("data")));
        m.msg = r.requiredText("msg");
        m.ret = r.requiredInteger("ret");
        return m;
    });
}

Json AliYunOssModelResponse::toJson() const
{
    Json j = Json::object();
    j["data"] = data.toJson();
    j["msg"] = JsonText::utf8(msg);
    j["ret"] = ret;
    return j;
}

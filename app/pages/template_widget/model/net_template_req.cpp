/*
 * Converts a list reply from and to JSON, with the page itself left to NetTemplateReqData.
 */
#include "pages/template_widget/model/net_template_req.h"

#include "pages/record_lists.h"

ModelResult<NetTemplateReq> NetTemplateReq::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "NetTemplateReq");
        NetTemplateReq m;
        m.ret = r.requiredInteger("ret");
        m.msg = r.requiredText("msg");
        // Both a missing "data" and an error inside it end in a failed result, so a parsed reply
        // has its page filled in.
        m.data = JsonText::take(NetTemplateReqData::fromJson(r.require("data")));
        return m;
    });
}

Json NetTemplateReq::toJson() const
{
    Json j = Json::object();
    j["ret"] = ret;
    j["msg"] = JsonText::utf8(msg);
    j["data"] = data.toJson();
    return j;
}

ModelResult<NetTemplateReq> netTemplateReqFromJson(const QString& text)
{
    return JsonText::catching([&] { return JsonText::take(NetTemplateReq::fromJson(JsonText::parseObject(text, "NetTemplateReq"))); });
}

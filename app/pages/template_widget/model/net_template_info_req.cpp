/*
 * Converts a reply holding a single label document from and to JSON, leaving the document to
 * TemplateModel.
 */
#include "pages/template_widget/model/net_template_info_req.h"

#include "pages/record_lists.h"

ModelResult<NetTemplateInfoReq> NetTemplateInfoReq::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "NetTemplateInfoReq");
        NetTemplateInfoReq m;
        // The document is mandatory and is unwrapped with take, so an error inside it fails the
        // whole reply instead of leaving a default document.
        m.data = JsonText::take(TemplateModel::fromJson(r.require("data")));
        m.msg = r.requiredText("msg");
        m.ret = r.requiredInteger("ret");
        return m;
    });
}

Json NetTemplateInfoReq::toJson() const
{
    Json j = Json::object();
    j["data"] = data.toJson();
    j["msg"] = JsonText::utf8(msg);
    j["ret"] = ret;
    return j;
}

ModelResult<NetTemplateInfoReq> netTemplateInfoReqFromJson(const QString& text)
{
    // Text that does not parse as an object fails the same way.
    return JsonText::catching([&] { return JsonText::take(NetTemplateInfoReq::fromJson(JsonText::parseObject(text, "NetTemplateInfoReq"))); });
}

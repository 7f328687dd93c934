#pragma once
// The service's replies whose data is a list of records: {"data": [...], "msg": ..., "ret": ...}.
#include "pages/record_lists.h"

template <class Response>
ModelResult<Response> readListResponse(const Json& json, const char* what)
{
    return JsonText::catching([&] {
        const JsonReader r(json, what);
        Response m;
        m.data = readList<typename decltype(Response::data)::value_type>(r, "data");
        m.msg = r.requiredText("msg");
        m.ret = r.requiredInteger("ret");
        return m;
    });
}

template <class Response>
Json listResponseToJson(const Response& response)
{
    Json j = Json::object();
    j["data"] = Json::array();
    for (const auto& item : response.data)
        j["data"].push_back(item.toJson());
    j["msg"] = JsonText::utf8(response.msg);
    j["ret"] = response.ret;
    return j;
}

// The reply text; a text that is no JSON object is a format error.
template <class Response>
ModelResult<Response> listResponseFromText(const QString& text, const char* what)
{
    return JsonText::catching([&] { return JsonText::take(readListResponse<Response>(JsonText::parseObject(text, what), what)); });
}

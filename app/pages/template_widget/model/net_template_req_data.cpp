/*
 * Converts one page of label rows with its counts from and to JSON.
 */
#include "pages/template_widget/model/net_template_req_data.h"

#include "pages/record_lists.h"

ModelResult<NetTemplateReqData> NetTemplateReqData::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "NetTemplateReqData");
        NetTemplateReqData m;
        // Both counts are mandatory and taken as sent; neither is checked against the number of
        // rows.
        m.total = r.requiredInteger("total");
        m.rows = readList<TemplateDetails>(r, "rows");
        m.pageCount = r.requiredInteger("pageCount");
        return m;
    });
}

Json NetTemplateReqData::toJson() const
{
    Json j = Json::object();
    j["total"] = total;
    // Set up before the loop, so a page without rows is written as [].
    j["rows"] = Json::array();
    for (const auto& item : rows)
        j["rows"].push_back(item.toJson());
    j["pageCount"] = pageCount;
    return j;
}

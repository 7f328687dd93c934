/*
 * Converts one banner between JSON and the record. The link is the only field that may be absent.
 */
#include "pages/home/model/banner.h"

#include "pages/record_lists.h"

ModelResult<Banner> Banner::fromJson(const Json& json)
{
    // The reads run inside catching(), which turns their outcome into a ModelResult for the
    // caller.
    return JsonText::catching([&] {
        const JsonReader r(json, "Banner");
        Banner m;
        m.id = r.requiredInteger("id");
        m.image = r.requiredText("image");
        m.link = r.optionalText("link");
        m.intervalTime = r.requiredInteger("intervalTime");
        m.linkType = r.requiredInteger("linkType");
        return m;
    });
}

Json Banner::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["image"] = JsonText::utf8(image);
    // A banner without a link still gets the key, with null as its value.
    j["link"] = link ? Json(JsonText::utf8(*link)) : Json();
    j["intervalTime"] = intervalTime;
    j["linkType"] = linkType;
    return j;
}

/*
 * Converts the reply around a category list from and to JSON, leaving each entry to CategoryModel.
 */
#include "pages/template_widget/model/category_model_req.h"

#include "pages/record_lists.h"

ModelResult<CategoryModelReq> CategoryModelReq::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "CategoryModelReq");
        CategoryModelReq m;
        // Status and message are mandatory, so a reply without them fails as a whole.
        m.ret = r.requiredInteger("ret");
        m.msg = r.requiredText("msg");
        m.data = readList<CategoryModel>(r, "data");
        return m;
    });
}

Json CategoryModelReq::toJson() const
{
    Json j = Json::object();
    j["ret"] = ret;
    j["msg"] = JsonText::utf8(msg);
    j["data"] = Json::array();
    for (const auto& item : data)
        j["data"].push_back(item.toJson());
    return j;
}

ModelResult<CategoryModelReq> categoryModelFromJson(const QString& text)
{
    // take unwraps the inner result, so a failure in parsing or in a field reaches the one outer
    // catching.
    return JsonText::catching([&] { return JsonText::take(CategoryModelReq::fromJson(JsonText::parseObject(text, "CategoryModelReq"))); });
}

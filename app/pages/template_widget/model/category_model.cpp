/*
 * Converts a category and its whole subtree from and to JSON, with children handled by the same
 * functions.
 */
#include "pages/template_widget/model/category_model.h"

#include "pages/record_lists.h"

ModelResult<CategoryModel> CategoryModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "CategoryModel");
        CategoryModel m;
        // Only id and name are mandatory; a failed read of either ends the lambda and comes back
        // as a failed result.
        m.id = r.requiredInteger("id");
        m.name = r.requiredText("name");
        m.pid = r.integer("pid", 0);
        m.parentId = r.integer("parentId", 0);
        m.parentName = r.optionalText("parentName");
        m.children = readList<CategoryModel>(r, "children");
        m.image = r.optionalText("image");
        return m;
    });
}

Json CategoryModel::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = JsonText::utf8(name);
    j["pid"] = pid;
    j["parentId"] = parentId;
    // An absent optional is written as null, so the key is present in the output either way.
    j["parentName"] = parentName ? Json(JsonText::utf8(*parentName)) : Json();
    j["children"] = Json::array();
    for (const auto& item : children)
        j["children"].push_back(item.toJson());
    j["image"] = image ? Json(JsonText::utf8(*image)) : Json();
    return j;
}

/*
 * Converts one size entry from and to JSON. Width, height and idString are required, and the
 * result is wrapped in a ModelResult.
 */
#include "pages/template_widget/model/template_size_model.h"

#include "pages/record_lists.h"

ModelResult<TemplateSizeModel> TemplateSizeModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "TemplateSizeModel");
        TemplateSizeModel m;
        m.width = r.requiredReal("width");
        m.height = r.requiredReal("height");
        m.idString = r.requiredText("idString");
        // Without this key the entry counts as an ordinary size, not as the all-sizes one.
        m.isAllSize = r.boolean("isAllSize", false);
        return m;
    });
}

Json TemplateSizeModel::toJson() const
{
    Json j = Json::object();
    j["width"] = width;
    j["height"] = height;
    j["idString"] = JsonText::utf8(idString);
    j["isAllSize"] = isAllSize;
    return j;
}

/*
 * Converts a label type from and to JSON.
 */
#include "pages/template_widget/model/label_type_model.h"

#include "pages/record_lists.h"

ModelResult<LabelTypeModel> LabelTypeModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "LabelTypeModel");
        LabelTypeModel m;
        // Id and name must be present, while a missing isAllSize reads as false, so an entry
        // without that key is still accepted.
        m.id = r.requiredInteger("id");
        m.typeName = r.requiredText("typeName");
        m.isAllSize = r.boolean("isAllSize", false);
        return m;
    });
}

Json LabelTypeModel::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["typeName"] = JsonText::utf8(typeName);
    j["isAllSize"] = isAllSize;
    return j;
}

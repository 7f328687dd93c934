/*
 * Converts a polled sign-in answer to and from JSON.
 */
#include "pages/auth/model/third_code_model.h"

Json ThirdCodeModel::toJson() const
{
    Json j = Json::object();
    // Keys come from fields(), so a text field added there is written without a change here,
    // whereas fromJson() needs its own line for it.
    std::apply([&j](const auto&... field) { ((j[field.name] = JsonText::utf8(field.value)), ...); }, fields());
    return j;
}

ModelResult<ThirdCodeModel> ThirdCodeModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "ThirdCodeModel");
        ThirdCodeModel m;
        m.state = r.text("state");
        m.code = r.text("code");
        m.errorDescription = r.text("errorDescription");
        m.error = r.text("error");
        m.idToken = r.text("idToken");
        return m;
    });
}

/*
 * Converts a country entry to and from JSON; a missing id reads as 0 and a missing select as
 * false, and read errors come back inside the ModelResult.
 */
#include "pages/auth/model/country_model.h"

Json CountryModel::toJson() const
{
    Json j = Json::object();
    j["countryName"] = JsonText::utf8(countryName);
    j["id"] = id;
    j["select"] = select;
    return j;
}

ModelResult<CountryModel> CountryModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "CountryModel");
        CountryModel m;
        m.countryName = r.text("countryName");
        m.id = r.integer("id", 0);
        m.select = r.boolean("select", false);
        return m;
    });
}

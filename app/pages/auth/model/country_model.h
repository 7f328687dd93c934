#pragma once
// One entry of the country list; `select` marks the chosen one in the picker.
#include "pages/edit/models/base/record_support.h"

struct CountryModel {
    QString countryName;
    qint64 id = 0;
    bool select = false;

    Json toJson() const;
    static ModelResult<CountryModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"countryName", countryName}, NamedField{"id", id}, NamedField{"select", select}};
    }
    QV_RECORD_MEMBERS(CountryModel)
};

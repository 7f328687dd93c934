#pragma once
// What an external sign-in leaves at the service while the program polls for it.
#include "pages/edit/models/base/record_support.h"

struct ThirdCodeModel {
    QString state;
    QString code;
    QString errorDescription;
    QString error;
    QString idToken;

    Json toJson() const;
    static ModelResult<ThirdCodeModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"state", state}, NamedField{"code", code},
                          NamedField{"errorDescription", errorDescription}, NamedField{"error", error},
                          NamedField{"idToken", idToken}};
    }
    QV_RECORD_MEMBERS(ThirdCodeModel)
};

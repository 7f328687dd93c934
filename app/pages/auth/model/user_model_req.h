#pragma once
// The service's envelope around a user.
#include "pages/auth/model/user_model.h"

struct UserModelReq {
    qint64 ret = 0;
    QString msg;
    UserModel data;

    Json toJson() const;
    static ModelResult<UserModelReq> fromJson(const Json& json);

    template <int = 0>
    auto fields() const { return std::tuple{NamedField{"ret", ret}, NamedField{"msg", msg}, NamedField{"data", data}}; }
    QV_RECORD_MEMBERS(UserModelReq)
};

// Parses the reply text, which must hold a JSON object.
ModelResult<UserModelReq> userModelReqFromJson(const QString& text);

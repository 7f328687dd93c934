#pragma once
// The signed-in user as the service returns it and the program keeps it; signed in exactly
// when the access token is not empty. The text form never shows the token.
#include "pages/edit/models/base/record_support.h"

#include <QString>

#include <optional>

struct UserModel {
    qint64 id = 0;
    QString email;
    QString nickname;
    QString accessToken;
    QString avatar;
    qint64 emailVerification = 0;
    qint64 isSubscribe = 0; // the readers default a missing value to 1 (subscribed)
    QString language;
    QString systemLanguage;
    QString sub;
    QString uuid;
    QString amazonId;
    QString appleId;
    QString facebookId;
    QString googleId;
    std::optional<QString> verifyTime;
    qint64 setCountryId = 0;
    qint64 isDesigner = 0;

    bool isSignedIn() const { return !accessToken.isEmpty(); }

    Json toJson() const;
    static ModelResult<UserModel> fromJson(const Json& json);
    // For readers of enclosing records: raises ModelReadError.
    static UserModel read(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id}, NamedField{"email", email}, NamedField{"nickname", nickname},
                          NamedField{"accessToken", accessToken}, NamedField{"avatar", avatar},
                          NamedField{"emailVerification", emailVerification}, NamedField{"isSubscribe", isSubscribe},
                          NamedField{"language", language}, NamedField{"systemLanguage", systemLanguage},
                          NamedField{"sub", sub}, NamedField{"uuid", uuid}, NamedField{"amazonId", amazonId},
                          NamedField{"appleId", appleId}, NamedField{"facebookId", facebookId},
                          NamedField{"googleId", googleId}, NamedField{"verifyTime", verifyTime},
                          NamedField{"setCountryId", setCountryId}, NamedField{"isDesigner", isDesigner}};
    }
    bool operator==(const UserModel&) const = default;
    // The token appears as "<hidden>" when there is one: log lines carry this text.
    QString toString() const;
    friend size_t qHash(const UserModel& user, size_t seed = 0) { return RecordSupport::hashFields(user.fields(), seed); }
};

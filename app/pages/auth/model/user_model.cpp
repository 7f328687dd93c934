/*
 * Reads and writes the user record as JSON and gives its text for logs. read() raises on a misfit,
 * so enclosing readers can call it within their own error handling, and fromJson() wraps it to
 * return the error as a ModelResult. A new field needs its line in toJson(), read() and fields()
 * alike.
 */
#include "pages/auth/model/user_model.h"

Json UserModel::toJson() const
{
    using JsonText::utf8;
    Json j = Json::object();
    j["id"] = id;
    j["email"] = utf8(email);
    j["nickname"] = utf8(nickname);
    j["accessToken"] = utf8(accessToken);
    j["avatar"] = utf8(avatar);
    j["emailVerification"] = emailVerification;
    j["isSubscribe"] = isSubscribe;
    j["language"] = utf8(language);
    j["systemLanguage"] = utf8(systemLanguage);
    j["sub"] = utf8(sub);
    j["uuid"] = utf8(uuid);
    j["amazonId"] = utf8(amazonId);
    j["appleId"] = utf8(appleId);
    j["facebookId"] = utf8(facebookId);
    j["googleId"] = utf8(googleId);
    // An absent time is written as null rather than as an empty text, which keeps the two apart.
    j["verifyTime"] = verifyTime ? Json(utf8(*verifyTime)) : Json(nullptr);
    j["setCountryId"] = setCountryId;
    j["isDesigner"] = isDesigner;
    return j;
}

UserModel UserModel::read(const Json& json)
{
    const JsonReader r(json, "UserModel");
    UserModel u;
    // The id is required: a record without it raises an error instead of yielding a user with id
    // 0.
    u.id = r.requiredInteger("id");
    u.email = r.text("email");
    u.nickname = r.text("nickname");
    u.accessToken = r.text("accessToken");
    u.avatar = r.text("avatar");
    u.emailVerification = r.integer("emailVerification", 0);
    u.isSubscribe = r.integer("isSubscribe", 1);
    u.language = r.text("language");
    u.systemLanguage = r.text("systemLanguage");
    u.sub = r.text("sub");
    u.uuid = r.text("uuid");
    u.amazonId = r.text("amazonId");
    u.appleId = r.text("appleId");
    u.facebookId = r.text("facebookId");
    u.googleId = r.text("googleId");
    u.verifyTime = r.optionalText("verifyTime");
    u.setCountryId = r.integer("setCountryId", 0);
    u.isDesigner = r.integer("isDesigner", 0);
    return u;
}

ModelResult<UserModel> UserModel::fromJson(const Json& json)
{
    return JsonText::catching([&] { return read(json); });
}

QString UserModel::toString() const
{
    // Masking works on a copy, so the user keeps its token; an empty token stays empty, which
    // still shows that nobody is signed in.
    UserModel shown = *this;
    if (!shown.accessToken.isEmpty())
        shown.accessToken = QStringLiteral("<hidden>");
    return RecordSupport::recordText("UserModel", shown.fields());
}

/*
 * Reads and writes the reply envelope whose payload is a user; both reading entry points share
 * readUserReq() and return its errors as a ModelResult.
 */
#include "pages/auth/model/user_model_req.h"

namespace {

UserModelReq readUserReq(const Json& json)
{
    const JsonReader r(json, "UserModelReq");
    UserModelReq req;
    req.ret = r.requiredInteger("ret");
    req.msg = r.requiredText("msg");
    req.data = UserModel::read(r.require("data"));
    return req;
}

} // namespace

Json UserModelReq::toJson() const
{
    Json j = Json::object();
    j["ret"] = ret;
    j["msg"] = JsonText::utf8(msg);
    j["data"] = data.toJson();
    return j;
}

ModelResult<UserModelReq> UserModelReq::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readUserReq(json); });
}

ModelResult<UserModelReq> userModelReqFromJson(const QString& text)
{
    // Parsing happens inside the lambda too, so malformed text becomes an error result rather than
    // an escaping exception.
    return JsonText::catching([&] { return readUserReq(JsonText::parseObject(text, "UserModelReq")); });
}

/*
 * Answers which sign-in providers are bound to a user, taking a non-empty provider id as a
 * binding.
 */
#include "pages/auth/model/user_model_ex.h"

namespace UserModelEx {

bool hasBindApple(const UserModel& user) { return !user.appleId.isEmpty(); }
bool hasBindGoogle(const UserModel& user) { return !user.googleId.isEmpty(); }
bool hasBindFaceBook(const UserModel& user) { return !user.facebookId.isEmpty(); }
bool hasBindAmazon(const UserModel& user) { return !user.amazonId.isEmpty(); }

bool hasBind(const UserModel& user, ThirdPartyType type)
{
    switch (type) {
    case ThirdPartyType::apple:
        return hasBindApple(user);
    case ThirdPartyType::google:
        return hasBindGoogle(user);
    case ThirdPartyType::facebook:
        return hasBindFaceBook(user);
    case ThirdPartyType::amazon:
        return hasBindAmazon(user);
    case ThirdPartyType::email:
        return false;
    }
    // Reached only by a value outside the enum; with no default in the switch, compilers can warn
    // when a new provider is not handled.
    return false;
}

bool isOnlyOneBind(const UserModel& user)
{
    if (!user.email.isEmpty())
        return false;
    // Each test adds 0 or 1: appleId and googleId together give 2 and so false, and no provider at
    // all gives 0, also false.
    const int bound = int(hasBindApple(user)) + int(hasBindGoogle(user)) + int(hasBindFaceBook(user)) + int(hasBindAmazon(user));
    return bound == 1;
}

} // namespace UserModelEx

#pragma once
// How a sign-in or binding through a provider ended: with a token or user, or why not.
#include "pages/auth/model/user_model.h"

#include <optional>

enum class ThirdLoginFailure {
    none,
    noCode,          // the polling ended without a code: cancelled, or its time ran out
    browser,         // the browser could not be opened
    notAvailable,    // the build holds no settings for this provider
    providerError,   // the provider reported an error through the service
    badTokenReply,   // the token endpoint's reply was no JSON object
    noToken,         // the token reply lacked the wanted token
    serviceRefused,  // the service did not take the token
    alreadyBound,    // binding: the provider account belongs to another account (2021)
};

struct ThirdTokenResult {
    QString token;  // never logged
    ThirdLoginFailure failure = ThirdLoginFailure::none;
};

struct ThirdLoginResult {
    // Sign-in: the signed-in user. Binding: the user at the end, also when the service refused.
    std::optional<UserModel> user;
    ThirdLoginFailure failure = ThirdLoginFailure::none;
};

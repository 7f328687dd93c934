#pragma once
// The service's result codes with the message key each one stands for.
#include <QString>

#include <optional>

enum class NetworkCode {
    unknownError,
    networkError,
    success,
    errorCode_500,
    errorCode_2001,
    errorCode_2002,
    errorCode_2003,
    errorCode_2004,
    errorCode_2005,
    errorCode_2006,
    errorCode_2007,
    errorCode_2008,
    errorCode_2009,
    errorCode_2012,
    errorCode_2015,
    errorCode_2016,
    errorCode_2018,
    errorCode_2020,
    errorCode_2021,
    errorCode_4001,
    tokenError_4002,
    errorCode_4003,
    errorCode_4004,
};

namespace network_code {

int code(NetworkCode member);
QString message(NetworkCode member);
// "NetworkCode." and the member's name.
QString toString(NetworkCode member);
// The first member with the code; none for a code the table lacks.
std::optional<NetworkCode> fromCode(int code);
// The key the client shows for an unsuccessful code ("NetworkCode500" for the system errors).
QString toastKey(NetworkCode member);
// 200 and 2018.
bool isSuccess(qint64 ret);

} // namespace network_code

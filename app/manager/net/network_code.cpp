/*
 * Translates between the members of the result-code enum, their numbers, their names and the
 * message keys shown to the user. Numbers and names come from one table, which is indexed directly
 * by member and searched when only a number is known.
 */
#include "manager/net/network_code.h"

#include <array>

namespace network_code {
namespace {

struct Entry {
    NetworkCode member;
    int code;
    const char* name;
};

// The rows must stand in the order of the enum, because entry() uses the member's position as the
// index: success is the third member, value 2, and kTable[2] holds 200. A new code goes into the
// same place in both, and the array size grows with it.
constexpr std::array<Entry, 23> kTable{{
    {NetworkCode::unknownError, 0, "unknownError"},
    {NetworkCode::networkError, 6, "networkError"},
    {NetworkCode::success, 200, "success"},
    {NetworkCode::errorCode_500, 500, "errorCode_500"},
    {NetworkCode::errorCode_2001, 2001, "errorCode_2001"},
    {NetworkCode::errorCode_2002, 2002, "errorCode_2002"},
    {NetworkCode::errorCode_2003, 2003, "errorCode_2003"},
    {NetworkCode::errorCode_2004, 2004, "errorCode_2004"},
    {NetworkCode::errorCode_2005, 2005, "errorCode_2005"},
    {NetworkCode::errorCode_2006, 2006, "errorCode_2006"},
    {NetworkCode::errorCode_2007, 2007, "errorCode_2007"},
    {NetworkCode::errorCode_2008, 2008, "errorCode_2008"},
    {NetworkCode::errorCode_2009, 2009, "errorCode_2009"},
    {NetworkCode::errorCode_2012, 2012, "errorCode_2012"},
    {NetworkCode::errorCode_2015, 2015, "errorCode_2015"},
    {NetworkCode::errorCode_2016, 2016, "errorCode_2016"},
    {NetworkCode::errorCode_2018, 2018, "errorCode_2018"},
    {NetworkCode::errorCode_2020, 2020, "errorCode_2020"},
    {NetworkCode::errorCode_2021, 2021, "errorCode_2021"},
    {NetworkCode::errorCode_4001, 4001, "errorCode_4001"},
    {NetworkCode::tokenError_4002, 4002, "tokenError_4002"},
    {NetworkCode::errorCode_4003, 4003, "errorCode_4003"},
    {NetworkCode::errorCode_4004, 4004, "errorCode_4004"},
}};

const Entry& entry(NetworkCode member)
{
    return kTable[size_t(member)];
}

} // namespace

int code(NetworkCode member)
{
    return entry(member).code;
}

QString message(NetworkCode member)
{
    // Success alone gives finished text; the others give a key such as "NetworkCode2001".
    if (member == NetworkCode::success)
        return QStringLiteral("成功");
    return QStringLiteral("NetworkCode%1").arg(code(member));
}

QString toString(NetworkCode member)
{
    return QStringLiteral("NetworkCode.") + QLatin1String(entry(member).name);
}

std::optional<NetworkCode> fromCode(int value)
{
    // 0 finds unknownError, while 2010 has no row and gives none.
    for (const Entry& e : kTable) {
        if (e.code == value)
            return e.member;
    }
    return std::nullopt;
}

QString toastKey(NetworkCode member)
{
    // Four codes share one key; tokenError_4002 keeps its own, "NetworkCode4002".
    switch (member) {
    case NetworkCode::errorCode_500:
    case NetworkCode::errorCode_2002:
    case NetworkCode::errorCode_4001:
    case NetworkCode::errorCode_4004:
        return QStringLiteral("NetworkCode500");
    default:
        return message(member);
    }
}

bool isSuccess(qint64 ret)
{
    // 2018 passes as success although its member is named as an error. The raw number is compared,
    // so codes without a member can be tested too.
    return ret == 200 || ret == 2018;
}

} // namespace network_code

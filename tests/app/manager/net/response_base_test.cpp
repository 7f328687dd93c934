/*
 * Checks how reply texts are read into typed envelopes and how result codes map to NetworkCode
 * members and toast keys. The decoders take a reader for the data part, such as asString or asInt,
 * and throw ModelReadError when the shape doesn't fit.
 */
#include "manager/net/network_code.h"
#include "manager/net/response_base.h"

#include <gtest/gtest.h>

namespace {

TEST(ResponseBase, Readers)
{
    // The same null data is valid for a single value, which is then left unset, but not for a
    // list.
    const QString nullData = QStringLiteral(R"({"ret":200,"msg":"ok","data":null})");
    const ResponseBase<QString> none = response::decode<QString>(nullData, response::asString);
    EXPECT_EQ(none.ret, 200);
    EXPECT_EQ(none.msg, QStringLiteral("ok"));
    EXPECT_FALSE(none.data.has_value());
    EXPECT_THROW(response::listDecode<qint64>(nullData, response::asInt), ModelReadError);

    // The code arrives as 200.0 and must still read as the integer 200.
    const QString text = QStringLiteral(R"({"ret":200.0,"msg":"ok","data":"abc"})");
    EXPECT_EQ(response::decode<QString>(text, response::asString).data, QStringLiteral("abc"));
    EXPECT_EQ(response::decode<QString>(text, response::asString).ret, 200);
    // The text "abc" is not converted to a bool; a value of the wrong type throws.
    EXPECT_THROW(response::decode<bool>(text, response::asBool), ModelReadError);
    EXPECT_THROW(response::envelope(QStringLiteral(R"({"ret":200})")), ModelReadError);
    EXPECT_THROW(response::envelope(QStringLiteral("[1]")), ModelReadError);

    // Rows keep the order sent, 3, 1, 2. A page without total throws, even when its rows are
    // empty.
    const QString page = QStringLiteral(R"({"ret":200,"msg":"","data":{"total":3,"pageCount":1,"rows":[3,1,2]}})");
    const auto rows = response::rowDataDecode<qint64>(page, response::asInt);
    EXPECT_EQ(rows.data->rows, (QList<qint64>{3, 1, 2}));
    EXPECT_EQ(rows.data->total, 3);
    EXPECT_THROW(response::rowDataDecode<qint64>(QStringLiteral(R"({"ret":200,"msg":"","data":{"pageCount":1,"rows":[]}})"),
                                                 response::asInt),
                 ModelReadError);
}

TEST(NetworkCode, TableLookups)
{
    // Several codes may share one toast: 2002 and 4001 both give NetworkCode500, while 2004 has
    // its own.
    struct Case {
        int code;
        std::optional<NetworkCode> member;
        QString toast;
    } cases[] = {
        {2002, NetworkCode::errorCode_2002, QStringLiteral("NetworkCode500")},
        {6, NetworkCode::networkError, QStringLiteral("NetworkCode6")},
        {0, NetworkCode::unknownError, QStringLiteral("NetworkCode0")},
        {4001, NetworkCode::errorCode_4001, QStringLiteral("NetworkCode500")},
        {2004, NetworkCode::errorCode_2004, QStringLiteral("NetworkCode2004")},
        {7, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(network_code::fromCode(c.code), c.member);
        // Code 7 has no member, so there is no toast key to look up.
        if (c.member)
            EXPECT_EQ(network_code::toastKey(*c.member), c.toast);
    }
    EXPECT_EQ(network_code::toString(NetworkCode::tokenError_4002), QStringLiteral("NetworkCode.tokenError_4002"));
    EXPECT_EQ(network_code::message(NetworkCode::errorCode_2021), QStringLiteral("NetworkCode2021"));
}

} // namespace

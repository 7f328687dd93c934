/*
 * Checks the share calls against a fake HTTP service. A test first cans a reply for a path, then
 * starts the call through result<>(), which passes it a completion callback and gives back the
 * outcome. The parsed value and the request recorded by the service are then compared with fixed
 * expectations. The reply has to be in place before the call starts, and service.last() describes
 * just the latest request, so it is read before another one is sent. Where an input must not lead
 * to a request, the test looks at the request count instead.
 */
#include "net_fixture.h"
#include "test_signing_keys.h"

#include "manager/net/net_service_share.h"

#include <QUrl>

namespace {

TEST_F(NetFixture, SignedCredentialsRequest)
{
    const SigningKeys& keys = testSigningKeys();
    service.reply("/api/share/getAliSTS",
                  CannedReply::envelope(200, R"({"accessKeyId":"id","accessKeySecret":"s3cret","assumedRoleId":"r","bucket":"b","domain":"d","endpoint":"https://oss.example","expiration":1700000999000.0,"folder":"f/","requestId":"q","securityToken":"tok"})"));

    const auto credentials = result<std::optional<AliYunOssModel>>(
        [&](auto d) { NetServiceShare::getAliSTS(net, QStringLiteral("3f2b-uuid"), d, keys); });
    ASSERT_TRUE(credentials.ok()) << credentials.error().message.toStdString();
    ASSERT_TRUE(credentials->has_value());
    // The reply carries 1700000999000.0, so the reader has to take a number with a fraction part
    // for an integer field without losing digits.
    EXPECT_EQ((*credentials)->expiration, 1700000999000);
    EXPECT_EQ((*credentials)->bucket, QStringLiteral("b"));
    // The printable form leaves out the secret and the token, so that writing the model to a log
    // does not reveal them.
    EXPECT_FALSE((*credentials)->toString().contains(QStringLiteral("s3cret")));
    EXPECT_FALSE((*credentials)->toString().contains(QStringLiteral("tok")));

    const RecordedRequest request = service.last();
    EXPECT_EQ(request.method, "GET");
    // The raw query is split by hand because a lookup by name could not show the order of the
    // parameters.
    const QStringList keysInOrder = [&] {
        QStringList names;
        for (const QString& pair : QString::fromStdString(request.query).split(QLatin1Char('&')))
            names.append(pair.section(QLatin1Char('='), 0, 0));
        return names;
    }();
    EXPECT_EQ(keysInOrder, (QStringList{"appId", "devId", "aesKey", "sign", "timestamp"}));
    EXPECT_EQ(queryValue(request.query, "appId"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(queryValue(request.query, "devId"), "3f2b-uuid");
    // The timestamp comes from the fixture's clock, which the test controls, so it can be compared
    // exactly.
    EXPECT_EQ(queryValue(request.query, "timestamp"), std::to_string(clock.nowMs()));
    for (const char* name : {"aesKey", "sign"}) {
        SCOPED_TRACE(name);
        const std::string sent = queryValue(request.query, name);
        // No base64 character is left bare; after the URL's own decoding one level remains.
        EXPECT_EQ(sent.find_first_of("+/="), std::string::npos);
        // The values are percent-encoded twice: a '+' travels as %252B, the first decoding gives
        // %2B and the second gives '+'.
        const QString once = QUrl::fromPercentEncoding(QByteArray::fromStdString(sent));
        const QString twice = QUrl::fromPercentEncoding(once.toLatin1());
        // This holds for any value of the right length: 256 bytes make 344 base64 characters
        // ending in "==", so at least those two are still escaped after one decoding.
        EXPECT_NE(once, twice);
        EXPECT_EQ(QByteArray::fromBase64(twice.toLatin1()).size(), 256);
    }
}

TEST_F(NetFixture, CredentialsWithoutKeysSendNothing)
{
    // An empty key set ends as a success without a value, not as an error. A caller therefore has
    // to test the optional as well as ok().
    const auto none = result<std::optional<AliYunOssModel>>(
        [&](auto d) { NetServiceShare::getAliSTS(net, QStringLiteral("dev"), d, SigningKeys{}); });
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(NetFixture, ShareCodeBodies)
{
    service.reply("/api/share/v2/getShareCodeById", CannedReply::envelope(200, R"("Code ✪AB12✪ copy")"));
    // A null in data is a valid answer here and has to reach the caller as an empty string.
    service.reply("/api/share/getShareCodeByDevId", CannedReply::envelope(200, "null"));

    ShareCodeByIdModel byId{QStringLiteral("P1"), QStringLiteral("uuid-1"), QStringLiteral("77")};
    EXPECT_EQ(*result<QString>([&](auto d) { NetServiceShare::getShareCodeById(net, byId, d); }), QStringLiteral("Code ✪AB12✪ copy"));
    // Comparing the body as text fixes the key names and their order: "P1" comes first in the
    // struct but goes out as dev, after templateId.
    EXPECT_EQ(service.last().body, R"({"templateId":"77","dev":"P1","devId":"uuid-1"})");

    ShareCodeByDevIdModel whole;
    whole.width = 50;
    whole.height = 30;
    whole.accessKeyId = QStringLiteral("ak");
    whole.dev = QStringLiteral("P1");
    whole.devId = QStringLiteral("u");
    whole.gap = 2;
    whole.isLengthFixed = 1;
    whole.name = QStringLiteral("n");
    whole.ribbonData = QStringLiteral("[]");
    whole.version = 6;
    EXPECT_EQ(*result<QString>([&](auto d) { NetServiceShare::getShareCodeByDevId(net, whole, d); }), QString());
    // The fields not set above still travel with their defaults, such as cableLength 0 and an
    // empty paperCode. The doubles keep their fraction, so a width of 50 is written as 50.0.
    EXPECT_EQ(service.last().body,
              R"({"accessKeyId":"ak","cableLength":0,"cableRotation":0,"dev":"P1","devId":"u","gap":2.0,"height":30.0,)"
              R"("isCable":0,"isLengthFixed":1,"name":"n","paperCode":"","paperType":0,"preview":"","ribbonData":"[]",)"
              R"("rotation":0,"version":6,"width":50.0})");
}

TEST_F(NetFixture, SharedLabelByCode)
{
    // The sender's own bookkeeping travels along; none of it may point into this library.
    TemplateModel sent = makeTemplateModel(QStringLiteral("Shared"));
    sent.localDirectoryName = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    sent.localStorageType = 0;
    sent.localUUID = QStringLiteral("sender-uuid");
    sent.localTemplateID = 9;
    sent.localHistoryPrintNum = 3;
    // The label is serialised with its local fields, so the reply really contains the values that
    // the checks below expect to be gone.
    service.reply("/api/share/v2/getShareTemplate/AB12", CannedReply::envelope(200, JsonText::encodeUtf8(sent.toJson())));
    const auto label = result<std::optional<TemplateModel>>([&](auto d) { NetServiceShare::getShareTemplate(net, QStringLiteral("AB12"), d); });
    ASSERT_TRUE(label.ok()) << label.error().message.toStdString();
    ASSERT_TRUE(label->has_value());
    EXPECT_EQ((*label)->name, QStringLiteral("Shared"));
    EXPECT_TRUE((*label)->localDirectoryName.isEmpty());
    // It was sent as 0 and has to arrive as 2, so the value is set by the receiving side and not
    // taken from the reply.
    EXPECT_EQ((*label)->localStorageType, 2);
    EXPECT_TRUE((*label)->localUUID.isEmpty());
    EXPECT_FALSE((*label)->localTemplateID.has_value());
    EXPECT_EQ((*label)->localHistoryPrintNum, 0);

    // A pasted code that is no share code never reaches the service.
    for (const QString& code : {QStringLiteral("../../user/cancelAccount"), QStringLiteral("AB 12"), QStringLiteral("x%2F"), QString()}) {
        SCOPED_TRACE(code.toStdString());
        // A refused code ends in the same way as missing credentials: ok() is true and the
        // optional is empty.
        const auto none = result<std::optional<TemplateModel>>([&](auto d) { NetServiceShare::getShareTemplate(net, code, d); });
        ASSERT_TRUE(none.ok());
        EXPECT_FALSE(none->has_value());
    }
    // The one request is the one for AB12 above; the four refused codes added none.
    EXPECT_EQ(service.requestCount(), 1u);
}

} // namespace

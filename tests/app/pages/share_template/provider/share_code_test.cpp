/*
 * Checks how a share code is cut out of pasted text and how that code then fetches a shared label
 * from the fake service. The first test runs the extraction alone over a table of texts. The other
 * two take the whole path: the text goes to getShareTemplate, the code becomes the last part of
 * the request path, and a callback hands back the label or none. Since the answer may arrive
 * later, they wait for the callback before they look at it.
 */
#include "pages/share_template/provider/share_code.h"

#include "app/manager/net/net_fixture.h"

#include <QDateTime>

namespace {

TEST(ShareCodeOf, FindsTheCodeBetweenTheFirstTwoMarksOnOneLine)
{
    struct Case {
        const char* text;
        std::optional<QString> code;
    };
    // The code is joined to a request path, so a slash, percent sign, question mark or space
    // between the marks gives no code at all: "../../user/cancelAccount" would otherwise lead to
    // another endpoint. In "✪✪AB✪" the first two marks are neighbours, and the empty code between
    // them ends the search instead of moving on to AB.
    const Case cases[] = {
        {"x ✪ABC123✪ y", QStringLiteral("ABC123")},
        {"Open it: ✪AB✪CD✪ now", QStringLiteral("AB")},  // three marks: the first two
        {"✪A-b_9✪", QStringLiteral("A-b_9")},
        {"✪AB\nCD✪", std::nullopt},                   // a pair split over two lines
        {"✪AB\r\nCD✪", std::nullopt},
        {"✪AB\u2028CD✪", std::nullopt},
        {"✪A\n✪B✪", QStringLiteral("B")},             // the first pair on one line
        {"no marks at all", std::nullopt},
        {"only ✪ one", std::nullopt},
        {"✪✪AB✪", std::nullopt},                      // an empty code
        {"✪../../user/cancelAccount✪", std::nullopt},
        {"✪AB/12✪", std::nullopt},
        {"✪AB%2F12✪", std::nullopt},
        {"✪AB 12✪", std::nullopt},
        {"✪AB?x=1✪", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShareCode::shareCodeOf(QString::fromUtf8(c.text)), c.code);
    }
}

TEST_F(NetFixture, AReceivedShareIsStampedWithTheCodeAndTheReceivingMoment)
{
    TemplateModel sent = makeTemplateModel(QStringLiteral("Shared"));
    sent.id = 42;
    // The old time and the cleared localUUID make the stamping visible: the values expected below
    // cannot have come from the reply.
    sent.createTime = QStringLiteral("2020-01-01 00:00:00");
    sent.localUUID.clear();
    service.reply("/api/share/v2/getShareTemplate/ABC123", CannedReply::envelope(200, JsonText::encodeUtf8(sent.toJson())));

    // The outer optional says whether the callback has run and the inner one is its answer, so "no
    // label" stays distinct from "not answered yet".
    std::optional<std::optional<TemplateModel>> got;
    ShareCode::getShareTemplate(net, QStringLiteral("Here is my label ✪ABC123✪ enjoy"), [&](std::optional<TemplateModel> label) { got = label; });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    ASSERT_TRUE(got->has_value());
    const TemplateModel& received = **got;
    EXPECT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(service.last().method, "GET");
    EXPECT_EQ(service.last().path, "/api/share/v2/getShareTemplate/ABC123");
    EXPECT_EQ(received.id, 42);
    EXPECT_EQ(received.name, QStringLiteral("Shared"));
    EXPECT_EQ(received.localUUID, QStringLiteral("ABC123"));
    EXPECT_EQ(received.localShareID, QStringLiteral("ABC123"));
    EXPECT_EQ(received.updateTimeStamp, clock.nowMs());
    const QString now = QDateTime::fromMSecsSinceEpoch(clock.nowMs()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(received.createTime, now);
    EXPECT_EQ(received.updateTime, now);
}

TEST_F(NetFixture, TextsWithoutASendableCodeAskNothingAndAnUnknownCodeGivesNone)
{
    service.reply("/api/share/v2/getShareTemplate/GONE", CannedReply::envelope(200, "null"));
    for (const char* text : {"nothing here", "✪✪", "✪a/b✪", "✪a%2Fb✪", "✪a\nb✪"}) {
        SCOPED_TRACE(text);
        std::optional<std::optional<TemplateModel>> got;
        ShareCode::getShareTemplate(net, QString::fromUtf8(text), [&](std::optional<TemplateModel> label) { got = label; });
        ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
        EXPECT_FALSE(got->has_value());
    }
    // The service counts requests over the whole test, so this zero covers all five texts and has
    // to be checked before GONE is asked for, which makes it one.
    EXPECT_EQ(service.requestCount(), 0u);

    std::optional<std::optional<TemplateModel>> got;
    ShareCode::getShareTemplate(net, QStringLiteral("✪GONE✪"), [&](std::optional<TemplateModel> label) { got = label; });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_FALSE(got->has_value());
    EXPECT_EQ(service.requestCount(), 1u);
}

} // namespace

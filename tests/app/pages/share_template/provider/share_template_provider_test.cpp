/*
 * Follows a label through the ways of sharing it and checks which requests go out, in which order
 * and with what in them. Credentials are asked for first; then the signed-in user's own cloud
 * label is shared by its id, another service label is fetched afresh and sent whole, and a local
 * label is sent whole once its files are uploaded. Failures along the way must leave the later
 * steps undone. The last test puts a provider family in between and checks that simultaneous
 * readers of one label share a single run.
 */
#include "pages/share_template/provider/share_template_provider.h"

#include "share_fixture.h"

namespace {

using ShareTemplateTest = ShareFixture;

TEST_F(ShareTemplateTest, TheUsersOwnCloudLabelIsSharedByIdWithAFreshDeviceIdAndNothingUploaded)
{
    signIn(77);
    const ShareTemplateResult result = run(cloudLabel(9001, 77));
    EXPECT_EQ(result.text, QStringLiteral("By id ✪ID1✪"));
    const auto byId = requestsTo("/api/share/v2/getShareCodeById");
    ASSERT_EQ(byId.size(), 1u);
    const Json body = Json::parse(byId[0].body);
    // The id travels as text: the number 9001 is sent as "9001".
    EXPECT_EQ(body.at("templateId"), "9001");
    EXPECT_EQ(body.at("dev"), "M1");  // the model chosen at home, not the label's own device
    EXPECT_FALSE(body.at("devId").get<std::string>().empty());
    // Sharing by id makes a device id of its own, apart from the one used for the credentials.
    // Labels sent whole reuse the credentials' id, as the tests below check.
    EXPECT_NE(body.at("devId").get<std::string>(), credentialsDevId());
    EXPECT_TRUE(requestsTo("/api/share/getShareCodeByDevId").empty());
    EXPECT_TRUE(uploadedLabels.isEmpty());
}

TEST_F(ShareTemplateTest, OtherServiceLabelsAreSentWholeFromTheirFreshRecord)
{
    TemplateModel record = cloudLabel(5, 0);
    record.name = QStringLiteral("Fresh");
    record.width = 60;
    record.height = 40;
    record.gap = 3;
    // isFixed and isLengthFixed disagree in this record, so the 1 expected in the body cannot have
    // been copied from isLengthFixed.
    record.isFixed = true;
    record.isLengthFixed = 0;
    record.paperCode = QStringLiteral("P-60");
    record.paperType = 2;
    record.rotation = 180;
    record.cableLength = 7;
    record.preview = QStringLiteral("http://cdn.example/p.png");
    record.ribbonData = QStringLiteral(R"([{"data":"{}","position":0,"type":1}])");
    service.reply("/api/templateVip/getSysTmpl2/5", CannedReply::envelope(200, JsonText::encodeUtf8(record.toJson())));

    struct Case {
        const char* what;
        qint64 signedInAs;  // 0: nobody
        qint64 labelUser;
    };
    for (const Case c : {Case{"a system label, signed in", 77, 0}, Case{"a system label, signed out", 0, 0},
                         Case{"another user's label", 77, 55}}) {
        SCOPED_TRACE(c.what);
        // Signs out first, because the user of the previous case would otherwise remain for the
        // signed-out one.
        user = {};
        if (c.signedInAs)
            signIn(c.signedInAs);
        // The service keeps its requests across the cases, so the ones made by this run start at
        // this index.
        const size_t before = service.requestCount();
        const ShareTemplateResult result = run(cloudLabel(5, c.labelUser));
        EXPECT_EQ(result.text, QStringLiteral("Whole ✪DEV1✪"));
        const std::vector<RecordedRequest> all = service.requests();
        // Both iterators have to come from the same vector, which is why the requests are copied
        // into a local first.
        const std::vector<RecordedRequest> sent(all.begin() + long(before), all.end());
        // The order is part of the check: credentials, then the fresh record, then the share,
        // which needs both. The label passed in is named "Cloud" and the record "Fresh", so the
        // name in the body tells which one was sent.
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0].path, "/api/share/getAliSTS");
        EXPECT_EQ(sent[1].path, "/api/templateVip/getSysTmpl2/5");
        EXPECT_EQ(sent[2].path, "/api/share/getShareCodeByDevId");
        const Json body = Json::parse(sent[2].body);
        EXPECT_EQ(body.at("name"), "Fresh");
        EXPECT_EQ(body.at("width"), 60.0);
        EXPECT_EQ(body.at("height"), 40.0);
        EXPECT_EQ(body.at("gap"), 3.0);
        EXPECT_EQ(body.at("isLengthFixed"), 1);  // from the record's isFixed
        EXPECT_EQ(body.at("paperCode"), "P-60");
        EXPECT_EQ(body.at("paperType"), 2);
        EXPECT_EQ(body.at("rotation"), 180);
        EXPECT_EQ(body.at("cableLength"), 7);
        EXPECT_EQ(body.at("preview"), "http://cdn.example/p.png");
        EXPECT_EQ(body.at("ribbonData"), record.ribbonData.toStdString());
        EXPECT_EQ(body.at("version"), 6);
        EXPECT_EQ(body.at("accessKeyId"), "AK1");
        EXPECT_EQ(body.at("dev"), "M1");
        EXPECT_EQ(body.at("devId"), queryValue(sent[0].query, "devId"));
    }
    EXPECT_TRUE(requestsTo("/api/share/v2/getShareCodeById").empty());
    EXPECT_TRUE(uploadedLabels.isEmpty());
}

TEST_F(ShareTemplateTest, ALocalLabelIsSentWholeWithItsUploadedFiles)
{
    TemplateModel label = makeTemplateModel(QStringLiteral("Local"));
    label.localDirectoryName = QStringLiteral("abc");
    label.isFixed = false;
    // The label's own ribbonData and preview differ from those in localFiles, so the body shows
    // that the uploader's values replace them. The other fields, such as the width of 50, come
    // from the label itself.
    label.ribbonData = QStringLiteral("[local paths]");
    label.preview = QStringLiteral("not sent");
    localFiles = SharedLocalFiles{QStringLiteral("https://b.oss.example/f/previewX.png"), QStringLiteral("[uploaded]")};
    const ShareTemplateResult result = run(label);
    EXPECT_EQ(result.text, QStringLiteral("Whole ✪DEV1✪"));
    EXPECT_EQ(uploadedLabels, QStringList{"Local"});
    EXPECT_EQ(uploadKeys, QStringList{"AK1"});
    const auto whole = requestsTo("/api/share/getShareCodeByDevId");
    ASSERT_EQ(whole.size(), 1u);
    const Json body = Json::parse(whole[0].body);
    EXPECT_EQ(body.at("preview"), "https://b.oss.example/f/previewX.png");
    EXPECT_EQ(body.at("ribbonData"), "[uploaded]");
    EXPECT_EQ(body.at("isLengthFixed"), 0);
    EXPECT_EQ(body.at("width"), 50.0);
    EXPECT_EQ(body.at("devId"), credentialsDevId());
}

TEST_F(ShareTemplateTest, NoCredentialsOrAFailedUploadSharesNothing)
{
    // The upload could not put every file into storage: nothing is shared, and the reason is given.
    TemplateModel label = makeTemplateModel(QStringLiteral("Local"));
    localFailure = QStringLiteral("imageFileBad");
    ShareTemplateResult result = run(label);
    EXPECT_EQ(result.text, QString());
    EXPECT_EQ(result.failure, QStringLiteral("imageFileBad"));
    EXPECT_TRUE(requestsTo("/api/share/getShareCodeByDevId").empty());

    // No credentials: nothing uploaded, nothing asked; the client has told the user.
    uploadedLabels.clear();
    service.reply("/api/share/getAliSTS", [] {
        CannedReply refused;
        refused.status = 500;
        refused.body = "{}";
        return refused;
    }());
    // A local label and a service label stop at the same point, since both need the credentials
    // first. That is why neither an upload nor a request for the fresh record follows.
    for (const TemplateModel& any : {label, cloudLabel(5, 0)}) {
        result = run(any);
        // Unlike the failed upload above, this result is wholly empty: it has no text and no
        // failure reason.
        EXPECT_EQ(result, ShareTemplateResult{});
    }
    EXPECT_TRUE(uploadedLabels.isEmpty());
    EXPECT_TRUE(requestsTo("/api/share/getShareCodeByDevId").empty());
    EXPECT_TRUE(requestsTo("/api/templateVip/getSysTmpl2/5").empty());
}

TEST_F(ShareTemplateTest, ABuildWithoutSigningKeysSaysSoAndAsksNothing)
{
    // Empty keys are noticed before the first request, so not even the credentials are asked for,
    // and the result names a reason.
    share.keys = SigningKeys{};
    for (const TemplateModel& any : {makeTemplateModel(QStringLiteral("Local")), cloudLabel(5, 0)}) {
        const ShareTemplateResult result = run(any);
        EXPECT_EQ(result.text, QString());
        EXPECT_EQ(result.failure, QStringLiteral("cloudUnavailable"));
    }
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_TRUE(uploadedLabels.isEmpty());
}

TEST_F(ShareTemplateTest, AHolderSharesOnceForItsWaitersAndIsGoneAfterwards)
{
    signIn(77);
    ShareTemplateFamily family([this](const TemplateModel& label) { return std::make_shared<ShareTemplateProvider>(label, share); });
    const TemplateModel label = cloudLabel(9001, 77);
    QStringList heard;
    readShareTemplate(label, [&](const ShareTemplateResult& r) { heard << QStringLiteral("1:") + r.text; }, family);
    // This label equals the first one, so the reader joins the holder already at work: the family
    // still has one entry and both callbacks get the same answer.
    readShareTemplate(label, [&](const ShareTemplateResult& r) { heard << QStringLiteral("2:") + r.text; }, family);
    EXPECT_EQ(family.size(), 1u);
    // Waiting for the callbacks alone is not enough. The holder must be gone too, or the later
    // read could join it instead of starting a share of its own.
    ASSERT_TRUE(waitFor([&] { return heard.size() == 2 && family.size() == 0; }));
    EXPECT_EQ(heard, (QStringList{"1:By id ✪ID1✪", "2:By id ✪ID1✪"}));
    EXPECT_EQ(requestsTo("/api/share/getAliSTS").size(), 1u);

    // A later share of an equal label asks again.
    readShareTemplate(label, [&](const ShareTemplateResult& r) { heard << r.text; }, family);
    ASSERT_TRUE(waitFor([&] { return heard.size() == 3 && family.size() == 0; }));
    // The count covers the whole test: one request from the two joined readers and one from the
    // later read.
    EXPECT_EQ(requestsTo("/api/share/getAliSTS").size(), 2u);
}

} // namespace

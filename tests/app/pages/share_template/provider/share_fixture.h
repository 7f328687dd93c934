/*
 * Each test sets its inputs first (the signed-in user, the share context, the canned replies, or
 * localFiles and localFailure), then calls run(), which drives shareTemplate to its callback and
 * returns the result. What happened on the way is read back from the recorded requests and from
 * the two upload lists.
 */
#pragma once
// Sharing against the fake service: a library context over a real database, signing keys made
// for the test, canned credentials and share answers, and a stand-in for the local uploads.
#include "app/pages/template_widget/provider/library_fixture.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/share_template/provider/share_template_provider.h"

#include "app/manager/net/test_signing_keys.h"


inline const char* const kCredentials =
    R"({"accessKeyId":"AK1","accessKeySecret":"s3cret","assumedRoleId":"r","bucket":"b","domain":"d",)"
    R"("endpoint":"https://oss.example","expiration":1700000999000,"folder":"f/","requestId":"q","securityToken":"tok"})";

class ShareFixture : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        share.library = context;
        share.keys = testSigningKeys();
        share.uploadLocal = [this](const TemplateModel& label, const AliYunOssModel& credentials,
                                   std::function<void(std::optional<SharedLocalFiles>, const QString&)> done) {
            uploadedLabels << label.name;
            uploadKeys << credentials.accessKeyId;
            done(localFiles, localFailure);
        };
        service.reply("/api/share/getAliSTS", CannedReply::envelope(200, kCredentials));
        service.reply("/api/share/v2/getShareCodeById", CannedReply::envelope(200, R"("By id ✪ID1✪")"));
        service.reply("/api/share/getShareCodeByDevId", CannedReply::envelope(200, R"("Whole ✪DEV1✪")"));
    }

    // If no answer comes in time, the expectation fails and an empty result is returned, so the
    // caller never reads an unset optional.
    ShareTemplateResult run(const TemplateModel& label)
    {
        std::optional<ShareTemplateResult> result;
        shareTemplate(share, label, [&](const ShareTemplateResult& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result.value_or(ShareTemplateResult{});
    }

    // Compares the path without its query and keeps the order of arrival.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : service.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }

    // Reads the first credentials request; at(0) throws when none was made, so call it after a run
    // that got that far.
    std::string credentialsDevId() const { return queryValue(requestsTo("/api/share/getAliSTS").at(0).query, "devId"); }

    // The device differs from the model chosen in the app, which lets a test tell which of the two
    // was sent.
    static TemplateModel cloudLabel(qint64 id, qint64 userId)
    {
        TemplateModel label = makeTemplateModel(QStringLiteral("Cloud"));
        label.id = id;
        label.userId = userId;
        label.device = QStringLiteral("Made for another model");
        label.localStorageType = 2;
        return label;
    }

    ShareTemplateContext share;
    QStringList uploadedLabels;
    QStringList uploadKeys;
    std::optional<SharedLocalFiles> localFiles;
    QString localFailure;
};

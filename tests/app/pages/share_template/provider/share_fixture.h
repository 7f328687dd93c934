#pragma once
// Sharing against the fake service: a library context over a real database, signing keys made
// for the test, canned credentials and share answers, and a stand-in for the local uploads.
#include "app/pages/template_widget/provider/library_fixture.h"
#include "pages/edit/models/base/json_reader.h"
#include "pages/share_template/provider/share_template_provider.h"

#include <openssl/evp.h>
#include <openssl/pem.h>


inline QByteArray pemOf(EVP_PKEY* key, bool isPrivate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    if (isPrivate)
        PEM_write_bio_PKCS8PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    else
        PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, length);
    BIO_free(bio);
    return pem;
}

inline const SigningKeys& testKeys()
{
    static const SigningKeys keys = [] {
        EVP_PKEY* key = EVP_RSA_gen(2048);
        SigningKeys made{QStringLiteral("0123456789abcdef0123456789abcdef"), pemOf(key, false), pemOf(key, true)};
        EVP_PKEY_free(key);
        return made;
    }();
    return keys;
}

inline std::string queryValue(const std::string& query, const std::string& key)
{
    for (const QString& pair : QString::fromStdString(query).split(QLatin1Char('&'))) {
        if (pair.startsWith(QString::fromStdString(key) + QLatin1Char('=')))
            return pair.mid(qsizetype(key.size()) + 1).toStdString();
    }
    return {};
}

inline const char* const kCredentials =
    R"({"accessKeyId":"AK1","accessKeySecret":"s3cret","assumedRoleId":"r","bucket":"b","domain":"d",)"
    R"("endpoint":"https://oss.example","expiration":1700000999000,"folder":"f/","requestId":"q","securityToken":"tok"})";

class ShareFixture : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        share.library = context;
        share.keys = testKeys();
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

    ShareTemplateResult run(const TemplateModel& label)
    {
        std::optional<ShareTemplateResult> result;
        shareTemplate(share, label, [&](const ShareTemplateResult& r) { result = r; });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        return result.value_or(ShareTemplateResult{});
    }

    std::vector<RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : service.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }

    std::string credentialsDevId() const { return queryValue(requestsTo("/api/share/getAliSTS").at(0).query, "devId"); }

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

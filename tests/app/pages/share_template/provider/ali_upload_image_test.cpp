/*
 * Uploads files from the program's template folder to a fake object store and checks both what the
 * store received and what the caller is told. A stored file gives an address, a refusal by the
 * store an empty one, and a file that may not be sent none at all; failed transfers and unusable
 * credentials give an error. Only the transport of the shared client is redirected to the fake
 * store, so credentials and returned addresses keep the public endpoint. The object key and the
 * expiry text are also checked on their own.
 */
#include "fake_clock.h"
#include "fake_object_store.h"
#include "pages/share_template/provider/ali_oss_client.h"
#include "pages/share_template/provider/ali_upload_image.h"
#include "tool/file/file_tool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kLabelFolder = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

// The storage account of the fake store as the service hands it out, valid for an hour.
AliYunOssModel credentialsFor(const FakeObjectStore& store, qint64 nowMs)
{
    const FakeObjectStore::Account& a = store.account();
    AliYunOssModel c;
    c.accessKeyId = QString::fromStdString(a.accessKeyId);
    c.accessKeySecret = QString::fromStdString(a.accessKeySecret);
    c.securityToken = QString::fromStdString(a.securityToken);
    c.bucket = QString::fromStdString(a.bucket);
    // The scheme is part of what the service hands out, and an endpoint with plain http is refused
    // further down.
    c.endpoint = QStringLiteral("https://") + QString::fromStdString(a.endpoint);
    c.folder = QString::fromStdString(a.folder);
    // The time is in milliseconds and counts from the clock the test runs on, not from the system
    // time.
    c.expiration = nowMs + 3'600'000;
    return c;
}

class ObjectStorageUpload : public ::testing::Test {
protected:
    ObjectStorageUpload()
    {
        // The variables must be set before configDirectory() and before templateDirPath() is used,
        // or the label files could land in the user's real data folder.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
        route(store);
    }
    // The client is shared by the whole process. Without this reset, later tests would send to a
    // store that no longer exists.
    ~ObjectStorageUpload() override { aliOssClient().setTransportBase({}); }

    static void route(const FakeObjectStore& to) { aliOssClient().setTransportBase(QUrl(QString::fromStdString(to.baseUrl()))); }

    QString labelFile(const QString& name, const QByteArray& content)
    {
        const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + kLabelFolder;
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is flushed to disk when file is destroyed at the return, so the caller can
        // upload it at once.
        file.write(content);
        return file.fileName();
    }

    AliUploadResult upload(const QString& path, const AliYunOssModel& credentials)
    {
        std::optional<AliUploadResult> result;
        aliUploadImage(path, credentials, [&result](AliUploadResult r) { result = std::move(r); });
        // The answer must come later from the event loop, never from within the call, so callers
        // may rely on their own code after the call running first. If nothing comes within ten
        // seconds, the fallback below is a result with an error, and the test fails on that
        // instead of reading an empty optional.
        EXPECT_FALSE(result.has_value()) << "answered before returning";
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result.value_or(AliUploadResult{std::nullopt, QStringLiteral("no answer")});
    }
    AliUploadResult upload(const QString& path) { return upload(path, credentialsFor(store, clock.nowMs())); }

    QTemporaryDir home;
    FakeClock clock;
    FakeObjectStore store;
};

TEST_F(ObjectStorageUpload, StoresTheFilePublicReadableUnderAFreshKey)
{
    const QString path = labelFile(QStringLiteral("preview.png"), "PNG bytes");
    // The second upload starts only after the first has been answered, so front() and back() of
    // puts() are the first and the second.
    const AliUploadResult first = upload(path);
    const AliUploadResult second = upload(path);

    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    ASSERT_EQ(store.puts().size(), 2u);
    const StoredObject put = store.puts().front();
    // The message is evaluated only when the check fails, that is, when problems has a front().
    EXPECT_TRUE(put.problems.empty()) << put.problems.front();
    EXPECT_EQ(put.body, "PNG bytes");
    EXPECT_EQ(put.contentType, "image/png");
    EXPECT_EQ(put.acl, "public-read");
    // The key is the account's folder share/, the stem preview, 40 random hex digits and then the
    // extension. The random part is what keeps the two uploads of one file apart.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^share/preview[0-9a-f]{40}\\.png$")).match(QString::fromStdString(put.key)).hasMatch())
        << put.key;
    EXPECT_EQ(first.address, QStringLiteral("https://label-bucket.oss-test.example.com/") + QString::fromStdString(put.key));

    // The same file again: its own key and address.
    ASSERT_TRUE(second.address.has_value());
    EXPECT_NE(store.puts().back().key, put.key);
    EXPECT_NE(*second.address, *first.address);
}

TEST_F(ObjectStorageUpload, NamesThatAreNotPlainAsciiAreSignedAndAddressed)
{
    const QString path = labelFile(QStringLiteral("商品 图#1.jpg"), "JPEG");
    const AliUploadResult result = upload(path);

    ASSERT_EQ(store.puts().size(), 1u);
    const StoredObject put = store.puts().front();
    EXPECT_TRUE(put.problems.empty()) << put.problems.front();
    EXPECT_EQ(put.contentType, "image/jpeg");
    EXPECT_TRUE(QString::fromStdString(put.key).startsWith(QStringLiteral("share/商品 图#1")));
    ASSERT_TRUE(result.address.has_value());
    // Strict parsing rejects characters that should have been encoded, and decoding the path must
    // give back the whole key. A bare # would start the fragment and cut the path off after "图".
    const QUrl address(*result.address, QUrl::StrictMode);
    EXPECT_TRUE(address.isValid());
    EXPECT_EQ(address.path(QUrl::FullyDecoded), QLatin1Char('/') + QString::fromStdString(put.key));
}

TEST_F(ObjectStorageUpload, AStorageAnswerOtherThan200GivesAnEmptyAddress)
{
    const QString path = labelFile(QStringLiteral("preview.png"), "PNG");
    struct Case {
        const char* name;
        int storeStatus;
        QString secret;
    };
    // The first case has the right secret and fails only by the forced 500. In the second the
    // store is left to answer normally, so the failure comes from its own signature check.
    const Case cases[] = {
        {"server error", 500, QString::fromStdString(store.account().accessKeySecret)},
        {"wrong secret, refused by the signature check", 200, QStringLiteral("other-secret")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.answerWith(c.storeStatus);
        AliYunOssModel credentials = credentialsFor(store, clock.nowMs());
        credentials.accessKeySecret = c.secret;
        const AliUploadResult result = upload(path, credentials);
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        // The address must be present but empty. An optional without a value is not equal to
        // QString(), so this also tells a refused upload from a file that was never sent.
        EXPECT_EQ(result.address, QString());
        EXPECT_NE(store.puts().back().status, 200);
    }
}

TEST_F(ObjectStorageUpload, NoFileOrOneOutsideTheProgramsFoldersSendsNothing)
{
    QFile outside(home.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("private");
    outside.close();
    // The first path lies in the template folder but names no file, the second exists but lies
    // outside. The third begins with the template folder and climbs out with "..", so comparing
    // the start of the path would not be enough to stop it.
    const QString paths[] = {
        fileTool().templateDirPath() + QStringLiteral("/missing.png"),
        outside.fileName(),
        fileTool().templateDirPath() + QStringLiteral("/../../secret.txt"),
    };
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const AliUploadResult result = upload(path);
        EXPECT_TRUE(result.ok());
        EXPECT_FALSE(result.address.has_value());
    }
    EXPECT_EQ(store.requestCount(), 0u);
}

TEST_F(ObjectStorageUpload, TransferProblemsAreErrorsOfTheCall)
{
    const QString path = labelFile(QStringLiteral("preview.png"), "PNG");
    // A store that is created and destroyed at once leaves an address where nothing listens, so
    // the connection fails.
    auto gone = std::make_unique<FakeObjectStore>();
    route(*gone);
    gone.reset();
    const AliUploadResult refused = upload(path);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.address.has_value());

    // The transport points to the live store again, so the count of zero at the end shows that
    // these credentials were turned down before any request. The faults are an expiry one
    // millisecond ago, a slash in the bucket name and an endpoint without TLS.
    route(store);
    AliYunOssModel expired = credentialsFor(store, clock.nowMs());
    expired.expiration = clock.nowMs() - 1;
    AliYunOssModel badBucket = credentialsFor(store, clock.nowMs());
    badBucket.bucket = QStringLiteral("a/b");
    AliYunOssModel plainHttp = credentialsFor(store, clock.nowMs());
    plainHttp.endpoint = QStringLiteral("http://oss-test.example.com");
    for (const AliYunOssModel& credentials : {expired, badBucket, plainHttp}) {
        const AliUploadResult result = upload(path, credentials);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.address.has_value());
    }
    EXPECT_EQ(store.requestCount(), 0u);
}

TEST(ObjectStorageKey, FolderStemRandomExtension)
{
    // The random part goes before the last dot: a.b.jpeg splits into a.b and .jpeg, which gives
    // t/a.bR.jpeg. Without a dot it simply ends the key. The folder brings its own slash.
    EXPECT_EQ(objectStorageKey(QStringLiteral("t/"), QStringLiteral("/x/preview.png"), QStringLiteral("R")), QStringLiteral("t/previewR.png"));
    EXPECT_EQ(objectStorageKey(QStringLiteral("t/"), QStringLiteral("/x/a.b.jpeg"), QStringLiteral("R")), QStringLiteral("t/a.bR.jpeg"));
    EXPECT_EQ(objectStorageKey(QStringLiteral("t/"), QStringLiteral("/x/plain"), QStringLiteral("R")), QStringLiteral("t/plainR"));
}

TEST(ObjectStorageExpiry, WrittenInUtcWithZoneLetter)
{
    // 2026-12-14 10:30:00 UTC; the local zone (here eight hours ahead) plays no part.
    qputenv("TZ", "Asia/Shanghai");
    const qint64 ms = 1'797'244'200'000;
    EXPECT_EQ(objectStorageExpiry(ms), QStringLiteral("2026-12-14T10:30:00Z"));
    AliYunOssModel credentials;
    credentials.endpoint = QStringLiteral("https://oss.example.com");
    credentials.expiration = ms;
    const AliOssClientSetup setup = AliOssClientSetup::from(credentials);
    EXPECT_EQ(setup.expiration, QStringLiteral("2026-12-14T10:30:00Z"));
    EXPECT_EQ(setup.endpoint, QStringLiteral("oss.example.com"));
    // TZ belongs to the whole process, so it is removed before other tests run.
    qunsetenv("TZ");
}

} // namespace

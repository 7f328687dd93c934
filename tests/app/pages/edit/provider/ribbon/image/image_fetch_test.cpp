/*
 * Checks the download of pictures into a cache folder against a local fake HTTP service. fetch
 * starts downImage and runs the event loop until the callback brings a path or an error. A local
 * source comes back unchanged without a request; a remote one is requested, must decode as a
 * picture, and is stored under the SHA-256 of its address, from where a second fetch is served.
 * Each test has its own service and temporary folder, so request counts and file lists start from
 * nothing.
 */
#include "pages/edit/provider/ribbon/image/image_fetch.h"

#include "fake_service.h"
#include "support/test_images.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The body is a valid PNG whatever the status, so a refusal of the 404 or 206 reply can only come
// from the status.
CannedReply png(int status = 200)
{
    CannedReply reply;
    reply.status = status;
    reply.body = pngBytes(QSize(4, 3), Qt::red).toStdString();
    reply.contentType = "image/png";
    return reply;
}

QString sha256(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

class ImageFetchTest : public ::testing::Test {
protected:
    QString url(const std::string& path) const { return QString::fromStdString(service.baseUrl() + path); }

    // Turns the callback into a return value. When no answer comes within ten seconds the test
    // fails and gets an error result, so the empty optional is never read.
    ImageFetch::Fetched fetch(const QString& src)
    {
        std::optional<ImageFetch::Fetched> result;
        ImageFetch::downImage(src, cache(), [&](const ImageFetch::Fetched& r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        // Gives events queued behind the answer a chance to run before a test looks at the files.
        QCoreApplication::processEvents();
        return result.value_or(ImageFetch::Fetched{{}, "no answer"});
    }
    // Only the parent folder exists at the start. Listing a missing folder gives an empty list, so
    // the failure test holds whether or not the cache folder was created.
    QString cache() const { return root.filePath("cache"); }
    // Hidden files are listed too, so a leftover with a leading dot would also be noticed.
    QStringList cacheFiles() const { return QDir(cache()).entryList(QDir::Files | QDir::Hidden); }
    // Everything under the temporary folder that is not in the cache folder.
    QStringList outsideCache() const
    {
        QStringList names = QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll("cache");
        return names;
    }

    FakeService service;
    QTemporaryDir root;
};

} // namespace

TEST_F(ImageFetchTest, LocalSourcesPassThrough)
{
    for (const QString& src : {QString("/home/u/picture.png"), QString("assets/images/a.png"), QString()})
        EXPECT_EQ(fetch(src).path, src);
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(ImageFetchTest, PictureIsStoredOnceUnderTheHashOfItsAddress)
{
    service.reply("/img/logo.PNG", png());
    // The query is part of the hashed address but not of the extension, which comes from the path
    // and is written in lower case: logo.PNG?v=2 is stored as the hash plus .png.
    const QString src = url("/img/logo.PNG?v=2");
    const ImageFetch::Fetched first = fetch(src);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(QFileInfo(first.path).fileName(), sha256(src) + ".png");
    EXPECT_EQ(cacheFiles(), QStringList{sha256(src) + ".png"});
    EXPECT_FALSE(QImage(first.path).isNull());

    const ImageFetch::Fetched again = fetch(src);
    EXPECT_EQ(again.path, first.path);
    // Two fetches but one request: the second was answered from the stored file.
    EXPECT_EQ(service.requestCount(), 1u);
}

TEST_F(ImageFetchTest, SourcesSharingALastSegmentGetFilesOfTheirOwn)
{
    service.reply("/a/pic.png", png());
    service.reply("/b/pic.png", png());
    const ImageFetch::Fetched a = fetch(url("/a/pic.png"));
    const ImageFetch::Fetched b = fetch(url("/b/pic.png"));
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NE(a.path, b.path);
    EXPECT_EQ(cacheFiles().size(), 2);
}

TEST_F(ImageFetchTest, AddressWithoutPictureExtensionTakesTheDecodedFormat)
{
    // The path ends in a slash and offers no extension, so .png must come from the format of the
    // decoded data.
    service.reply("/img/", png());
    const QString src = url("/img/");
    const ImageFetch::Fetched fetched = fetch(src);
    ASSERT_TRUE(fetched.ok()) << fetched.error.toStdString();
    EXPECT_EQ(QFileInfo(fetched.path).fileName(), sha256(src) + ".png");
}

TEST_F(ImageFetchTest, FailuresStoreNothing)
{
    service.reply("/img/gone.png", png(404));
    CannedReply html;
    html.body = "<html><body>Sign in</body></html>";
    html.contentType = "text/html";
    service.reply("/img/page.png", html);
    CannedReply json;
    json.body = R"({"name":"stolen template"})";
    // The same JSON is registered under two spellings of the path, so a reply is there whichever
    // form the client requests and the refusal rests on the body not being a picture.
    service.reply("/img/../template.json", json);
    service.reply("/img/..%2Ftemplate.json", json);
    CannedReply partial = png(206);
    service.reply("/img/partial.png", partial);

    // Covers a bad status, two bodies that are no picture, a partial reply, a path without a
    // prepared reply, an unsupported scheme and an address without a host.
    const QString sources[] = {
        url("/img/gone.png"),
        url("/img/page.png"),
        url("/img/%2E%2E%2Ftemplate.json"),
        url("/img/partial.png"),
        url("/img/unknown.png"),
        QString("httpx://127.0.0.1/a.png"),
        QString("http:///nohost.png"),
    };
    for (const QString& src : sources) {
        SCOPED_TRACE(src.toStdString());
        const ImageFetch::Fetched fetched = fetch(src);
        EXPECT_FALSE(fetched.ok());
        EXPECT_TRUE(fetched.path.isEmpty());
    }
    EXPECT_TRUE(cacheFiles().isEmpty()) << cacheFiles().join(", ").toStdString();
    EXPECT_TRUE(outsideCache().isEmpty()) << outsideCache().join(", ").toStdString();
}

TEST_F(ImageFetchTest, TraversalInTheLastSegmentStaysInTheCache)
{
    // The client sends the dots decoded; the slash stays escaped inside the segment.
    service.reply("/img/..%2Ftemplate.json", png());
    // Here the reply is a real picture, so it is stored. The file name is built from the hash, so
    // no part of the address can name another folder.
    const QString src = url("/img/%2E%2E%2Ftemplate.json");
    const ImageFetch::Fetched fetched = fetch(src);
    ASSERT_TRUE(fetched.ok()) << fetched.error.toStdString();
    EXPECT_EQ(QFileInfo(fetched.path).absolutePath(), QFileInfo(cache()).absoluteFilePath());
    EXPECT_EQ(cacheFiles(), QStringList{sha256(src) + ".png"});
    EXPECT_TRUE(outsideCache().isEmpty());
    EXPECT_EQ(service.last().path, "/img/..%2Ftemplate.json");
}

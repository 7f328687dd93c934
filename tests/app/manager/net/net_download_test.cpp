/*
 * Runs font, image and plain file downloads against a local fake service and checks what reaches
 * the disk and which callbacks run. Each test registers canned replies, starts a download into a
 * temporary folder and spins the event loop until a callback has filled a local result. The drip
 * test also moves a fake clock through dripUntil, so minutes of transfer take little real time.
 * Unpacking and file naming are tested directly as well, without the network.
 */
#include "drip_reply.h"
#include "fake_clock.h"
#include "fake_service.h"
#include "manager/net/download_job.h"
#include "manager/net/gunzip.h"
#include "manager/net/net_download.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Packs the text in a single deflate call, so the output buffer must hold the whole archive from
// the start.
std::string gzipped(const std::string& text)
{
    z_stream s{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own zlib
    // wrapper.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The 1024 spare bytes cover the gzip framing and the slight growth of text that does not
    // compress.
    std::string out(text.size() + 1024, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = uInt(text.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // total_out is the number of bytes really written; the zero padding behind it must not become
    // part of the archive.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

class NetDownload : public ::testing::Test {
protected:
    QString url(const std::string& path) const { return QString::fromStdString(service.baseUrl() + path); }
    QString in(const QString& name) const { return dir.filePath(name); }

    // Counts calls rather than setting flags, so that a callback run twice, or both callbacks run
    // for one download, shows up in a test.
    struct FontRun {
        int fails = 0;
        int successes = 0;
        QString error;
    };
    // Downloads to f.ttf.gz and unpacks to f.ttf in the test's folder, then returns once either
    // callback has run.
    FontRun downloadFont(const std::string& path)
    {
        FontRun run;
        net_download::downloadTTF(
            url(path), in(QStringLiteral("f.ttf.gz")), in(QStringLiteral("f.ttf")),
            [&](const QString& error) {
                ++run.fails;
                run.error = error;
            },
            [&] { ++run.successes; }, [](qint64, qint64) {});
        EXPECT_TRUE(QTest::qWaitFor([&] { return run.fails + run.successes > 0; }, 10000));
        // The wait ends at the first callback. One more round of events lets a second one that is
        // already queued be counted too.
        QCoreApplication::processEvents();
        return run;
    }

    FakeClock clock;
    FakeService service;
    QTemporaryDir dir;
};

TEST_F(NetDownload, FontIsUnpackedAndTheArchiveRemoved)
{
    const std::string font(100'000, 'F');
    CannedReply reply;
    reply.body = gzipped(font);
    reply.contentType = "application/octet-stream";
    service.reply("/fonts/f.ttf.gz", reply);

    const FontRun run = downloadFont("/fonts/f.ttf.gz");
    EXPECT_EQ(run.successes, 1);
    EXPECT_EQ(run.fails, 0);
    EXPECT_EQ(readFile(in(QStringLiteral("f.ttf"))), QByteArray::fromStdString(font));
    EXPECT_FALSE(QFile::exists(in(QStringLiteral("f.ttf.gz"))));
    // The font request carries none of the service client's headers.
    EXPECT_FALSE(service.last().hasHeader("accessToken"));
    EXPECT_FALSE(service.last().hasHeader("language"));
}

// The two cases share one folder, and their order matters: the missing font is tried while the
// folder is still empty, because the second case leaves its archive behind. A body that is not
// gzip counts as one failure, yields no font and stays on disk unchanged.
TEST_F(NetDownload, FontFailures)
{
    CannedReply notGzip;
    notGzip.body = "plain bytes, no gzip";
    notGzip.contentType = "application/octet-stream";
    service.reply("/fonts/plain.gz", notGzip);

    {
        SCOPED_TRACE("404");
        const FontRun run = downloadFont("/fonts/missing.gz");
        EXPECT_EQ(run.fails, 1);
        EXPECT_EQ(run.successes, 0);
        EXPECT_FALSE(QFile::exists(in(QStringLiteral("f.ttf"))));
        EXPECT_FALSE(QFile::exists(in(QStringLiteral("f.ttf.gz"))));
    }
    {
        SCOPED_TRACE("not gzip");
        const FontRun run = downloadFont("/fonts/plain.gz");
        EXPECT_EQ(run.fails, 1);
        EXPECT_EQ(run.successes, 0);
        EXPECT_FALSE(QFile::exists(in(QStringLiteral("f.ttf"))));
        EXPECT_EQ(readFile(in(QStringLiteral("f.ttf.gz"))), QByteArray("plain bytes, no gzip"));
    }
}

// unpackFile returns an error text, empty on success. With 2,000,000 bytes of content, a cap of
// 1,000,000 must fail and leave no partial output, while a cap of exactly 2,000,000 must pass, so
// the limit is inclusive.
TEST_F(NetDownload, GunzipRefusesOutputBeyondTheCap)
{
    QFile gz(in(QStringLiteral("bomb.gz")));
    ASSERT_TRUE(gz.open(QIODevice::WriteOnly));
    gz.write(QByteArray::fromStdString(gzipped(std::string(2'000'000, '\0'))));
    // Closing flushes the buffered bytes; unpackFile opens the archive by name and would otherwise
    // find it incomplete.
    gz.close();
    EXPECT_FALSE(gunzip::unpackFile(gz.fileName(), in(QStringLiteral("out")), 1'000'000).isEmpty());
    EXPECT_FALSE(QFile::exists(in(QStringLiteral("out"))));
    EXPECT_TRUE(gunzip::unpackFile(gz.fileName(), in(QStringLiteral("out")), 2'000'000).isEmpty());
    EXPECT_EQ(QFileInfo(in(QStringLiteral("out"))).size(), 2'000'000);
}

// The second path holds encoded slashes. Decoded, its last segment reads ../../evil.png, and the
// file must still land directly in the target folder as evil.png. The third path has no reply
// registered and must give a failed result and no file.
TEST_F(NetDownload, ImageIsSavedUnderItsSafeName)
{
    CannedReply png;
    png.body = "PNGDATA";
    png.contentType = "image/png";
    service.reply("/pictures/bg.png", png);
    service.reply("/pictures/..%2F..%2Fevil.png", png);

    struct Case {
        const char* path;
        QString file;
        bool ok;
    } cases[] = {
        {"/pictures/bg.png", QStringLiteral("bg.png"), true},
        {"/pictures/..%2F..%2Fevil.png", QStringLiteral("evil.png"), true},
        {"/pictures/none.png", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<net_download::DownloadedFile> result;
        net_download::downImage(dir.path(), url(c.path), [&](const net_download::DownloadedFile& r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        EXPECT_EQ(result->ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(result->path, dir.filePath(c.file));
            EXPECT_EQ(readFile(result->path), QByteArray("PNGDATA"));
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.png"))));
}

TEST_F(NetDownload, ADripOnlyEndsADownloadThatShowsNoProgress)
{
    // A byte a second, and neither download has an idle limit: the spreadsheet shows no
    // progress, so it ends two minutes after it began; the font shows its progress and goes on
    // to its end.
    const qint64 twoMinutes = 2 * 60'000;
    // The letters come from a fixed seed, so each run gets the same text, beginning with a and u.
    // They vary enough that gzip cannot shrink them much; a repeated letter would give an archive
    // too short for this test. The shift takes the high bits because the low bits of such a
    // generator repeat quickly.
    std::string letters;
    for (unsigned i = 0, x = 7; i < 300; ++i, x = x * 1103515245u + 12345u)
        letters += char('a' + (x >> 16) % 26);
    const std::string font = gzipped(letters);
    // At one byte a second the archive needs more than 130 bytes, or the transfer could finish
    // before the two-minute limit has had a chance to act.
    ASSERT_GT(font.size() * 1000, size_t(twoMinutes + 10'000));

    struct Outcome {
        bool ended = false;
        QString error;
    };
    struct Case {
        const char* path;
        std::function<void(Outcome&)> start;
        bool endsAtTheDeadline;
    };
    const Case cases[] = {
        {"/files/drip.xlsx",
         [this](Outcome& out) {
             // As the spreadsheet download of the service starts it.
             DownloadJob::Options options;
             options.acceptAny2xx = true;
             DownloadJob::start(QUrl(url("/files/drip.xlsx")), in(QStringLiteral("drip.xlsx")), std::move(options),
                                [&out](const DownloadOutcome& o) { out = {true, o.error}; });
         },
         true},
        {"/fonts/drip.ttf.gz",
         [this](Outcome& out) {
             net_download::downloadTTF(
                 url("/fonts/drip.ttf.gz"), in(QStringLiteral("drip.ttf.gz")), in(QStringLiteral("drip.ttf")),
                 [&out](const QString& error) { out = {true, error}; }, [&out] { out = {true, {}}; }, [](qint64, qint64) {});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CannedReply drip;
        drip.body = font;
        drip.contentType = "application/octet-stream";
        drip.mode = CannedReply::Mode::drip;
        service.reply(c.path, drip);
        Outcome outcome;
        // The service lives through both cases, so the new request is recognised by the count
        // going up, not by a fixed number.
        const size_t before = service.requestCount();
        c.start(outcome);
        // Dripping starts only after the request has arrived, which keeps the clock still until
        // there is a reply to send.
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestCount() == before + 1; }, 10000));

        // The limit allows one second for each byte of the archive and ten more for the client to
        // finish.
        const std::optional<qint64> endedAt =
            dripUntil(service, c.path, clock, 1000, qint64(font.size()) * 1000 + 10'000, [&] { return outcome.ended; });
        ASSERT_TRUE(endedAt);
        if (c.endsAtTheDeadline) {
            // dripUntil checks for the end before it sends a byte, so 120 steps of 1000 ms give
            // exactly 120,000 here.
            EXPECT_EQ(*endedAt, twoMinutes);
            EXPECT_TRUE(outcome.error.contains(QStringLiteral("totalTimeout"))) << outcome.error.toStdString();
            EXPECT_FALSE(QFile::exists(in(QStringLiteral("drip.xlsx"))));
        } else {
            EXPECT_GT(*endedAt, twoMinutes);
            EXPECT_EQ(outcome.error, QString());
            EXPECT_EQ(readFile(in(QStringLiteral("drip.ttf"))), QByteArray::fromStdString(letters));
        }
    }
}

// Expects the part after the last slash or backslash, without leading dots and without characters
// such as the colon, asterisk and question mark. A name of which nothing remains, like two dots or
// an empty one, becomes download.
TEST(NetDownloadNames, SafeFileNameTable)
{
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("a/b/font.ttf.gz"), QStringLiteral("font.ttf.gz")},
        {QStringLiteral("..\\..\\x.png"), QStringLiteral("x.png")},
        {QStringLiteral(".."), QStringLiteral("download")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("a:b*c?.png"), QStringLiteral("abc.png")},
        {QString(), QStringLiteral("download")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(net_download::safeFileName(c.in), c.out);
    }
}

} // namespace

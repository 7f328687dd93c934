// The font catalogue over the real service client and download code, against the fake service.
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/font_down_view_model.h"
#include "pages/edit/provider/net/font_file_names.h"
#include "pages/edit/provider/net/net_font_file_downloader.h"
#include "pages/edit/provider/net/net_font_service.h"

#include "app/l10n/memory_key_value_store.h"
#include "app/manager/net/net_fixture.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QTemporaryDir>

#include <zlib.h>

namespace {

// Has to be installed on the machine running the tests; serveFont fails the test without it.
const char* kFontFile = "/usr/share/fonts/truetype/tlwg/Garuda.ttf";

// Packs the bytes in memory in one go. The buffer is sized by zlib's upper bound, so a single
// deflate with Z_FINISH can complete, and it is then cut to the bytes written.
std::string gzipOf(const QByteArray& bytes)
{
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own format.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, uLong(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Rows carry consecutive ids, names and file addresses, while the total of 99 and the 3 pages stay
// fixed. The end of the list must therefore come from the row count, not from these.
std::string fontRows(int n, int firstId)
{
    std::string rows;
    for (int i = 0; i < n; ++i) {
        if (i)
            rows += ",";
        rows += R"({"id":)" + std::to_string(firstId + i) + R"(,"name":"F)" + std::to_string(firstId + i)
                + R"(","attachmentUrl":"http://f/)" + std::to_string(firstId + i) + R"(.gz"})";
    }
    return R"({"total":99,"pageCount":3,"rows":[)" + rows + "]}";
}

class FontCatalogueServiceTest : public NetFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fontFolder = dir.filePath(QStringLiteral("Font"));
        // The view models are reset after the services are in place, so the ones read by a test
        // are built with this folder and this store.
        installFontCatalogServices({std::make_shared<NetFontService>(net), std::make_shared<NetFontFileDownloader>(fontFolder),
                                    store, nullptr});
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
    }
    void TearDown() override
    {
        // View models go first, while the services they were built on are still installed.
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
        installFontCatalogServices({});
    }
    void serveFont(const std::string& path)
    {
        QFile ttf(QString::fromLatin1(kFontFile));
        ASSERT_TRUE(ttf.open(QIODevice::ReadOnly));
        CannedReply file;
        file.body = gzipOf(ttf.readAll());
        file.contentType = "application/octet-stream";
        service.reply(path, file);
    }
    // Counts requests to this path alone, so other traffic does not blur whether a file was
    // fetched again.
    int downloadsOf(const std::string& path) const
    {
        int n = 0;
        for (const RecordedRequest& r : service.requests())
            n += r.path == path;
        return n;
    }

    QTemporaryDir dir;
    QString fontFolder;
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
};

TEST_F(FontCatalogueServiceTest, PagesCountTheSystemEntryAndEndOnAShortPage)
{
    auto data = fontDataViewModelProvider().read();
    // The system entry takes one of the 40 places: 39 fonts and the entry fill the page, while 38
    // come to 39 and end the list.
    const struct {
        int fonts;       // on page 1 from the service
        bool lastPage;   // after page 1
    } cases[] = {{40, false}, {39, false}, {38, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fonts);
        fontDataViewModelProvider().reset();
        data = fontDataViewModelProvider().read();
        service.reply("/api/fontVip/getFontList", CannedReply::envelope(200, fontRows(c.fonts, 1)));
        data->loadNextPage();
        ASSERT_TRUE(waitFor([&] { return !data->state().loading; }));
        ASSERT_EQ(data->state().fonts.size(), c.fonts + 1);
        EXPECT_EQ(data->state().fonts.front(), systemFontEntry());
        EXPECT_EQ(data->state().lastPage, c.lastPage);
        EXPECT_EQ(service.last().body, R"({"pageNo":1,"pageSize":40,"typeId":0})");
        // Loading a page also stores the file address under the font's name.
        EXPECT_EQ(store->getValue(QStringLiteral("font_net_F1")), std::optional<QVariant>(QStringLiteral("http://f/1.gz")));
    }
    // The 39 case is still open: page 2 comes back short and ends the list.
    fontDataViewModelProvider().reset();
    data = fontDataViewModelProvider().read();
    service.reply("/api/fontVip/getFontList", CannedReply::envelope(200, fontRows(39, 1)));
    data->loadNextPage();
    ASSERT_TRUE(waitFor([&] { return !data->state().loading; }));
    service.reply("/api/fontVip/getFontList", CannedReply::envelope(200, fontRows(2, 100)));
    data->loadNextPage();
    ASSERT_TRUE(waitFor([&] { return !data->state().loading; }));
    EXPECT_EQ(service.last().body, R"({"pageNo":2,"pageSize":40,"typeId":0})");
    // One system entry, 39 fonts and 2 more; the entry is not added again for page 2.
    EXPECT_EQ(data->state().fonts.size(), 42);
    EXPECT_TRUE(data->state().lastPage);
}

TEST_F(FontCatalogueServiceTest, DownloadWritesStoresAndRegistersUnderTheCatalogueName)
{
    serveFont("/fonts/garuda.gz");
    FontModel f;
    f.id = 3;
    f.name = QStringLiteral("Catalogue Hand");
    f.attachmentUrl = QString::fromStdString(service.baseUrl()) + QStringLiteral("/fonts/garuda.gz");
    auto downs = fontDownViewModelProvider().read();
    downs->downFont(f);
    // Set before downFont returns, so the wait below cannot pass before the download has begun.
    EXPECT_TRUE(downs->isDownLoading(f.name));
    ASSERT_TRUE(waitFor([&] { return !downs->isDownLoading(f.name); }));

    // The space turns into a hyphen in the file name, while the stored key keeps the catalogue
    // name as it is.
    const QString ttf = fontFolder + QStringLiteral("/Catalogue-Hand.ttf");
    EXPECT_TRUE(QFileInfo(ttf).isFile());
    // The compressed download does not stay behind once the font is unpacked.
    EXPECT_FALSE(QFileInfo(fontFolder + QStringLiteral("/garuda.gz")).exists());
    EXPECT_EQ(store->getValue(QStringLiteral("font_db_Catalogue Hand")), std::optional<QVariant>(ttf));
    // QFontInfo tells which family was really matched. The file calls itself Garuda, so this shows
    // that the catalogue name leads to it.
    EXPECT_EQ(QFontInfo(QFont(f.name)).family(), QStringLiteral("Garuda"));

    downs->downFont(f);  // here and registered: nothing to fetch
    EXPECT_FALSE(downs->isDownLoading(f.name));
    EXPECT_EQ(downloadsOf("/fonts/garuda.gz"), 1);

    // The file went away behind the stored key: the next request fetches it again.
    ASSERT_TRUE(QFile::remove(ttf));
    downs->downFont(f);
    EXPECT_TRUE(downs->isDownLoading(f.name));
    ASSERT_TRUE(waitFor([&] { return !downs->isDownLoading(f.name); }));
    EXPECT_EQ(downloadsOf("/fonts/garuda.gz"), 2);
    EXPECT_TRUE(QFileInfo(ttf).isFile());
}

TEST_F(FontCatalogueServiceTest, NamesFromTheServiceStayInsideTheFontFolder)
{
    // Separators become hyphens and leading dots go, so ../../evil ends as -..-evil. The encoded
    // address counts as decoded, and its last part is escape.gz. An address ending in a slash
    // gives the name download, and one whose file name equals the font file's gets .gz added so
    // the two paths differ.
    const struct {
        const char* name;
        const char* url;
        const char* ttf;  // file name inside the folder; null: refused
        const char* gz;
    } cases[] = {
        {"Two Words", "http://h/a/b/Two.gz", "Two-Words.ttf", "Two.gz"},
        {"../../evil", "http://h/%2E%2E%2F%2E%2E%2Fescape.gz", "-..-evil.ttf", "escape.gz"},
        {"a/b\\c", "http://h/x/", "a-b-c.ttf", "download"},
        {"Same", "http://h/Same.ttf", "Same.ttf", "Same.ttf.gz"},
        {"", "http://h/x.gz", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ttf = FontFileNames::ttfFilePath(fontFolder, QString::fromUtf8(c.name));
        // An empty name yields no path, and there is nothing further to compare.
        if (!c.ttf) {
            EXPECT_TRUE(ttf.isEmpty());
            continue;
        }
        EXPECT_EQ(ttf, fontFolder + QLatin1Char('/') + QString::fromUtf8(c.ttf));
        const QString gz = FontFileNames::compressedFilePath(fontFolder, QString::fromUtf8(c.url), ttf);
        EXPECT_EQ(gz, fontFolder + QLatin1Char('/') + QString::fromUtf8(c.gz));
        EXPECT_TRUE(FontFileNames::isInside(fontFolder, ttf));
        EXPECT_TRUE(FontFileNames::isInside(fontFolder, gz));
    }
}

TEST_F(FontCatalogueServiceTest, UnknownFontIsLookedUpByNameAndEndsQuietly)
{
    // A successful answer without data stands for a font the service does not know.
    service.reply("/api/fontVip/getFontInfoByName", CannedReply::envelope(200));
    FontModel f;
    f.name = QStringLiteral("Nowhere");
    auto downs = fontDownViewModelProvider().read();
    // With no file address in the model, the font is first looked up by name.
    downs->downFont(f);
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1; }));
    EXPECT_EQ(service.last().path, "/api/fontVip/getFontInfoByName");
    // The answer has to be received and its callback run before the download state means anything.
    ASSERT_TRUE(waitFor([&] { return net.requestsAwaitingReply() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(downs->isDownLoading(f.name));
    EXPECT_FALSE(downs->hasDownFont(f.name));
}

} // namespace

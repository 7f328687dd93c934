#include "pages/share_template/provider/share_local_label_files.h"

#include "fake_object_store.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/share_template/provider/ali_oss_client.h"
#include "share_fixture.h"
#include "tool/file/file_tool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// A local label in the program's own folders, shared for real: its files go to the fake store.
class ShareLocalLabel : public ShareFixture {
protected:
    void SetUp() override
    {
        // Qt's standard paths follow these two variables on Linux, so they are set before the file
        // tool is asked for any folder. The other way round, the folders could be settled outside
        // the temporary home.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
        ShareFixture::SetUp();
        const QString root = fileTool().templateDirPath();
        share.uploadLocal = [root](const TemplateModel& label, const AliYunOssModel& credentials, auto done) {
            ShareLocalLabelFiles::upload(root, label, credentials, std::move(done));
        };
        const FakeObjectStore::Account& a = store.account();
        // Replaces the credentials reply of the base fixture. The values are those of the fake
        // store's account, because the tests expect the store to find no problems in the puts it
        // receives.
        service.reply("/api/share/getAliSTS",
                      CannedReply::envelope(200, R"({"accessKeyId":")" + a.accessKeyId + R"(","accessKeySecret":")" + a.accessKeySecret
                                                     + R"(","bucket":")" + a.bucket + R"(","endpoint":"https://)" + a.endpoint
                                                     + R"(","expiration":1700003600000,"folder":")" + a.folder
                                                     + R"(","securityToken":")" + a.securityToken
                                                     + R"(","assumedRoleId":"r","domain":"d","requestId":"q"})"));
        aliOssClient().setTransportBase(QUrl(QString::fromStdString(store.baseUrl())));
        folder = fileTool().templateDirPath() + QStringLiteral("/0123456789abcdef0123456789abcdef01234567");
        QDir().mkpath(folder);
    }
    // The client is shared by the whole process and outlives this fixture's store. Without the
    // reset, a later test would send its uploads to a server that is gone.
    void TearDown() override { aliOssClient().setTransportBase({}); }

    // Returns the path it was given, so a file can be written and named in one expression. The
    // QFile closes on return, which puts the content on disk before anyone reads it.
    static QString write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // The position belongs to the wrapper and not to the image, so it is set after the image has
    // been wrapped.
    static EditRibbonBaseModel picture(const QString& source, int position)
    {
        ImageRibbonModel image;
        image.imageSrc = source;
        image.width = 10;
        image.height = 10;
        EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(image);
        wrapper.position = position;
        return wrapper;
    }

    // A label with a preview (unless told otherwise), two local pictures, a web picture and a
    // text that happens to hold the first picture's path.
    TemplateModel label(bool withPreview = true, const QString& secondPicture = {})
    {
        // With withPreview false, nothing is written, but a preview left by an earlier call is not
        // removed either; a test that calls this repeatedly has to delete it first.
        if (withPreview)
            write(folder + QStringLiteral("/preview.png"), "PREVIEW");
        first = write(folder + QStringLiteral("/a.png"), "A");
        // A given path is used as it is and no file is written for it, which is how a case gets a
        // missing or foreign second picture.
        second = secondPicture.isEmpty() ? write(folder + QStringLiteral("/b.jpg"), "B") : secondPicture;
        TextRibbonModel text;
        text.content = QStringLiteral("see ") + first;
        QList<EditRibbonBaseModel> wrappers{picture(first, 0), ribbonTransformTool().getRibbonBaseModel(text),
                                            picture(QStringLiteral("https://cdn.example/web.png"), 2), picture(second, 3)};
        TemplateModel made = makeTemplateModel(QStringLiteral("Local"));
        made.localDirectoryName = QFileInfo(folder).fileName();
        made.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
        return made;
    }

    // Lists image sources and text contents in element order, and skips elements of other kinds.
    // Both go into one list, so a test can check at once that pictures changed and texts did not.
    static QStringList sources(const QString& ribbonData)
    {
        QStringList found;
        const QList<EditRibbonBaseModel> wrappers = ribbonTransformTool().getRibbonDataToModel(ribbonData).value();
        for (const EditRibbonBaseModel& wrapper : wrappers) {
            const auto model = EditRibbonBaseModelEX::getRibbonModel(wrapper).value();
            if (const auto* image = std::get_if<ImageRibbonModel>(&*model))
                found << image->imageSrc;
            else if (const auto* text = std::get_if<TextRibbonModel>(&*model))
                found << text->content;
        }
        return found;
    }

    QTemporaryDir home;
    FakeObjectStore store;
    QString folder;
    // These two paths are empty until label() has been called, and then belong to its latest call.
    QString first;
    QString second;
};

TEST_F(ShareLocalLabel, ThePreviewAndEachLocalPictureGoPublicReadThenTheLabelWithOnlyAddresses)
{
    const ShareTemplateResult result = run(label());
    EXPECT_EQ(result.text, QStringLiteral("Whole ✪DEV1✪"));
    // Three puts for four elements and a preview: the web picture already has an address and the
    // text is no file. The preview goes first, then the pictures in element order, so puts[1] is
    // a.png and puts[2] is b.jpg.
    const std::vector<StoredObject> puts = store.puts();
    ASSERT_EQ(puts.size(), 3u);
    // A key is the folder, the file's base name, forty hex digits and the extension, so b.jpg
    // becomes "share/b", the digits and ".jpg".
    const QRegularExpression key(QStringLiteral("^share/(preview|a|b)[0-9a-f]{40}\\.(png|jpg)$"));
    for (const StoredObject& put : puts) {
        SCOPED_TRACE(put.key);
        EXPECT_TRUE(put.problems.empty()) << put.problems.front();
        EXPECT_EQ(put.acl, "public-read");
        EXPECT_TRUE(key.match(QString::fromStdString(put.key)).hasMatch());
    }
    EXPECT_EQ(puts[0].body, "PREVIEW");
    EXPECT_EQ(puts[1].body, "A");
    EXPECT_EQ(puts[2].body, "B");

    const auto whole = requestsTo("/api/share/getShareCodeByDevId");
    ASSERT_EQ(whole.size(), 1u);
    const Json body = Json::parse(whole[0].body);
    const QString address = QStringLiteral("https://label-bucket.oss-test.example.com/");
    EXPECT_EQ(QString::fromStdString(body.at("preview").get<std::string>()), address + QString::fromStdString(puts[0].key));
    // Each picture has its own address in its own place; the text holding a path is untouched.
    EXPECT_EQ(sources(QString::fromStdString(body.at("ribbonData").get<std::string>())),
              (QStringList{address + QString::fromStdString(puts[1].key), QStringLiteral("see ") + first,
                           QStringLiteral("https://cdn.example/web.png"), address + QString::fromStdString(puts[2].key)}));
}

TEST_F(ShareLocalLabel, PicturesOfOneFileAllCarryTheAddressOfItsFirstUpload)
{
    write(folder + QStringLiteral("/preview.png"), "PREVIEW");
    const QString shared = write(folder + QStringLiteral("/logo.png"), "LOGO");
    const QString own = write(folder + QStringLiteral("/other.png"), "OTHER");
    TemplateModel made = makeTemplateModel(QStringLiteral("Twice"));
    made.localDirectoryName = QFileInfo(folder).fileName();
    made.ribbonData =
        ribbonTransformTool().getRibbonBaseModelToJson({picture(shared, 0), picture(own, 1), picture(shared, 2)});

    EXPECT_EQ(run(made).text, QStringLiteral("Whole ✪DEV1✪"));
    // Each element's file goes up, the shared one twice, each time under a key of its own.
    const std::vector<StoredObject> puts = store.puts();
    // One preview and three picture elements make four puts: index 0 is the preview, 1 and 3 are
    // the logo, 2 is the other file.
    ASSERT_EQ(puts.size(), 4u);
    EXPECT_EQ(puts[1].body, "LOGO");
    EXPECT_EQ(puts[2].body, "OTHER");
    EXPECT_EQ(puts[3].body, "LOGO");
    EXPECT_NE(puts[1].key, puts[3].key);

    const auto whole = requestsTo("/api/share/getShareCodeByDevId");
    ASSERT_EQ(whole.size(), 1u);
    const QString address = QStringLiteral("https://label-bucket.oss-test.example.com/");
    // The third picture was uploaded as puts[3] but is expected to carry the address of puts[1]:
    // addresses are matched to elements by file path, and the first upload of a path wins.
    const QString first = address + QString::fromStdString(puts[1].key);
    EXPECT_EQ(sources(QString::fromStdString(Json::parse(whole[0].body).at("ribbonData").get<std::string>())),
              (QStringList{first, address + QString::fromStdString(puts[2].key), first}));
}

TEST_F(ShareLocalLabel, MissingOrForeignFilesAndRefusedUploadsShareNothing)
{
    QTemporaryDir elsewhere;
    const QString foreign = write(elsewhere.filePath(QStringLiteral("private.png")), "PRIVATE");
    struct Case {
        const char* what;
        bool withPreview;
        QString secondPicture;
        int storeStatus;
        size_t puts;
        const char* failure;
    };
    // The first three cases expect no put at all, although in two of them the preview and the
    // first picture are fine: every file is checked before the first one is sent. In the last case
    // the files pass, the preview is refused with 500, and the upload stops after that single put.
    const Case cases[] = {
        {"no preview", false, {}, 200, 0, "imageFileBad"},
        {"a picture outside the program's folders", true, foreign, 200, 0, "imageFileBad"},
        {"a picture that is gone", true, folder + QStringLiteral("/gone.png"), 200, 0, "imageFileBad"},
        {"the store refuses", true, {}, 500, 1, "uploadFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder and the store last through all the cases. The preview is therefore removed
        // before each label is built, and the puts are counted as a difference from the number
        // before the run.
        QFile::remove(folder + QStringLiteral("/preview.png"));
        store.answerWith(c.storeStatus);
        const size_t before = store.puts().size();
        const ShareTemplateResult result = run(label(c.withPreview, c.secondPicture));
        EXPECT_EQ(result.text, QString());
        EXPECT_EQ(result.failure, QString::fromUtf8(c.failure));
        EXPECT_EQ(store.puts().size() - before, c.puts);
    }
    EXPECT_TRUE(requestsTo("/api/share/getShareCodeByDevId").empty());
    // Looks at the content and not just at the counts: the foreign file must not have reached the
    // store under any key.
    for (const StoredObject& put : store.puts())
        EXPECT_NE(put.body, "PRIVATE");
}

} // namespace

/*
 * Uploads labels to the cloud from start to finish, with a fake object store for the files and a
 * fake service for the label. A label's preview and local pictures are stored first, their
 * addresses replace the local paths, and the rewritten label is then posted. The tests compare
 * what the store and the service received, and check how far an upload gets when a file is
 * missing, the store refuses or the service fails. The last test sends several labels through the
 * upload queue.
 */
#include "label_upload_fixture.h"

#include "pages/share_template/provider/label_picture_rewrite.h"
#include "pages/share_template/provider/upload_queue.h"

#include <QRegularExpression>

namespace {

Json bodyOf(const RecordedRequest& request)
{
    return Json::parse(request.body);
}

// Gives the keys in the order of the body. The comparison below is not alphabetical, so it relies
// on Json keeping the order in which the fields were written.
std::vector<std::string> keysOf(const Json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST_F(LabelUploadFixture, PreviewAndPicturesGoToStorageThenTheLabelWithTheirAddresses)
{
    TemplateModel model = label(QStringLiteral("Shelf"), {QStringLiteral("a.png"), QStringLiteral("b.jpg")});
    // A text naming a picture's path is content, not a picture: it stays as written.
    QList<EditRibbonBaseModel> elements = *ribbonTransformTool().getRibbonDataToModel(model.ribbonData);
    // The path is taken from the label's first picture, a.png, before the elements are changed, so
    // the text holds exactly the string that is rewritten for the picture.
    const QString firstPath = LabelPictureRewrite::localPictures(elements)->front().path;
    // The text goes to the front of the list although its position is 5; the list order is what
    // the indexes below refer to.
    elements.prepend(textElement(QStringLiteral("file ") + firstPath, 5));
    model.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);

    const UploadTemplateOutcome outcome = upload(model);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_EQ(outcome.result.uploadResult, UploadTemplateRet::success);

    const std::vector<StoredObject> puts = store.puts();
    ASSERT_EQ(puts.size(), 3u);
    // The two arrays run parallel to the puts: preview.png, a.png, b.jpg. For the third put the
    // pattern becomes "share/b", forty hex digits and ".jpg".
    const char* stems[] = {"preview", "a", "b"};
    const char* extensions[] = {"png", "png", "jpg"};
    QStringList addresses;
    for (size_t i = 0; i < puts.size(); ++i) {
        SCOPED_TRACE(puts[i].key);
        EXPECT_TRUE(puts[i].problems.empty()) << puts[i].problems.front();
        EXPECT_EQ(puts[i].acl, "public-read");
        const QRegularExpression form(QStringLiteral("^share/%1[0-9a-f]{40}\\.%2$").arg(QLatin1String(stems[i]), QLatin1String(extensions[i])));
        EXPECT_TRUE(form.match(QString::fromStdString(puts[i].key)).hasMatch());
        addresses.append(QStringLiteral("https://label-bucket.oss-test.example.com/") + QString::fromStdString(puts[i].key));
    }

    const auto posts = requestsTo("/api/templateVip/myTmpl2");
    ASSERT_EQ(posts.size(), 1u);
    const Json body = bodyOf(posts.front());
    // An exact list, so a field added, dropped or moved breaks the test. An ordinary label sends
    // no language or templateType; those belong to system labels, tested further down.
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"dev", "width", "height", "paperType", "name", "paperCode", "preview",
                                                      "ribbonData", "rotation", "cableLength", "cableRotation", "isCable",
                                                      "isLengthFixed", "version", "gap", "bgColorImgStr"}));
    EXPECT_EQ(body["preview"], addresses[0].toStdString());
    // Compared as text because 50 and 50.0 are equal as numbers: the width has to be written as a
    // decimal.
    EXPECT_EQ(body["width"].dump(), "50.0");
    const auto sent = ribbonTransformTool().getRibbonDataToModel(QString::fromStdString(body["ribbonData"].get<std::string>()));
    ASSERT_TRUE(sent.ok());
    ASSERT_EQ(sent->size(), 3);
    EXPECT_TRUE(LabelPictureRewrite::localPictures(*sent)->isEmpty());
    // The text is element 0, which shifts the pictures to 1 and 2. Their addresses sit at the same
    // indexes by chance of the preview being address 0.
    EXPECT_EQ(textRibbonModelFromJson((*sent)[0].data)->content, QStringLiteral("file ") + firstPath);
    EXPECT_EQ(imageRibbonModelFromJson((*sent)[1].data)->imageSrc, addresses[1]);
    EXPECT_EQ(imageRibbonModelFromJson((*sent)[2].data)->imageSrc, addresses[2]);
    EXPECT_TRUE(requestsTo("/api/templateVip/addSysTmpl").empty());
}

TEST_F(LabelUploadFixture, MissingOrForeignFilesGiveNoimageAndSendNothing)
{
    QTemporaryDir elsewhere;
    const QString foreign = writeFile(elsewhere.filePath(QStringLiteral("private.png")), "not the program's");

    // The last argument leaves out the preview file. The other three labels have one, so each
    // fails for its own reason alone.
    TemplateModel noPreview = label(QStringLiteral("No preview"), {QStringLiteral("a.png")}, false);
    TemplateModel foreignPicture = label(QStringLiteral("Foreign picture"));
    foreignPicture.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({pictureElement(foreign, 0)});
    TemplateModel missingPicture = label(QStringLiteral("Missing picture"));
    missingPicture.ribbonData =
        ribbonTransformTool().getRibbonBaseModelToJson({pictureElement(fileTool().templateDirPath() + QStringLiteral("/gone.png"), 0)});
    TemplateModel foreignBackground = label(QStringLiteral("Foreign background"));
    foreignBackground.bgColorImgStr = foreign;

    for (const TemplateModel& model : {noPreview, foreignPicture, missingPicture, foreignBackground}) {
        SCOPED_TRACE(model.name.toStdString());
        const UploadTemplateOutcome outcome = upload(model);
        // A file that cannot be used is an ordinary outcome and not an error: ok() holds, and the
        // result is noimage with the label's name, which lets the caller say which label it was.
        EXPECT_TRUE(outcome.ok());
        EXPECT_EQ(outcome.result, (UploadTemplateModel{UploadTemplateRet::noimage, model.name}));
    }
    // Neither server was contacted for any of the four labels, so the files are checked before the
    // credentials are even requested.
    EXPECT_EQ(store.requestCount(), 0u);
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(LabelUploadFixture, ARefusedStorageUploadFailsAndTheLabelIsNotSent)
{
    store.answerWith(500);
    const UploadTemplateOutcome outcome = upload(label(QStringLiteral("Refused"), {QStringLiteral("a.png")}));
    EXPECT_EQ(outcome.result.uploadResult, UploadTemplateRet::failed);
    // The preview is refused and the picture is not tried, nor is the preview sent again.
    EXPECT_EQ(store.requestCount(), 1u);
    EXPECT_TRUE(requestsTo("/api/templateVip/myTmpl2").empty());
}

TEST_F(LabelUploadFixture, FailuresOfTheServiceSide)
{
    struct Case {
        const char* name;
        std::string path;
        CannedReply reply;
        bool labelSent;
    };
    const Case cases[] = {
        {"no credentials", "/api/share/getAliSTS", CannedReply::envelope(500), false},
        {"the service refuses the label", "/api/templateVip/myTmpl2", CannedReply::envelope(500), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the good replies back before one of them is replaced. Otherwise the refused
        // credentials of the first case would also stop the second, and its label would never be
        // sent.
        answerWell();
        service.reply(c.path, c.reply);
        const size_t before = requestsTo("/api/templateVip/myTmpl2").size();
        const UploadTemplateOutcome outcome = upload(label(QString::fromLatin1(c.name)));
        EXPECT_EQ(outcome.result.uploadResult, UploadTemplateRet::failed);
        // The second case expects one more post although it fails: the label does reach the
        // service, which then refuses it.
        EXPECT_EQ(requestsTo("/api/templateVip/myTmpl2").size() - before, c.labelSent ? 1u : 0u);
    }
}

TEST_F(LabelUploadFixture, ASpreadsheetWithoutItsLocalCopyFailsBeforeTheLabel)
{
    TemplateModel model = label(QStringLiteral("Bound"), {QStringLiteral("a.png")});
    ExcelRibbonModel sheet;
    sheet.fileName = QStringLiteral("gone.xlsx");
    sheet.md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    QList<EditRibbonBaseModel> elements = *ribbonTransformTool().getRibbonDataToModel(model.ribbonData);
    elements.append(ribbonTransformTool().makeBaseModel(excelRibbonModelToJson(sheet), int(RibbonType::excel)));
    model.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);

    // A missing spreadsheet gives failed, where a missing picture gives noimage. It is noticed
    // only after the preview and the picture have been stored, so those two objects stay in the
    // store while the label is not sent.
    EXPECT_EQ(upload(model).result.uploadResult, UploadTemplateRet::failed);
    EXPECT_EQ(store.requestCount(), 2u);  // the preview and the picture before it
    EXPECT_TRUE(requestsTo("/api/templateVip/myTmpl2").empty());
}

TEST_F(LabelUploadFixture, SystemLabelsCarryLanguageTypesAndBackground)
{
    TemplateModel model = label(QStringLiteral("System"));
    // The background lies in the label's own folder inside the program's folders, so it is
    // accepted, unlike the foreign one above.
    model.bgColorImgStr = writeFile(fileTool().templateDirPath() + QLatin1Char('/') + model.localDirectoryName + QStringLiteral("/bg.png"), "bg");
    model.language = QStringLiteral("zh-Hans");
    model.templateType = {12, 3};

    ASSERT_EQ(upload(model, true).result.uploadResult, UploadTemplateRet::success);
    const auto posts = requestsTo("/api/templateVip/addSysTmpl");
    ASSERT_EQ(posts.size(), 1u);
    const Json body = bodyOf(posts.front());
    EXPECT_EQ(body["language"], "zh-Hans");
    // The types keep the order of the label, 12 before 3, and are sent as numbers.
    EXPECT_EQ(body["templateType"].dump(), "[12,3]");
    ASSERT_EQ(store.requestCount(), 2u);
    // The preview is stored first and the background after it, so the last put is the one whose
    // address the body must carry.
    EXPECT_EQ(body["bgColorImgStr"], "https://label-bucket.oss-test.example.com/" + store.puts().back().key);
    EXPECT_TRUE(requestsTo("/api/templateVip/myTmpl2").empty());
}

} // namespace

namespace {

TEST_F(LabelUploadFixture, AQueueOfThreeWhoseSecondIsRefusedSendsAllThreeAndReportsEach)
{
    const QList<TemplateModel> labels{label(QStringLiteral("one")), label(QStringLiteral("two")), label(QStringLiteral("three"))};
    for (const TemplateModel& model : labels) {
        // The reply is changed at the moment a task starts, which works because the queue runs one
        // upload at a time. If two overlapped, the 500 meant for "two" could answer another label.
        UploadQueue::instance().addTask({model, false, [this](const TemplateModel& m, bool system, auto done) {
                                             // The service refuses the second label only.
                                             service.reply("/api/templateVip/myTmpl2",
                                                           CannedReply::envelope(m.name == QStringLiteral("two") ? 500 : 200, "77"));
                                             uploadTemplateToCloud(context, m, system, std::move(done));
                                         }});
    }
    std::optional<QList<UploadQueueResult>> results;
    int completions = 0;
    // The callbacks refer to local variables, so the test has to wait for completion before it
    // leaves. The noimage callback is empty, as all three labels have their files.
    UploadQueue::instance().startUpload(
        [&](const QList<UploadQueueResult>& r) {
            ++completions;
            results = r;
        },
        {});
    ASSERT_TRUE(waitFor([&] { return results.has_value(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(requestsTo("/api/templateVip/myTmpl2").size(), 3u);
    ASSERT_EQ(results->size(), 3);
    // The failure in the middle neither stops the third label nor shifts the results: each stays
    // in the place of its label in the queue.
    const UploadTemplateRet expected[] = {UploadTemplateRet::success, UploadTemplateRet::failed, UploadTemplateRet::success};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*results)[i].model.name, labels[i].name);
        EXPECT_EQ((*results)[i].outcome.result.uploadResult, expected[i]);
    }
}

} // namespace

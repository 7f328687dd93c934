/*
 * Prepares all that the upload of a label needs and runs it to its end. The constructor redirects
 * the program's folders and the shared storage client, fills the context that
 * uploadTemplateToCloud takes and gives the service its good replies. A test then builds a
 * label(), may replace a reply, calls upload() and looks at the outcome, at the objects in the
 * store or at requestsTo().
 */
#pragma once
// The fake service and the fake object store on 127.0.0.1, the program's folders in a temporary
// folder, signing keys made for the test, and labels with real files on disk.
#include "app/manager/net/net_fixture.h"
#include "app/manager/net/test_signing_keys.h"
#include "fake_object_store.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/share_template/provider/ali_oss_client.h"
#include "pages/share_template/provider/upload_template_to_cloud.h"
#include "tool/file/file_tool.h"
#include "tool/id/random_sha1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


class LabelUploadFixture : public NetFixture {
protected:
    LabelUploadFixture()
    {
        // The order counts: the variables steer configDirectory(), and localRoot below must be
        // read after both, so that it names the temporary folder.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
        aliOssClient().setTransportBase(QUrl(QString::fromStdString(store.baseUrl())));
        // The context keeps a plain pointer. net is a member of the base class and so outlives the
        // context.
        context.net = &net;
        context.localRoot = fileTool().templateDirPath();
        context.keys = testSigningKeys();
        answerWell();
    }
    // The storage client is shared by the process and must not keep the address of a store that is
    // about to go.
    ~LabelUploadFixture() override { aliOssClient().setTransportBase({}); }

    // Credentials for the fake store; the label taken in either library.
    void answerWell()
    {
        const FakeObjectStore::Account& a = store.account();
        // The expiry is worked out once, an hour after the clock's time at this call. A test that
        // moves the clock further has to call answerWell() again to get valid credentials.
        service.reply("/api/share/getAliSTS",
                      CannedReply::envelope(200, "{\"assumedRoleId\":\"r\",\"domain\":\"d\",\"requestId\":\"q\",\"accessKeyId\":\"" + a.accessKeyId + "\",\"accessKeySecret\":\"" + a.accessKeySecret
                                                     + "\",\"bucket\":\"" + a.bucket + "\",\"endpoint\":\"https://" + a.endpoint
                                                     + "\",\"expiration\":" + std::to_string(clock.nowMs() + 3'600'000)
                                                     + ",\"folder\":\"" + a.folder + "\",\"securityToken\":\"" + a.securityToken + "\"}"));
        // The two libraries answer with different numbers, 77 and 78, so an outcome shows which of
        // them took the label.
        service.reply("/api/templateVip/myTmpl2", CannedReply::envelope(200, "77"));
        service.reply("/api/templateVip/addSysTmpl", CannedReply::envelope(200, "78"));
    }

    // Missing folders are created first. The file is closed at the return, so the path handed back
    // can be read straight away.
    static QString writeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    static EditRibbonBaseModel pictureElement(const QString& source, int position)
    {
        ImageRibbonModel picture;
        picture.imageSrc = source;
        // The picture itself becomes JSON inside the wrapper, while the position is set on the
        // wrapper only.
        EditRibbonBaseModel w = ribbonTransformTool().makeBaseModel(imageRibbonModelToJson(picture), int(RibbonType::image));
        w.position = position;
        return w;
    }

    static EditRibbonBaseModel textElement(const QString& content, int position)
    {
        TextRibbonModel text;
        text.content = content;
        EditRibbonBaseModel w = ribbonTransformTool().makeBaseModel(textRibbonModelToJson(text), int(RibbonType::text));
        w.position = position;
        return w;
    }

    // A stored local label with its folder and preview.png; `pictures` are written into the folder.
    TemplateModel label(const QString& name, const QStringList& pictures = {}, bool withPreview = true)
    {
        TemplateModel model = makeTemplateModel(name);
        // A random folder name keeps labels of the same name from sharing files.
        model.localDirectoryName = randomSHA1();
        model.device = QStringLiteral("P1");
        const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + model.localDirectoryName;
        QDir().mkpath(folder);
        // The label's name is part of the preview's bytes, so the body of a stored object tells
        // whose preview it is.
        if (withPreview)
            writeFile(folder + QStringLiteral("/preview.png"), "preview of " + name.toUtf8());
        QList<EditRibbonBaseModel> elements;
        int position = 0;
        // Every picture file contains its own name, and its element points to the path on disk.
        // For a.png and b.png the positions are 0 and 1 and the stored bodies read "a.png" and
        // "b.png".
        for (const QString& picture : pictures)
            elements.append(pictureElement(writeFile(folder + QLatin1Char('/') + picture, picture.toUtf8()), position++));
        model.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);
        return model;
    }

    UploadTemplateOutcome upload(const TemplateModel& model, bool makeSystem = false)
    {
        // The callback writes to this local by reference, so the wait has to come before the
        // return. If no answer arrives, the caller gets an outcome with an error text rather than
        // an empty optional.
        std::optional<UploadTemplateOutcome> outcome;
        uploadTemplateToCloud(context, model, makeSystem, [&outcome](UploadTemplateOutcome o) { outcome = std::move(o); });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(UploadTemplateOutcome{{}, QStringLiteral("no answer")});
    }

    // The service requests to this path.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const
    {
        // Paths must match in full, and the matches keep the order in which the service lists its
        // requests.
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& r : service.requests()) {
            if (r.path == path)
                found.push_back(r);
        }
        return found;
    }

    QTemporaryDir home;
    FakeObjectStore store;
    LabelUploadContext context;
};

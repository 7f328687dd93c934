/*
 * Shares a local label's files by checking them all, uploading the preview, then the pictures in
 * list order, and finally rewriting the element list. One shared run object carries the inputs and
 * the results so far from callback to callback. Each upload starts only after the one before
 * succeeded, and the first failure ends the run with a message key.
 */
#include "pages/share_template/provider/share_local_label_files.h"

#include "common/log/llog.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/share_template/provider/ali_upload_image.h"
#include "pages/share_template/provider/label_picture_rewrite.h"
#include "pages/share_template/provider/uploadable_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace ShareLocalLabelFiles {
namespace {

const QString kImageFileBad = QStringLiteral("imageFileBad");
const QString kUploadFailed = QStringLiteral("uploadFailed");

using Done = std::function<void(std::optional<SharedLocalFiles>, const QString& failure)>;

// Owned jointly by the pending callbacks, so it lives as long as a step remains. It keeps its own
// copy of the credentials because the caller's references may be gone by then.
struct Run {
    AliYunOssModel credentials;
    QList<EditRibbonBaseModel> wrappers;
    QString previewPath;
    QList<LabelLocalPicture> pictures;
    QString preview;
    QList<LabelPictureRewrite::Replacement> replacements;
    // The address each file got at its first upload: elements that show the same file all
    // carry that one.
    QHash<QString, QString> firstAddress;
    Done done;
};

// Needs the application object to exist; the function runs on that object's thread once its event
// loop gets to it.
void later(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

// The message key of an upload that gave no usable address; empty when it gave one.
QString failureOf(const AliUploadResult& result, const QString& path)
{
    // The order matters: a transfer error also leaves the address unset and must not be reported
    // as a bad file. An empty return guarantees a present, non-empty address, which the callers
    // rely on when they dereference it.
    if (!result.ok()) {
        llog().e(QStringLiteral("share upload failed: ") + result.error);
        return kUploadFailed;
    }
    if (!result.address) {
        llog().w(QStringLiteral("share upload: no file to upload at ") + path);
        return kImageFileBad;
    }
    // The storage refused the file: sharing on would hand out a label without it.
    if (result.address->isEmpty())
        return kUploadFailed;
    return {};
}

void finish(const std::shared_ptr<Run>& run)
{
    // The indexes were taken from these same wrappers, and replacing in place keeps the layer
    // order of the label.
    ModelResult<QList<EditRibbonBaseModel>> rewritten =
        LabelPictureRewrite::withAddresses(run->wrappers, run->replacements, LabelPictureRewrite::Placement::inPlace);
    if (!rewritten.ok()) {
        llog().e(QStringLiteral("share upload: ") + rewritten.error().message);
        return run->done(std::nullopt, kUploadFailed);
    }
    run->done(SharedLocalFiles{run->preview, ribbonTransformTool().getRibbonBaseModelToJson(rewritten.value())}, {});
}

// Uploads picture `next` and calls itself for the following one from the callback, so one transfer
// runs at a time. A label without local pictures has size 0 and finishes on the first call.
void uploadPicture(const std::shared_ptr<Run>& run, qsizetype next)
{
    if (next == run->pictures.size())
        return finish(run);
    const LabelLocalPicture picture = run->pictures[next];
    aliUploadImage(picture.path, run->credentials, [run, next, picture](AliUploadResult result) {
        if (const QString failure = failureOf(result, picture.path); !failure.isEmpty())
            return run->done(std::nullopt, failure);
        const auto first = run->firstAddress.constFind(picture.path);
        // If elements 0 and 2 both show "a.png", each upload gets a fresh key, yet element 2 takes
        // the address stored for element 0. The new address is used only for a path not seen
        // before.
        const QString address = first != run->firstAddress.cend() ? *first : *result.address;
        run->firstAddress.insert(picture.path, address);
        run->replacements.append({picture.index, address});
        uploadPicture(run, next + 1);
    });
}

} // namespace

void upload(const QString& localRoot, const TemplateModel& label, const AliYunOssModel& credentials, Done done)
{
    auto run = std::make_shared<Run>();
    run->credentials = credentials;
    run->done = std::move(done);
    // Queued, so a refusal found during the checks is reported after this function has returned.
    const auto fail = [run](const QString& failure) { later([run, failure] { run->done(std::nullopt, failure); }); };

    ModelResult<QList<EditRibbonBaseModel>> wrappers = ribbonTransformTool().getRibbonDataToModel(label.ribbonData);
    if (!wrappers.ok()) {
        llog().e(QStringLiteral("share: the element list cannot be read: ") + wrappers.error().message);
        return fail(kUploadFailed);
    }
    run->wrappers = wrappers.value();
    ModelResult<QList<LabelLocalPicture>> pictures = LabelPictureRewrite::localPictures(run->wrappers);
    if (!pictures.ok()) {
        llog().e(QStringLiteral("share: a picture element cannot be read: ") + pictures.error().message);
        return fail(kUploadFailed);
    }
    run->pictures = pictures.value();
    // Root "/t" and label folder "d1" give "/t/d1/preview.png". Without a folder name the path
    // would point directly into the root, hence the empty test below.
    run->previewPath = QDir(localRoot).filePath(label.localDirectoryName + QStringLiteral("/preview.png"));

    // Every file is checked before the first goes, so a label that cannot be shared whole
    // publishes nothing.
    if (label.localDirectoryName.isEmpty() || !UploadablePicture::isAllowed(run->previewPath))
        return fail(kImageFileBad);
    // aliUploadImage checks each path again when its turn comes, so a file that disappears during
    // the run still stops it with "imageFileBad".
    for (const LabelLocalPicture& picture : run->pictures) {
        if (!UploadablePicture::isAllowed(picture.path)) {
            llog().w(QStringLiteral("share: picture not shared, missing or outside the program's folders: ") + picture.path);
            return fail(kImageFileBad);
        }
    }

    // The preview goes first; its success starts the picture chain at index 0.
    aliUploadImage(run->previewPath, run->credentials, [run](AliUploadResult result) {
        if (const QString failure = failureOf(result, run->previewPath); !failure.isEmpty())
            return run->done(std::nullopt, failure);
        run->preview = *result.address;
        uploadPicture(run, 0);
    });
}

} // namespace ShareLocalLabelFiles

/*
 * Uploads one local label as a chain of steps, each begun once the one before has ended. After the
 * file check come the storage credentials, the preview, the elements one by one, the background
 * picture and last the label itself. The upload works on its own copy of the label and writes the
 * storage addresses there; picture addresses are collected by element index and put in after the
 * last file. Callbacks hold the upload alive, and the chain ends in finish, which reports once.
 */
#include "pages/share_template/provider/upload_template_to_cloud.h"

#include "common/log/llog.h"
#include "manager/net/net_service_share.h"
#include "manager/net/net_service_template.h"
#include "manager/net/net_service_template_excel.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/share_template/provider/ali_upload_image.h"
#include "pages/share_template/provider/label_picture_rewrite.h"
#include "pages/share_template/provider/uploadable_picture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUuid>

#include <memory>

namespace {

using LabelPictureRewrite::isWebAddress;

QString previewPath(const QString& localRoot, const TemplateModel& model)
{
    // Without a directory name the path is empty, which the picture check refuses, so such a label
    // ends as noimage.
    if (model.localDirectoryName.isEmpty())
        return {};
    return localRoot + QLatin1Char('/') + model.localDirectoryName + QStringLiteral("/preview.png");
}

// An element list or picture list that cannot be read also gives noimage, so the caller sees one
// answer for unreadable data and for missing files.
UploadTemplateModel checkFiles(const TemplateModel& model, const QString& localRoot)
{
    const UploadTemplateModel noimage{UploadTemplateRet::noimage, model.name};
    const ModelResult<QList<EditRibbonBaseModel>> wrappers = ribbonTransformTool().getRibbonDataToModel(model.ribbonData);
    if (!wrappers)
        return noimage;
    const ModelResult<QList<LabelLocalPicture>> pictures = LabelPictureRewrite::localPictures(*wrappers);
    if (!pictures)
        return noimage;
    for (const LabelLocalPicture& picture : *pictures) {
        if (!UploadablePicture::isAllowed(picture.path))
            return noimage;
    }
    // The background is optional and may already be a web address; only a local path has to pass
    // the check.
    if (!model.bgColorImgStr.isEmpty() && !isWebAddress(model.bgColorImgStr) && !UploadablePicture::isAllowed(model.bgColorImgStr))
        return noimage;
    if (!UploadablePicture::isAllowed(previewPath(localRoot, model)))
        return noimage;
    return {UploadTemplateRet::canUpload, std::nullopt};
}

// Must be called after the addresses are written into the model, because it copies preview,
// ribbonData and bgColorImgStr as they are at that moment.
Json requestOf(const TemplateModel& model, bool makeSystem)
{
    Json body;
    body["dev"] = JsonText::utf8(model.device);
    body["width"] = model.width;
    body["height"] = model.height;
    body["paperType"] = model.paperType;
    body["name"] = JsonText::utf8(model.name);
    body["paperCode"] = JsonText::utf8(model.paperCode);
    body["preview"] = JsonText::utf8(model.preview);
    body["ribbonData"] = JsonText::utf8(model.ribbonData);
    body["rotation"] = model.rotation;
    body["cableLength"] = model.cableLength;
    body["cableRotation"] = model.cableRotation;
    body["isCable"] = model.isCable;
    body["isLengthFixed"] = model.isLengthFixed;
    body["version"] = model.version;
    body["gap"] = model.gap;
    body["bgColorImgStr"] = JsonText::utf8(model.bgColorImgStr);
    if (makeSystem) {
        body["language"] = JsonText::utf8(model.language);
        // Made an array from the start, so a label without template types sends an empty list.
        Json types = Json::array();
        for (qint64 type : model.templateType)
            types.push_back(type);
        body["templateType"] = types;
    }
    return body;
}

// One upload, step by step; each step awaits the one before.
class LabelUpload : public std::enable_shared_from_this<LabelUpload> {
public:
    LabelUpload(LabelUploadContext context, TemplateModel model, bool makeSystem,
                std::function<void(UploadTemplateOutcome)> done)
        : m_context(std::move(context)), m_model(std::move(model)), m_makeSystem(makeSystem), m_done(std::move(done))
    {
    }

    // The object has to be owned by a shared_ptr already, since shared_from_this is used here.
    // From then on the pending callback is what keeps it alive.
    void start()
    {
        checkTempateFileExist(m_model, m_context.localRoot, [self = shared_from_this()](const UploadTemplateModel& checked) {
            if (checked.uploadResult != UploadTemplateRet::canUpload)
                return self->finish(checked);
            self->askCredentials();
        });
    }

private:
    // Takes the caller's callback out before calling it, so a second ending would find it empty
    // and report nothing. An empty error means a refusal without a message, which is not logged.
    void finish(UploadTemplateModel result, const QString& error = {})
    {
        if (!error.isEmpty())
            llog().w(QStringLiteral("upload of ") + m_model.name + QStringLiteral(" ended: ") + error);
        if (m_done)
            std::exchange(m_done, {})({std::move(result), error});
    }
    void failed(const QString& error = {}) { finish({UploadTemplateRet::failed, std::nullopt}, error); }

    void askCredentials()
    {
        const QString devId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        NetServiceShare::getAliSTS(*m_context.net, devId, [self = shared_from_this()](ModelResult<std::optional<AliYunOssModel>> got) {
            if (!got)
                return self->failed(got.error().message);
            // A reply that carries no error but also no credentials ends as failed with an empty
            // message.
            if (!got->has_value())
                return self->failed();
            // Fetched once and used for the preview, the pictures and the background of this
            // label.
            self->m_credentials = **got;
            self->upload(previewPath(self->m_context.localRoot, self->m_model), [self](const QString& address) {
                self->m_model.preview = address;
                self->readElements();
            });
        }, m_context.keys);
    }

    // A refused file ends the upload as failed: the label would otherwise reach the service
    // without it.
    void upload(const QString& path, std::function<void(const QString&)> next)
    {
        // The path and the next step are captured by value because the answer may come after this
        // method has returned. The next step runs only with a non-empty address; an error, an
        // absent address and an empty one each end the upload with their own message.
        aliUploadImage(path, m_credentials, [self = shared_from_this(), path, next = std::move(next)](const AliUploadResult& sent) {
            if (!sent.ok())
                return self->failed(sent.error);
            if (!sent.address)
                return self->failed(QStringLiteral("the file is gone: ") + path);
            if (sent.address->isEmpty())
                return self->failed(QStringLiteral("the storage refused ") + path);
            next(*sent.address);
        });
    }

    void readElements()
    {
        // Parsed again because the file check passes on only its verdict, not the parsed elements.
        ModelResult<QList<EditRibbonBaseModel>> wrappers = ribbonTransformTool().getRibbonDataToModel(m_model.ribbonData);
        if (!wrappers)
            return failed(wrappers.error().message);
        m_wrappers = std::move(wrappers).value();
        element(0);
    }

    // Handles one element and goes on with index + 1 when it is done; an index equal to the size
    // leads to the background. With text, image and spreadsheet at 0, 1 and 2, element 0 passes
    // straight on, element 1 uploads its picture and stores {1, address}, element 2 sends its
    // file, and index 3 ends the walk. An empty list goes to the background at once.
    void element(qsizetype index)
    {
        if (index >= m_wrappers.size())
            return background();
        const EditRibbonBaseModel& wrapper = m_wrappers[index];
        // Holds the upload and the index by value, so it can be called at once for an element
        // without files or later from a network answer.
        auto next = [self = shared_from_this(), index] { self->element(index + 1); };
        if (wrapper.type == int(RibbonType::excel)) {
            const ModelResult<ExcelRibbonModel> sheet = excelRibbonModelFromJson(wrapper.data);
            if (!sheet)
                return failed(sheet.error().message);
            // Looked up by name and md5 together. Without a local file the label is not sent,
            // although the file check before the upload does not look at spreadsheets.
            const QString path = ExcelTool::getExcelFilePath(sheet->fileName, sheet->md5);
            if (path.isEmpty() || !QFileInfo(path).isFile())
                return failed(QStringLiteral("no local copy of the spreadsheet ") + sheet->fileName);
            // The service keeps the file for the label; its answer is not needed here.
            return NetServiceTemplateExcel::uploadTemplateExcel(*m_context.net, path,
                                                                [next](const ModelResult<std::optional<CloudExcelItem>>&) { next(); });
        }
        if (wrapper.type == int(RibbonType::image)) {
            // Passing a list with just this element means that any position in the result refers
            // to that short list, so the replacement below uses the index of the full list.
            const ModelResult<QList<LabelLocalPicture>> pictures = LabelPictureRewrite::localPictures({wrapper});
            if (!pictures)
                return failed(pictures.error().message);
            // An image element without a local picture needs no replacement and falls through to
            // the next element.
            if (!pictures->isEmpty()) {
                return upload(pictures->front().path, [self = shared_from_this(), index, next](const QString& address) {
                    self->m_replacements.append({index, address});
                    next();
                });
            }
        }
        next();
    }

    // An empty background or one already on the web is sent unchanged.
    void background()
    {
        if (m_model.bgColorImgStr.isEmpty() || isWebAddress(m_model.bgColorImgStr))
            return send();
        upload(m_model.bgColorImgStr, [self = shared_from_this()](const QString& address) {
            self->m_model.bgColorImgStr = address;
            self->send();
        });
    }

    void send()
    {
        // Done only after the last upload, because the replacements refer to positions in
        // m_wrappers, which therefore must not be reordered or changed during the walk.
        const ModelResult<QList<EditRibbonBaseModel>> rewritten =
            LabelPictureRewrite::withAddresses(m_wrappers, m_replacements, LabelPictureRewrite::Placement::movedToEnd);
        if (!rewritten)
            return failed(rewritten.error().message);
        m_model.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(*rewritten);
        auto answered = [self = shared_from_this()](const ModelResult<qint64>& id) {
            if (!id)
                return self->failed(id.error().message);
            // An id of -1 is an answer without an error that still counts as a refusal, so it ends
            // as failed with no message.
            if (*id == -1)
                return self->failed();
            self->finish({UploadTemplateRet::success, std::nullopt});
        };
        const Json body = requestOf(m_model, m_makeSystem);
        if (m_makeSystem)
            NetServiceTemplate::addSysTmpl(*m_context.net, body, std::move(answered));
        else
            NetServiceTemplate::editMyTmpl(*m_context.net, body, std::move(answered));
    }

    LabelUploadContext m_context;
    // A private copy; the addresses written here do not reach the caller's label.
    TemplateModel m_model;
    bool m_makeSystem;
    std::function<void(UploadTemplateOutcome)> m_done;
    AliYunOssModel m_credentials;
    QList<EditRibbonBaseModel> m_wrappers;
    QList<LabelPictureRewrite::Replacement> m_replacements;
};

} // namespace

void checkTempateFileExist(const TemplateModel& model, const QString& localRoot, std::function<void(UploadTemplateModel)> done)
{
    // The files are checked during this call and only the answer is queued. The caller therefore
    // never hears done before this function has returned, and later changes to the files do not
    // alter the answer.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [result = checkFiles(model, localRoot), done = std::move(done)] { done(result); },
        Qt::QueuedConnection);
}

void uploadTemplateToCloud(const LabelUploadContext& context, const TemplateModel& model, bool makeSystem,
                           std::function<void(UploadTemplateOutcome)> done)
{
    if (!context.net) {
        // Queued like the answer of the file check, so that done is not called from inside this
        // function on this path either.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done)] { done({{UploadTemplateRet::failed, std::nullopt}, QStringLiteral("no service client")}); },
            Qt::QueuedConnection);
        return;
    }
    // The pointer made here is temporary; the callback captured in start takes over the ownership.
    std::make_shared<LabelUpload>(context, model, makeSystem, std::move(done))->start();
}

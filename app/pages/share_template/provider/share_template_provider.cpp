/*
 * Obtains a share code for a label and offers it as watchable state. After the keys are checked,
 * temporary credentials are requested, and the label then takes one of three routes: upload its
 * local files, share its own cloud record by id, or fetch the service's record and share its
 * content. The first and last end in the same whole-label request. Answers come through callbacks,
 * which carry copies of what they need because the callers' references do not last that long.
 */
#include "pages/share_template/provider/share_template_provider.h"

#include "manager/net/net_service_share.h"
#include "pages/share_template/provider/share_local_label_files.h"
#include "pages/template_widget/provider/net_template_local.h"
#include "tool/file/file_tool.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

using Done = std::function<void(const ShareTemplateResult&)>;

// The whole-label request from a label's own fields and where its pictures now lie.
ShareCodeByDevIdModel contentRequest(const TemplateModel& label, const QString& preview, const QString& ribbonData,
                                     const AliYunOssModel& credentials, const QString& dev, const QString& devId)
{
    // The preview and element list come as arguments because a local label's own values still name
    // local files; its uploaded ones are passed instead.
    ShareCodeByDevIdModel request;
    request.width = label.width;
    request.height = label.height;
    request.gap = label.gap;
    request.cableLength = label.cableLength;
    request.cableRotation = label.cableRotation;
    request.isCable = label.isCable;
    request.isLengthFixed = label.isFixed ? 1 : 0;
    request.name = label.name;
    request.paperCode = label.paperCode;
    request.paperType = label.paperType;
    request.preview = preview;
    request.ribbonData = ribbonData;
    request.rotation = label.rotation;
    request.version = 6;
    // The key id and `devId` must belong together: both come from the one credentials request that
    // precedes this.
    request.accessKeyId = credentials.accessKeyId;
    request.dev = dev;
    request.devId = devId;
    return request;
}

void askByContent(NetService& net, const ShareCodeByDevIdModel& request, Done done)
{
    NetServiceShare::getShareCodeByDevId(net, request, [done = std::move(done)](ModelResult<QString> got) {
        // A service error becomes an empty code with no message key, unlike an upload failure,
        // which names one.
        done({got.ok() ? got.value() : QString(), {}});
    });
}

// Sends only the label's id, not its content, so no upload or credentials are needed here.
void shareOwnCloudLabel(const ShareTemplateContext& context, const TemplateModel& label, const QString& dev, Done done)
{
    // A fresh identifier: the one the credentials were asked with is not reused.
    const ShareCodeByIdModel request{dev, RecordSupport::newUUID(), QString::number(label.id)};
    NetServiceShare::getShareCodeById(*context.library.net, request, [done = std::move(done)](ModelResult<QString> got) {
        done({got.ok() ? got.value() : QString(), {}});
    });
}

void shareServiceLabel(const ShareTemplateContext& context, const TemplateModel& label, const AliYunOssModel& credentials,
                       const QString& dev, const QString& devId, Done done)
{
    // The client is taken as a pointer because `context` is a reference and may be gone when the
    // answer comes; the client itself must outlive the request.
    NetService* net = context.library.net;
    NetTemplateLocal::getTemplateModel(
        context.library, true, QString(), QString::number(label.id),
        [net, credentials, dev, devId, done = std::move(done)](ModelResult<std::optional<TemplateModel>> got) {
            if (!got.ok() || !got.value())
                return done({});
            // Preview and elements come from the fetched record, not from the label the caller
            // passed, which contributes only its id.
            const TemplateModel& record = *got.value();
            askByContent(*net, contentRequest(record, record.preview, record.ribbonData, credentials, dev, devId), done);
        });
}

void shareLocalLabel(const ShareTemplateContext& context, const TemplateModel& label, const AliYunOssModel& credentials,
                     const QString& dev, const QString& devId, Done done)
{
    // Without an uploader the local paths could not be turned into addresses, so the label is
    // refused before any request for a code.
    if (!context.uploadLocal)
        return done({{}, QStringLiteral("uploadFailed")});
    NetService* net = context.library.net;
    context.uploadLocal(label, credentials,
                        [net, label, credentials, dev, devId, done](std::optional<SharedLocalFiles> files, const QString& failure) {
                            // Without every picture the receiver would get a label with holes.
                            if (!files)
                                return done({{}, failure.isEmpty() ? QStringLiteral("uploadFailed") : failure});
                            askByContent(*net, contentRequest(label, files->preview, files->ribbonData, credentials, dev, devId),
                                         done);
                        });
}

} // namespace

void shareTemplate(const ShareTemplateContext& context, const TemplateModel& label, Done done)
{
    // A build without signing keys can ask for no share at all: it says so instead of nothing.
    if (!context.keys.isComplete()) {
        // Queued like a real answer, so callers can finish their own set-up before `done` runs.
        QMetaObject::invokeMethod(
            context.library.net, [done] { done({{}, QStringLiteral("cloudUnavailable")}); }, Qt::QueuedConnection);
        return;
    }
    // Made once per share and used twice: to ask for the credentials and, on the content routes,
    // in the final request.
    const QString devId = RecordSupport::newUUID();
    // The context and label are captured by value, since both are needed again when the
    // credentials arrive.
    NetServiceShare::getAliSTS(*context.library.net, devId, [context, label, devId, done](ModelResult<std::optional<AliYunOssModel>> got) {
        if (!got.ok() || !got.value())
            return done({});
        const AliYunOssModel credentials = *got.value();
        const QString dev = context.library.selectDeviceName();
        // Storage type 2 marks the labels handled through the service; every other value goes
        // through the file upload.
        if (label.localStorageType != 2)
            return shareLocalLabel(context, label, credentials, dev, devId, done);
        // A label without a user is a system label, whoever is signed in (or nobody).
        const bool ownCloudLabel = label.userId != 0 && context.library.currentUser().id == label.userId;
        // The non-zero test matters when nobody is signed in: if the current id is then 0, a
        // system label's user id 0 would compare equal and be shared as the user's own.
        if (ownCloudLabel)
            return shareOwnCloudLabel(context, label, dev, done);
        shareServiceLabel(context, label, credentials, dev, devId, done);
    }, context.keys);
}

std::optional<ShareTemplateResult> ShareTemplateProvider::build()
{
    // Two guards cover two endings: the flag turns false on disposal while the object may still
    // exist, and the weak pointer expires once nothing holds the flag. Without them a late answer
    // would set state on a dropped holder.
    onDispose([alive = m_alive] { *alive = false; });
    std::weak_ptr<bool> alive = m_alive;
    shareTemplate(m_context, m_label, [this, alive](const ShareTemplateResult& result) {
        if (alive.expired() || !*alive.lock())
            return;
        setState(result);
    });
    // No value means the answer is still pending, which readShareTemplate relies on to skip this
    // state.
    return std::nullopt;
}

ShareTemplateContext appShareTemplateContext()
{
    ShareTemplateContext context;
    context.library = appTemplateLibraryContext();
    context.keys = SigningKeys::fromBuild();
    // The template folder is looked up once, when the context is made, and stays fixed for uploads
    // through it.
    context.uploadLocal = [root = fileTool().templateDirPath()](const TemplateModel& label, const AliYunOssModel& credentials,
                                                               auto done) {
        ShareLocalLabelFiles::upload(root, label, credentials, std::move(done));
    };
    return context;
}

ShareTemplateFamily& shareTemplateProvider()
{
    // The factory runs when the family needs a new holder, so the keys and library context are
    // gathered for each holder rather than once for the program.
    static ShareTemplateFamily family(
        [](const TemplateModel& label) { return std::make_shared<ShareTemplateProvider>(label, appShareTemplateContext()); });
    return family;
}

void readShareTemplate(const TemplateModel& label, Done done, ShareTemplateFamily& family)
{
    const std::shared_ptr<ShareTemplateProvider> holder = family.read(label);
    // Shared, because the watcher must reach its own subscription to end it. The copy inside the
    // watcher also keeps the subscription alive after this function returns, until the queued
    // reset runs.
    auto watch = std::make_shared<state::Subscription>();
    // Released after the watcher has run, so the holder is never dropped while it tells.
    auto release = [watch] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [watch] { watch->reset(); }, Qt::QueuedConnection);
    };
    *watch = holder->watch([done, release](const std::optional<ShareTemplateResult>& result) {
        if (!result)
            return;
        done(*result);
        release();
    });
    // If the holder already had its answer before the watch began, it is passed on here, before
    // this function returns, and the subscription is let go as well.
    if (const std::optional<ShareTemplateResult>& ready = holder->state()) {
        done(*ready);
        release();
    }
}

/*
 * Uploads one label, or opens the dialog for several, and tells the user how a single upload
 * ended. upload() and the multi dialog both get their work from uploadOperation(), so a single
 * label and a queued one take the same path to the cloud. A success reloads the lists, a missing
 * image leads to offerEditOrDelete(), and other results end in a failure toast. The two free
 * functions at the end also serve the multi dialog.
 */
#include "pages/share_template/widget/template_uploader.h"

#include "pages/share_template/widget/upload_multi_dialog_widget.h"
#include "pages/share_template/widget/upload_file_failed_dialog.h"
#include "pages/template_widget/provider/local_template_files.h"
#include "pages/template_widget/provider/template_cloud_data_view_model.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/tool/template_tool.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

TemplateUploader::TemplateUploader(ContextSource context, SigningKeys keys)
    : m_context(std::move(context)), m_keys(std::move(keys))
{
}

void TemplateUploader::share(const TemplateModel& label)
{
    if (m_share)
        m_share(label);
}

UploadTask::Operation TemplateUploader::uploadOperation() const
{
    // Captures copies of the context source and the keys and not the uploader, so a queued task
    // may run after the uploader is gone.
    return [context = m_context, keys = m_keys](const TemplateModel& model, bool makeSystem,
                                                std::function<void(UploadTemplateOutcome)> done) {
        // Asked for when the task runs, not when the operation is made, so each task works on the
        // library as it is then.
        const TemplateLibraryContext library = context();
        uploadTemplateToCloud({library.net, library.localRoot, keys}, model, makeSystem, std::move(done));
    };
}

void TemplateUploader::upload(const TemplateModel& label, std::function<void()> finished)
{
    showLodingLocalize();
    const TemplateLibraryContext context = m_context();
    uploadOperation()(label, false, [context, label, finished = std::move(finished)](const UploadTemplateOutcome& outcome) {
        // Called for every outcome, before the overlay closes and before the lists reload.
        if (finished)
            finished();
        dismissDialog();
        // The upload result counts only when the outcome is ok; otherwise the case is failed,
        // whatever the result field holds.
        const UploadTemplateRet result = outcome.ok() ? outcome.result.uploadResult : UploadTemplateRet::failed;
        switch (result) {
        case UploadTemplateRet::success:
            reloadUploadedLists(true);
            return showToastLocalize(upload_template_ret::messageKey(result));
        case UploadTemplateRet::noimage:
            return offerEditOrDelete(context, label, outcome.result);
        case UploadTemplateRet::failed:
        case UploadTemplateRet::canUpload:
            break;
        }
        // The service client's own toast gives way to the outcome.
        if (OverlayService* overlay = overlayService(); overlay && overlay->toastCount() > 0)
            dismissDialog(QString::fromLatin1(kToastTag));
        showToastLocalize(upload_template_ret::messageKey(UploadTemplateRet::failed));
    });
}

void TemplateUploader::uploadMulti(bool makeSystem)
{
    showUploadMultiDialog(makeSystem, m_context(), uploadOperation());
}

void reloadUploadedLists(bool cloudToo)
{
    // Only a model that already exists is reloaded; a list without one is left alone.
    if (templateLocalDataViewModelProvider().exists())
        templateLocalDataViewModelProvider().read()->reloadData();
    if (cloudToo && templateCloudDataViewModelProvider().exists())
        templateCloudDataViewModelProvider().read()->reloadData();
}

void offerEditOrDelete(const TemplateLibraryContext& context, const TemplateModel& label, const UploadTemplateModel& result,
                       std::function<void()> beforeEdit)
{
    showUploadFileFailedDialog(
        [context, label] {
            if (!context.db)
                return;
            if (LocalTemplateFiles::deleteLocalTemplate(*context.db, context.localRoot, label))
                showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
            // Deleting a local label does not change the cloud list, so only the local one is
            // reloaded.
            reloadUploadedLists(false);
        },
        [label, beforeEdit = std::move(beforeEdit)] {
            // The multi dialog passes a hook that closes it, so it is gone before the editor
            // opens.
            if (beforeEdit)
                beforeEdit();
            TemplateTool::openLocalTemplateWithID(label.localDirectoryName);
        },
        result.uploadLabelName.value_or(label.name), result);
}

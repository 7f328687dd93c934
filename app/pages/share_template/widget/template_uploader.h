#pragma once
// The upload half of what the library's card menus ask of uploading and sharing: one local
// label to the cloud with the loading overlay and its outcome, and the multi-upload dialog.
// Sharing is handed to the operation set with setShare().
#include "pages/share_template/provider/upload_task.h"
#include "pages/share_template/provider/upload_template_to_cloud.h"
#include "pages/template_widget/provider/template_library_context.h"
#include "pages/template_widget/widget/template_upload_sharing.h"

#include <functional>

class TemplateUploader : public TemplateUploadSharing {
public:
    using ContextSource = std::function<TemplateLibraryContext()>;

    explicit TemplateUploader(ContextSource context = appTemplateLibraryContext,
                              SigningKeys keys = SigningKeys::fromBuild());

    void share(const TemplateModel& label) override;
    void upload(const TemplateModel& label, std::function<void()> finished) override;
    void uploadMulti(bool makeSystem) override;

    // Sharing a label by code; until it is set the share entry does nothing.
    void setShare(std::function<void(const TemplateModel&)> share) { m_share = std::move(share); }

    // The operation every queue task runs.
    UploadTask::Operation uploadOperation() const;
    TemplateLibraryContext libraryContext() const { return m_context(); }

private:
    ContextSource m_context;
    SigningKeys m_keys;
    std::function<void(const TemplateModel&)> m_share;
};

// After a finished upload: the local list, and the cloud list when one was stored.
void reloadUploadedLists(bool cloudToo);
// The upload-failed dialog of a label: edit opens the label (after `beforeEdit`), delete
// removes it from the library.
void offerEditOrDelete(const TemplateLibraryContext& context, const TemplateModel& label, const UploadTemplateModel& result,
                       std::function<void()> beforeEdit = {});

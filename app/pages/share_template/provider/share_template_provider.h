#pragma once
// Sharing a label by code: the share text the service composes for one label. The user's own
// cloud label is named by its id; a label of the service is sent whole from its fresh record;
// a label stored here is sent whole once its preview and pictures are in object storage.
#include "manager/net/net_encryption.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/get_effective_rect.h"
#include "pages/share_template/model/ali_yun_oss_model.h"
#include "pages/template_widget/provider/template_library_context.h"
#include "shared/state/family.h"

#include <QString>

#include <functional>
#include <optional>

// The outcome of one share: the share text, or "" with, when nobody has told the user yet
// (the service client toasts its own failures), the message key saying why.
struct ShareTemplateResult {
    QString text;
    QString failure;
    bool operator==(const ShareTemplateResult&) const = default;
};

// A local label's files in object storage: the preview's address and the element list with
// the pictures' addresses in place of their paths.
struct SharedLocalFiles {
    QString preview;
    QString ribbonData;
};

// Puts a local label's preview and pictures into object storage with the credentials; done
// hears the files, or none with the message key of what stopped it.
using UploadLocalLabelFiles = std::function<void(const TemplateModel& label, const AliYunOssModel& credentials,
                                                 std::function<void(std::optional<SharedLocalFiles>, const QString& failure)> done)>;

struct ShareTemplateContext {
    TemplateLibraryContext library;  // the client, the selected model's name, the user
    SigningKeys keys;                // for the storage credentials
    UploadLocalLabelFiles uploadLocal;
};

// The program's context.
ShareTemplateContext appShareTemplateContext();

// Runs the share of `label`; done is called once, also on every failure.
void shareTemplate(const ShareTemplateContext& context, const TemplateModel& label,
                   std::function<void(const ShareTemplateResult&)> done);

// The share of one label while somebody waits for it: none until the share has ended.
class ShareTemplateProvider : public state::Holder<std::optional<ShareTemplateResult>> {
public:
    ShareTemplateProvider(TemplateModel label, ShareTemplateContext context)
        : m_label(std::move(label))
        , m_context(std::move(context))
    {
    }

protected:
    std::optional<ShareTemplateResult> build() override;

private:
    TemplateModel m_label;
    ShareTemplateContext m_context;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Equal labels share one holder; it goes when nobody waits for it any more, so a later share
// asks the service again.
using ShareTemplateFamily = state::Family<TemplateModel, ShareTemplateProvider, TemplateModelHash>;
ShareTemplateFamily& shareTemplateProvider();

// Waits for the share of `label` (starting it unless an equal label's share is under way);
// done hears the outcome once.
void readShareTemplate(const TemplateModel& label, std::function<void(const ShareTemplateResult&)> done,
                       ShareTemplateFamily& family = shareTemplateProvider());

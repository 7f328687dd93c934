#pragma once
// Puts a local label's preview and its local pictures into object storage, one after another,
// and gives the element list with the pictures' addresses in place of their paths. Nothing is
// uploaded unless every file may go; any refused or failed upload stops the rest.
#include "pages/share_template/provider/share_template_provider.h"

namespace ShareLocalLabelFiles {

// `localRoot` is the folder of the local labels, holding the label's folder.
void upload(const QString& localRoot, const TemplateModel& label, const AliYunOssModel& credentials,
            std::function<void(std::optional<SharedLocalFiles>, const QString& failure)> done);

} // namespace ShareLocalLabelFiles

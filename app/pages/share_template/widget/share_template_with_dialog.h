#pragma once
// The one way callers share a label: the loading overlay while the share runs, then the
// share-code dialog, or a toast when the share failed for a reason nobody has shown yet.
#include "pages/share_template/provider/share_template_provider.h"

#include <QString>

#include <functional>

// The share text of the label ("" when the share failed; its reason is already shown).
void shareTextOf(const TemplateModel& label, std::function<void(const QString& text)> done,
                 ShareTemplateFamily& family = shareTemplateProvider());

// The whole pattern: overlay, share, dialog.
void shareTemplateWithDialog(const TemplateModel& label, ShareTemplateFamily& family = shareTemplateProvider());

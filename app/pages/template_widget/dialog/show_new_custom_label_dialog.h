#pragma once
// Opens the custom label dialog in create mode for the printer model chosen in the new-label
// dialog; its result opens as a new editor tab.
#include "pages/edit/models/base/template_model.h"
#include "pages/home/model/printer_info_model.h"

#include <functional>
#include <optional>

// A new document with the model's defaults: device, first paper kind, custom paper code,
// its default size where greater than 0, direction and gap.
TemplateModel customLabelStart(const std::optional<PrinterInfoModel>& model);

// The dialog closes itself, then dismiss runs (closing its opener); created hears the new label after its tab is shown.
void showNewCustomLabelDialog(const QString& deviceName, std::function<void()> dismiss,
                              std::function<void(const TemplateModel&)> created);

// The label settings of an open label: the dialog in settings mode over `current`; `apply`
// hears the confirmed label, then the dialog closes.
void showLabelSettingsDialog(const TemplateModel& current, std::function<void(const TemplateModel&)> apply);

#pragma once
// The one road by which a label reaches the editor: at most five open tabs, an open label's
// tab brought to the front, the bound spreadsheet loaded (or the bindings removed), the fonts
// fetched one after another and the label's identity in the editor given.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/net/font_model.h"

#include <QString>

#include <functional>

// What the road reaches beyond the editor, replaceable while those parts are still coming.
struct TemplateToolServices {
    // The signed-in user's access token; empty when signed out.
    std::function<QString()> accessToken;
    // Fetches and registers one font; `done` runs once it is here or cannot be had.
    std::function<void(const FontModel& font, std::function<void()> done)> downFont;
};

namespace TemplateTool {

inline constexpr int kMaxOpenTemplates = 5;

TemplateToolServices& services();

// True below five open tabs, or when `templateModel` has a tab; else the toast and false.
bool checkOpenTemplateMax(const TemplateModel* templateModel = nullptr);
// `done` hears false when the limit refused the label, true once its tab is in front.
void openTemplate(bool asNew, const TemplateModel& model, bool addToLastOpen = true,
                  std::function<void(bool opened)> done = {});
// By the key of the local store (or of the print history): false at once when the store does
// not hold it or the limit refuses it; otherwise the open runs on without being waited for.
bool openLocalTemplateWithID(const QString& localDirectoryName);
bool openLocalHistoryTemplateWithID(const QString& localDirectoryName);
// Fetched from the service: a system label opens as a new one, a cloud label keeps its id.
// `done` hears false when no label came back or the limit refused it.
void openNetTemplateWithID(qint64 id, std::function<void(bool)> done = {});
void openCloudTemplateWithID(qint64 id, std::function<void(bool)> done = {});

void checkTemplateExsit(bool isSystem, const QString& localDirectoryName, qint64 id, std::function<void(bool)> done);
bool localTemplateExsit(const QString& localDirectoryName);
void netTemplateExsit(qint64 id, std::function<void(bool)> done);
void cloudTemplateExsit(qint64 id, std::function<void(bool)> done);

// The part of a device-model name before the first ",".
QString getDeviceName(const QString& deviceModelName);

} // namespace TemplateTool

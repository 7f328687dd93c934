#pragma once
// Sends one local label to the service: its preview, pictures and background picture into the
// object storage, its bound spreadsheets to the service, then the label itself with the
// uploaded addresses, into the user's cloud or, for designers, as a new system label. The
// stored local label is not changed.
#include "manager/net/net_encryption.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/share_template/model/upload_template_model.h"

#include <QString>

#include <functional>

class NetService;

struct LabelUploadContext {
    NetService* net = nullptr;
    QString localRoot;  // TemplateLocal
    SigningKeys keys = SigningKeys::fromBuild();
};

// canUpload when the label's preview.png and every local picture exist inside the program's
// picture folders; noimage with the label's name otherwise. Answers later.
void checkTempateFileExist(const TemplateModel& model, const QString& localRoot,
                           std::function<void(UploadTemplateModel)> done);

// success, failed (no credentials, a refused file, a bound spreadsheet missing, the service's
// refusal) or noimage; an error ends the call when a step cannot go on. Answers later.
void uploadTemplateToCloud(const LabelUploadContext& context, const TemplateModel& model, bool makeSystem,
                           std::function<void(UploadTemplateOutcome)> done);

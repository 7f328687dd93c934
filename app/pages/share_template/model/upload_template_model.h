#pragma once
// The answer of one label upload: its outcome, and the label's name when a file of it is missing.
#include "pages/template_widget/model/upload_template_ret.h"

#include <QString>

#include <optional>

struct UploadTemplateModel {
    UploadTemplateRet uploadResult = UploadTemplateRet::failed;
    std::optional<QString> uploadLabelName;

    bool operator==(const UploadTemplateModel&) const = default;
};

// A finished upload: its answer, or the error that ended it (then the answer is `failed`).
struct UploadTemplateOutcome {
    UploadTemplateModel result;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

#pragma once
// One pending label upload of the upload queue: the label, where it goes, and the operation
// that uploads it.
#include "pages/edit/models/base/template_model.h"
#include "pages/share_template/model/upload_template_model.h"

#include <functional>

struct UploadTask {
    using Operation = std::function<void(const TemplateModel& model, bool makeSystem,
                                         std::function<void(UploadTemplateOutcome)> done)>;

    TemplateModel model;
    bool makeSystem = false;
    Operation operation;

    void upload(std::function<void(UploadTemplateOutcome)> done) const { operation(model, makeSystem, std::move(done)); }
};

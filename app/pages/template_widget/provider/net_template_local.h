#pragma once
// Service labels joined with the local library: keeping a cloud or system label as a new local
// label, finding a label by folder name or service id, and papers of a printer model as new
// documents.
#include "manager/net/net_operation.h"
#include "pages/template_widget/model/label_model.h"
#include "pages/template_widget/provider/template_library_context.h"

#include <QList>

#include <functional>
#include <optional>

namespace NetTemplateLocal {

// Fetches the whole label (from the system labels when its userId is 0), makes sure its bound
// spreadsheet is here, and stores it as a new local label with its preview; false when the label
// could not be fetched or stored. Each call makes a new local label.
void saveNetTemplateToLocal(const TemplateLibraryContext& context, const TemplateModel& label,
                            std::function<void(bool)> done);

// The stored label of the folder name, else the service's label of the id, else none. An id
// that is not a whole number is an error.
void getTemplateModel(const TemplateLibraryContext& context, bool isSystem, const QString& localDirectoryName,
                      const QString& templateModelID, NetDone<std::optional<TemplateModel>> done);

} // namespace NetTemplateLocal

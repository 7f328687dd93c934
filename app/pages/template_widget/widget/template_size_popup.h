#pragma once
// The size popup of the library: the sizes on offer (the user's and the service's size
// categories, then every local label's size) as toggles, with Clear and OK. OK confirms the
// chosen sizes and reloads the lists; a click outside drops what changed.
#include "pages/template_widget/provider/template_library_context.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace TemplateSizePopup {

// The offered sizes in short form, without repeats, in order; the service is asked once per call.
void offeredSizes(const TemplateLibraryContext& context, std::function<void(QStringList)> done);

void show(QWidget* anchor, const TemplateLibraryContext& context, std::function<void()> confirmed);

} // namespace TemplateSizePopup

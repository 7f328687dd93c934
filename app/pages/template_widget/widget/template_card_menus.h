#pragma once
// The cards of the three library tabs: which entries each menu offers, and what each entry
// does. Deleting asks first; every step that waits shows the loading overlay and closes it.
#include "pages/template_widget/model/template_cell_menu_type.h"
#include "pages/template_widget/provider/template_library_context.h"

#include <QList>

class QWidget;

namespace TemplateCardMenus {

enum class Tab { local, cloud, system };

QList<TemplateCellMenuType> menuOf(Tab tab, bool isDesigner);
// The card of a label on that tab: a click opens it, the menu runs the entries below.
QWidget* makeCard(Tab tab, const TemplateModel& label, const TemplateLibraryContext& context, QWidget* parent);

void open(Tab tab, const TemplateModel& label);
void run(Tab tab, TemplateCellMenuType entry, const TemplateModel& label, const TemplateLibraryContext& context);

// The entries one by one, for the tests and the other tabs.
void printLocal(const TemplateLibraryContext& context, const TemplateModel& label);
void renameLocal(const TemplateLibraryContext& context, const TemplateModel& label);
void copyLocal(const TemplateLibraryContext& context, const TemplateModel& label);
void deleteLocal(const TemplateLibraryContext& context, const TemplateModel& label);
void keepLocally(const TemplateLibraryContext& context, const TemplateModel& label);
void renameCloud(const TemplateLibraryContext& context, const TemplateModel& label);
void deleteCloud(const TemplateLibraryContext& context, const TemplateModel& label);

inline constexpr const char* kNameDialogTag = "templateNameDialog";

} // namespace TemplateCardMenus

// The process-wide holders of the library and what keeps them in step with the selected printer
// model, the signed-in user and saved labels.
#include "l10n/app_lang.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/template_widget/provider/template_cloud_data_view_model.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/provider/template_net_category_view_model.h"
#include "pages/template_widget/provider/template_net_data_view_model.h"
#include "tool/file/file_tool.h"

namespace {

// Returns a reference to one function-local slot, so the setter below and the contexts share the
// same source. The slot is empty until setTemplateLibraryUserSource fills it.
std::function<UserModel()>& userSource()
{
    static std::function<UserModel()> source;
    return source;
}

// A new printer model starts every list again; the local list is filtered anew.
void printerModelChanged()
{
    // A list that does not exist yet is skipped: it has no rows to refresh, and its factory takes
    // the current context when it runs.
    if (templateLocalDataViewModelProvider().exists())
        templateLocalDataViewModelProvider().read()->invalidate();
    if (templateCloudDataViewModelProvider().exists())
        templateCloudDataViewModelProvider().read()->reloadData();
    if (templateNetDataViewModelProvider().exists())
        templateNetDataViewModelProvider().read()->reloadData();
    if (templateNetCategoryViewModelProvider().exists())
        templateNetCategoryViewModelProvider().read()->reloadTree();
}

void watchPrinterModel()
{
    // A static initialiser runs once, so the four factories can each call this and still share one
    // subscription, which lasts as long as the process.
    static state::Subscription watch = selectPrinterViewModelProvider().read()->watch([](const PrinterInfoModel&) {
        printerModelChanged();
    });
}

// The service names the categories in the request's language; the lists stay as they are.
void watchLanguage()
{
    // Called by the category factory alone, since only the category tree is asked for again here
    // on a change of language.
    static state::Subscription watch = appLangProvider().read()->watch([](const LangType&) {
        if (templateNetCategoryViewModelProvider().exists())
            templateNetCategoryViewModelProvider().read()->reloadTree();
    });
}

} // namespace

// Builds a separate context for each view model. The device name and the user are functions, asked
// at the time of use, so a later change of either needs no new context; the folder path and the
// filter holder are taken once, here.
TemplateLibraryContext appTemplateLibraryContext()
{
    TemplateLibraryContext context;
    context.db = &hiveDB();
    context.net = &netSerice();
    context.localRoot = fileTool().templateDirPath();
    context.deviceName = [] { return selectPrinterViewModelProvider().read()->state().deviceName; };
    // Before a source is set the user is a default UserModel, so callers need no check for a
    // missing function.
    context.user = [] { return userSource() ? userSource()() : UserModel{}; };
    context.filter = templateFilterViewModelProvider().read();
    context.saveContext = [] { return defaultLabelSaveContext(); };
    return context;
}

void setTemplateLibraryUserSource(std::function<UserModel()> source) { userSource() = std::move(source); }

// Nothing here watches the user source, so the code that changes the user has to call this.
void templateLibraryUserChanged()
{
    if (templateCloudDataViewModelProvider().exists())
        templateCloudDataViewModelProvider().read()->reloadData();
}

state::Single<TemplateLocalDataViewModel>& templateLocalDataViewModelProvider()
{
    static state::Single<TemplateLocalDataViewModel> provider([] {
        watchPrinterModel();
        // Goes through the provider at each call instead of capturing the holder, which has not
        // been made yet at this point.
        setLocalLabelsReload([] { templateLocalDataViewModelProvider().read()->reloadData(); });
        return std::make_shared<TemplateLocalDataViewModel>(appTemplateLibraryContext());
    });
    return provider;
}

state::Single<TemplateCloudDataViewModel>& templateCloudDataViewModelProvider()
{
    static state::Single<TemplateCloudDataViewModel> provider([] {
        watchPrinterModel();
        return std::make_shared<TemplateCloudDataViewModel>(appTemplateLibraryContext());
    });
    return provider;
}

state::Single<TemplateNetDataViewModel>& templateNetDataViewModelProvider()
{
    static state::Single<TemplateNetDataViewModel> provider([] {
        watchPrinterModel();
        return std::make_shared<TemplateNetDataViewModel>(appTemplateLibraryContext());
    });
    return provider;
}

state::Single<TemplateNetCategoryViewModel>& templateNetCategoryViewModelProvider()
{
    static state::Single<TemplateNetCategoryViewModel> provider([] {
        watchPrinterModel();
        watchLanguage();
        return std::make_shared<TemplateNetCategoryViewModel>(appTemplateLibraryContext());
    });
    return provider;
}

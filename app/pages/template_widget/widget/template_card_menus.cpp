/*
 * Builds the cards of the label library and carries out the entries of their menus. makeCard ties
 * a card's click to open and its menu to run, and run sends each entry to the function for that
 * tab. Functions that need a name or a confirmation go through askName or confirmDelete and do
 * their work in the callback, so labels and contexts are captured by value to outlive the call.
 * After a change the affected list is reloaded through reloadLocal or reloadCloud.
 */
#include "pages/template_widget/widget/template_card_menus.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"
#include "pages/home/widget/template_cell.h"
#include "pages/template_widget/provider/bound_spreadsheet.h"
#include "pages/template_widget/provider/local_template_files.h"
#include "pages/template_widget/provider/net_template_local.h"
#include "pages/template_widget/provider/template_cloud_data_view_model.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/tool/template_tool.h"
#include "pages/template_widget/widget/template_upload_sharing.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QMouseEvent>

namespace TemplateCardMenus {
namespace {

using M = TemplateCellMenuType;

// Reloads the local tab's list after a change to the stored labels.
void reloadLocal()
{
    // The exists() check comes first, so read() is called only on a view model that is already
    // there; with none there is nothing to refresh.
    if (templateLocalDataViewModelProvider().exists())
        templateLocalDataViewModelProvider().read()->reloadData();
}

// The same for the cloud tab, called after an upload, a cloud rename or a cloud delete.
void reloadCloud()
{
    if (templateCloudDataViewModelProvider().exists())
        templateCloudDataViewModelProvider().read()->reloadData();
}

// The name dialog; `confirm` gets a name that is not empty and closes the dialog when it is done.
void askName(const TemplateModel& label, const QString& titleKey, std::function<void(const QString&)> confirm)
{
    // Without an overlay service there is nowhere to show the dialog: the entry ends quietly and
    // confirm is never called.
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    // The tag is how the callbacks find this dialog again: cancel closes it here, while each
    // confirm closes it by the same kNameDialogTag when it sees fit.
    const QString tag = QString::fromLatin1(kNameDialogTag);
    auto* dialog = new SaveNewNameDialog([tag] { dismissDialog(tag); },
                                         [confirm](const QString& name) {
                                             // The check trims, but the name is handed on as
                                             // typed. A name of blanks only shows a toast and
                                             // leaves the dialog open for another try.
                                             if (name.trimmed().isEmpty()) {
                                                 showToastLocalize(QStringLiteral("tips_nameNotNull"));
                                                 return;
                                             }
                                             confirm(name);
                                         },
                                         label, titleKey);
    overlay->showDialog(dialog, {.tag = tag, .backDismiss = false});
}

// Deleting cannot be undone: the user confirms first.
void confirmDelete(std::function<void()> onOK)
{
    // The texts are localization keys, not the words shown. onOK runs only on confirmation, so the
    // deleting code belongs entirely inside it.
    CustomDialogArgs args;
    args.title = QStringLiteral("templateCellMenuType_delete");
    args.content = QStringLiteral("deleteIrreversible");
    args.tag = QStringLiteral("templateDeleteConfirm");
    args.onOK = std::move(onOK);
    customDialog(std::move(args));
}

// A card that opens its label on a click.
class ClickOpens : public QObject {
public:
    // The card is the parent, so the filter lives exactly as long as the card it watches and needs
    // no other owner.
    ClickOpens(QWidget* card, std::function<void()> open) : QObject(card), m_open(std::move(open)) { card->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Acts on the release of the left button only; the type is tested first because the cast
        // to QMouseEvent is valid only for mouse events.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_open();
        // The event is never swallowed, so the card still does its own handling of the release.
        return false;
    }

private:
    std::function<void()> m_open;
};

} // namespace

// The order of each list is the order handed to the card. Copy and print are offered for local
// labels only, and a system label can be neither renamed nor deleted.
QList<TemplateCellMenuType> menuOf(Tab tab, bool isDesigner)
{
    switch (tab) {
    case Tab::local: {
        QList<TemplateCellMenuType> entries{M::edit, M::print, M::share, M::upload, M::uploadMulti, M::rename, M::copy, M::delete_};
        // Index 5 is the place of rename in the list above, so makeSystem lands between
        // uploadMulti and rename. Adding or removing an entry before rename means changing this
        // index too.
        if (isDesigner)
            entries.insert(5, M::makeSystem);
        return entries;
    }
    case Tab::cloud: return {M::downAsLocal, M::edit, M::share, M::rename, M::delete_};
    case Tab::system: return {M::downAsLocal, M::edit, M::share};
    }
    // Reached only by a value outside the enumerators; such a card gets an empty menu.
    return {};
}

QWidget* makeCard(Tab tab, const TemplateModel& label, const TemplateLibraryContext& context, QWidget* parent)
{
    // A local label is pictured from its own directory, the others from their preview address, so
    // only one of the two fields is set.
    TemplateCellArgs args;
    if (tab == Tab::local)
        args.localDirectoryName = label.localDirectoryName;
    else
        args.imageUrl = label.preview;
    args.rightMenuTitleList = menuOf(tab, context.currentUser().isDesigner == 1);
    // The lambda holds copies of label and context, because the menu can be used long after the
    // caller's references are gone.
    args.onMenuTap = [tab, label, context](TemplateCellMenuType entry) { run(tab, entry, label, context); };
    TemplateCell* card = templateCell(label.name, label.height, label.width, std::move(args), parent);
    new ClickOpens(card, [tab, label] { open(tab, label); });
    return card;
}

// A local label is found by its directory name, cloud and system labels by their id. The edit
// entry comes here too, so a click and edit do the same.
void open(Tab tab, const TemplateModel& label)
{
    switch (tab) {
    case Tab::local: TemplateTool::openLocalTemplateWithID(label.localDirectoryName); return;
    case Tab::cloud: TemplateTool::openCloudTemplateWithID(label.id); return;
    case Tab::system: TemplateTool::openNetTemplateWithID(label.id); return;
    }
}

void run(Tab tab, TemplateCellMenuType entry, const TemplateModel& label, const TemplateLibraryContext& context)
{
    // These three entries need an account. The check stands before the switch, so a user who is
    // not signed in gets the sign-in prompt and nothing of the entry is started.
    const bool needsSignIn = entry == M::upload || entry == M::uploadMulti || entry == M::makeSystem;
    if (needsSignIn && !context.signedIn())
        return showTemplateLibrarySignIn();
    // May be null; share and the upload entries then do nothing.
    TemplateUploadSharing* sharing = templateUploadSharing();
    switch (entry) {
    case M::edit: return open(tab, label);
    case M::print: return printLocal(context, label);
    case M::share:
        if (sharing)
            sharing->share(label);
        return;
    case M::upload:
        if (sharing)
            sharing->upload(label, [] {
                // An upload refreshes both tabs, the local list as well as the cloud one.
                reloadLocal();
                reloadCloud();
            });
        return;
    // Both entries share one call, and the flag tells them apart: true for makeSystem, false for
    // uploadMulti. The label of the card is not passed on.
    case M::uploadMulti:
    case M::makeSystem:
        if (sharing)
            sharing->uploadMulti(entry == M::makeSystem);
        return;
    case M::rename: return tab == Tab::local ? renameLocal(context, label) : renameCloud(context, label);
    case M::copy: return copyLocal(context, label);
    case M::delete_: return tab == Tab::local ? deleteLocal(context, label) : deleteCloud(context, label);
    case M::downAsLocal: return keepLocally(context, label);
    }
}

void printLocal(const TemplateLibraryContext& context, const TemplateModel& label)
{
    showLodingLocalize();
    // The print dialog works on a copy under a new UUID, so it does not carry the identity of the
    // stored label.
    TemplateModel copy = label;
    copy.localUUID = RecordSupport::newUUID();
    // The loading overlay stays until the sheet has been looked up. The dialog opens even when the
    // optional is empty, that is, without a sheet.
    BoundSpreadsheet::load(*context.net, copy, [copy](std::optional<ExcelRibbonModel> sheet) {
        dismissDialog();
        showPrintTemplateDialog4(copy, true, std::move(sheet));
    });
}

void renameLocal(const TemplateLibraryContext& context, const TemplateModel& label)
{
    askName(label, QStringLiteral("templateCellMenuType_rename"), [context, label](const QString& name) {
        // A returned error means failure: the toast is shown and the early return leaves the name
        // dialog open, so the user can try again.
        if (std::optional<QString> error = LocalTemplateFiles::renameLocalTemplate(*context.db, context.localRoot, label, name))
            return showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
        // If the label is open in the editor, its name there must follow the stored one.
        editAllEditorBoardViewModelProvider().read()->renameOpenLabel(label, name);
        reloadLocal();
        dismissDialog(QString::fromLatin1(kNameDialogTag));
    });
}

void copyLocal(const TemplateLibraryContext& context, const TemplateModel& label)
{
    askName(label, QStringLiteral("templateCellMenuType_copy"), [context, label](const QString& name) {
        // The copy gets its own UUID before the editing model is built on it, so saving it does
        // not go under the identity of the original.
        TemplateModel copy = label;
        copy.localUUID = RecordSupport::newUUID();
        auto holder = std::make_shared<EditTemplateViewModel>(copy);
        // The list is reloaded whatever the result, and a failure adds a toast. The context's own
        // saveContext is used when it has one, otherwise the default.
        EditTemplateViewModelSaveEX::copyTemplateToDB(holder, name, [](const EditTemplateViewModelSaveEX::SaveResult& result) {
            reloadLocal();
            if (!result.ok())
                showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
        }, context.saveContext ? context.saveContext() : defaultLabelSaveContext());
        // Unlike in the renames, the name dialog is closed without regard to the result.
        dismissDialog(QString::fromLatin1(kNameDialogTag));
    });
}

void deleteLocal(const TemplateLibraryContext& context, const TemplateModel& label)
{
    confirmDelete([context, label] {
        // A set result means an error here, as in renameLocal. The reload below runs in both
        // cases, so the list shows what is really stored.
        if (LocalTemplateFiles::deleteLocalTemplate(*context.db, context.localRoot, label))
            showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
        reloadLocal();
    });
}

void keepLocally(const TemplateLibraryContext& context, const TemplateModel& label)
{
    showLodingLocalize(QStringLiteral("tips_saving"));
    // The callback closes the loading overlay before the success toast, whether or not the label
    // was kept.
    NetTemplateLocal::saveNetTemplateToLocal(context, label, [](bool kept) {
        dismissDialog();
        if (kept)
            showToastLocalize(QStringLiteral("tips_saveSuccess"));
    });
}

void renameCloud(const TemplateLibraryContext& context, const TemplateModel& label)
{
    askName(label, QStringLiteral("templateCellMenuType_rename"), [context, label](const QString& name) {
        // The loading overlay lies over the name dialog, which stays open until the service has
        // answered.
        showLodingLocalize();
        renameTemplateCloud(*context.net, label.id, name, [label, name](bool renamed) {
            // This first call takes away the loading overlay. The name dialog is closed by its tag
            // further down and only on success, so a failed rename leaves it open for another try.
            dismissDialog();
            if (!renamed)
                return showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
            editAllEditorBoardViewModelProvider().read()->renameOpenLabel(label, name);
            dismissDialog(QString::fromLatin1(kNameDialogTag));
            reloadCloud();
        });
    });
}

void deleteCloud(const TemplateLibraryContext& context, const TemplateModel& label)
{
    confirmDelete([context, label] {
        showLodingLocalize();
        delMyTmpl(*context.net, label.id, [](bool deleted) {
            // The overlay is closed before the result is looked at, so neither outcome leaves it
            // standing; the cloud list is reloaded only when the label is gone.
            dismissDialog();
            if (!deleted)
                return showToastLocalize(QStringLiteral("TheOperationFailed,pleaseTryAgain"));
            reloadCloud();
        });
    });
}

} // namespace TemplateCardMenus

/*
 * Puts together the tab of one open label by filling tables of callbacks that connect its page,
 * board and top bar to the element list, the dialogs and the spreadsheet flows. The tool callbacks
 * are made first because the page takes them; the page then supplies the board, the actions are
 * created on that board, and the board's save and print commands are pointed back at the actions.
 * Callbacks that need the label's model hold it weakly and do nothing, or return null, once it is
 * gone. The constructor ends with the notices about the label's content.
 */
#include "pages/home/editor/editor_tab.h"

#include "pages/edit/dialog/catalogue/catalogue_picker_page.h"
#include "pages/edit/dialog/catalogue/image_material_page.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board_tool_widget/board_excel_menu.h"
#include "pages/edit/editor_board_tool_widget/editor_page.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel_dialog.h"
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/excel/widget/editor_board_excel_import.h"
#include "pages/excel/widget/excel_bind_ribbon_dialog.h"
#include "pages/excel/widget/excel_row_navigator.h"
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "common/color/app_colors.h"
#include "l10n/localize.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <QVBoxLayout>

namespace {

// Binds only the member function; the list and the tags are supplied at each call, so the command
// does not depend on the life of one list.
LayerCommand layer(void (EditAllRibbon::*command)(const QList<int>&))
{
    return [command](EditAllRibbon& list, const QList<int>& tags) { (list.*command)(tags); };
}

// The panels' spreadsheet binding.
ExcelBindingServices excelServices(const std::weak_ptr<EditorBoardModel>& weak)
{
    ExcelBindingServices excel;
    // The dialog answers with its own type, so the column, element type and code are repacked here
    // into the choice the panels expect.
    excel.bindRibbonDialog = [](const ExcelRibbonModel& source, RibbonType kind, std::optional<int> selectColIndex,
                                ExcelBindingServices::ChoiceAction choose) {
        bindRibbonDialog(
            source, [choose](const BindDataTypeModel& choice) { choose({choice.colIndex, choice.type, choice.code}); }, kind,
            selectColIndex);
    };
    // The reverse repacking: the choice supplies three values, and the fourth field of the
    // dialog's type is filled with -1.
    excel.bindExcelToRibbon = [](EditAllRibbon& list, const ExcelColumnChoice& choice, int columnIndex, bool fromImport, int tag) {
        EditAllRibbonExcelDialog::bindExcelToRibbon(list, {choice.columnIndex, choice.ribbonType, choice.encodingType, -1},
                                                    columnIndex, fromImport, tag);
    };
    // The order matters: the list first drops its spreadsheet if it no longer needs it, and only
    // then is it asked whether one is left. Asked earlier, it could still report the old source
    // and the tab would keep its copy.
    excel.checkNeedUnBindExcel = [weak](EditAllRibbon& list) {
        EditAllRibbonExcel::checkNeedUnBindExcel(list);
        // The tab forgets a data source its list no longer has.
        if (const auto model = weak.lock(); model && !EditAllRibbonExcel::getExcelModel(list))
            model->excelRibbonModel.reset();
    };
    excel.indexExcelRow = [](EditAllRibbon& list, int row) { EditAllRibbonExcel::indexExcelRow(list, row); };
    return excel;
}

// The layer bar runs the element list's own commands; the spreadsheet flows are the tab's.
EditorBoardToolServices toolServices(const std::shared_ptr<EditorBoardModel>& model, QObject* guard)
{
    EditorBoardToolServices services;
    services.imageMaterialDialog = [](const QString& localUUID, MaterialPicked picked) {
        imageMaterialDialog(localUUID, std::move(picked));
    };
    services.frameDialog = [](const QString& device, FramePicked picked) {
        // With no overlay service the dialog is not even created, so no widget is left without an
        // owner.
        if (OverlayService* overlay = overlayService())
            overlay->showDialog(frameDialog(device, std::move(picked)));
    };
    services.resourceDialog = [](const QString& device, ResourcePicked picked) {
        if (OverlayService* overlay = overlayService())
            overlay->showDialog(resourceDialog(device, std::move(picked)));
    };
    // The callbacks are copied into the page and the board's menu; a shared pointer in them would
    // keep the label's model alive for as long as any copy exists.
    std::weak_ptr<EditorBoardModel> weak = model;
    services.showImportExcelDialog = [weak, guard] {
        if (const auto board = weak.lock())
            EditorBoardExcelImport::showImportExcelDialog(guard, board);
    };
    services.showEditExcelDialog = [weak, guard](const ExcelRibbonModel& source, bool isNew, const TemplateModel& snapshot) {
        if (const auto board = weak.lock())
            EditorBoardExcelImport::showEditExcelDialog(guard, board, source, isNew, snapshot);
    };
    services.unbindExcelDialog = [weak] {
        if (const auto board = weak.lock())
            EditorBoardExcelImport::unbindExcelDialog(board);
    };
    services.excel = excelServices(weak);
    // The commands are matched to the fields by position. They all take the same arguments, so two
    // swapped entries would still compile and the buttons would run each other's command.
    services.layer = {
        layer(&EditAllRibbon::moveToLeft),
        layer(&EditAllRibbon::moveToHorizontalCenter),
        layer(&EditAllRibbon::moveToRight),
        layer(&EditAllRibbon::moveToTop),
        layer(&EditAllRibbon::moveToVerticalCenter),
        layer(&EditAllRibbon::moveToBottom),
        [](EditAllRibbon& list, const QList<int>& tags) { list.horizontalDivideLayer(tags); },
        [](EditAllRibbon& list, const QList<int>& tags) { list.verticalDivideLayer(tags); },
        layer(&EditAllRibbon::moveLayerTop),
        layer(&EditAllRibbon::moveLayerBottom),
        layer(&EditAllRibbon::moveLayerUp),
        layer(&EditAllRibbon::moveLayerDown),
    };
    return services;
}

// A picture added from a file is offered for cropping within the printable area.
void newImageCrop(const QString& copy, const QSizeF& effectiveSize, EditorBoardImage::CropAnswer answer)
{
    // The cancel and the confirm callback both need the answer, which was moved in, so they share
    // one holder.
    auto once = std::make_shared<EditorBoardImage::CropAnswer>(std::move(answer));
    // Cancelling answers with no value, while confirming closes the crop dialog first and then
    // answers with the new file and its aspect.
    cropImageDialog(
        true, copy, [once] { (*once)(std::nullopt); },
        [once](const QString& path, double aspect) {
            closeCropImageDialog();
            (*once)(EditorBoardImage::Cropped{path, aspect});
        },
        {.effectiveSize = effectiveSize});
}

} // namespace

EditorTab::EditorTab(std::shared_ptr<EditorBoardModel> model, EditAllEditorBoardViewModel& workspace, QWidget* parent)
    : QWidget(parent)
{
    // The add-element bar and the top tool bar's spreadsheet box run the same flows.
    const EditorBoardToolServices tools = toolServices(model, this);
    // The page comes before the rest of the setup because it supplies the board that the services,
    // actions and tool bar below work on.
    m_page = new EditorPage(model, tools, PropertyPanels::standard(), this);
    // A label opened with its spreadsheet: the stored spreadsheet element takes the parsed sheets.
    if (model->excelRibbonModel)
        EditAllRibbonExcel::updateExcelSheets(*model->allRibbonProvider, *model->excelRibbonModel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    EditorBoard& board = *m_page->board();
    EditorBoardServices services;
    // This is a plain pointer, so the workspace has to outlive every use the actions make of it.
    services.workspace = &workspace;
    services.printPanel = printTemplateDialog4Frame;
    services.newLabel = showNewSystemLabelDialog;
    services.labelSettings = showLabelSettingsDialog;
    services.mirrorRibbon = [](EditAllRibbon& list, const QList<int>& tags, std::function<void()> done) {
        list.mirrorRibbon(tags, std::move(done));
    };
    // The guides are held by shared pointer in both callbacks, and isOpen is read at each call, so
    // the answer follows later changes.
    std::shared_ptr<EditAlignLineViewModel> guides = board.commands().guides();
    services.guidesEnabled = [guides] { return guides->isOpen; };
    services.openAlign = [guides](bool open) { guides->openAlign(open); };
    std::weak_ptr<EditorBoardModel> weak = model;
    services.checkNeedUnbindExcel = [weak](const QList<RibbonType>& deletedTypes) {
        if (const auto board = weak.lock())
            EditorBoardExcelImport::checkNeedUnbindExcel(*board, deletedTypes);
    };
    // Each call makes a new navigator without a parent, so the caller has to place it or delete
    // it. The result is null when the model is gone.
    services.rowNavigator = [weak]() -> QWidget* {
        const auto board = weak.lock();
        return board ? new ExcelRowNavigator(board->allRibbonProvider, board->excelIndexProvider) : nullptr;
    };
    // The menu gets its own copy of the tools, so its entries run the same flows as the
    // add-element bar.
    services.excelMenu = [weak, tools](BoardExcelMenu::Entry entry) {
        if (const auto board = weak.lock())
            BoardExcelMenu::choose(entry, *board, tools);
    };
    m_actions = EditorBoardActions::create(board, services);
    std::weak_ptr<EditTemplateViewModel> document = board.model()->templateViewModelProvider;
    // The folder is worked out at each call and not stored, so it follows the document's current
    // state; an empty string means the document is gone.
    board.labelFolder = [document] {
        const auto holder = document.lock();
        return holder ? EditTemplateViewModelSaveEX::getDirPath(*holder) : QString();
    };
    board.cropPicture = newImageCrop;
    new EditorTopToolBar(board, m_actions);

    // The board's commands hold the actions weakly, so they do not prolong their life, and a
    // command run after that does nothing.
    std::weak_ptr<EditorBoardActions> actions = m_actions;
    // The order of the two callbacks is turned round here: the command takes the one before the
    // capture first, saveTemplate() the one after it first. Both have the same type, so the
    // compiler would not notice a mix-up.
    board.commands().saveTemplate = [actions](std::function<void()> beforeCapture, std::function<void()> afterCapture) {
        if (auto a = actions.lock())
            a->saveTemplate(std::move(afterCapture), std::move(beforeCapture));
    };
    board.commands().printTemplate = [actions] {
        if (auto a = actions.lock())
            a->printTemplate();
    };
    board.commands().showAddNewLabel = showNewSystemLabelDialog;

    // Elements the label holds but this program cannot show are kept; the user hears of them once.
    if (const qsizetype unreadable = model->allRibbonProvider->unreadable().size(); unreadable > 0) {
        // Without a loaded language the message falls back to English, for example "3 elements
        // could not be shown".
        const Localize* texts = Localize::current();
        showToastLocalize(texts ? texts->editor_elementsNotShown(int(unreadable))
                                : QString::number(unreadable) + QStringLiteral(" elements could not be shown"));
    }
    // Labels made before version 4 size their fonts differently; the tab says so once, after it
    // has been drawn.
    if (model->templateViewModelProvider->state().version < 4) {
        // The call is queued because the tab is still being constructed and its owner has not yet
        // added it to the stack. With the tab as context, Qt drops the call if the tab is
        // destroyed first. Version 3 gets the notice, version 4 does not.
        QMetaObject::invokeMethod(
            this, [this] { showIOSDialog(this, QColor(kThemeColor)); }, Qt::QueuedConnection);
    }
}

EditorBoard* EditorTab::board() const
{
    return m_page->board();
}

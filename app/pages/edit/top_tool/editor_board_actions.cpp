#include "pages/edit/top_tool/editor_board_actions.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "manager/screen/layout_constants.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/dialog/save_prompt_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

#include <utility>

std::shared_ptr<EditorBoardActions> EditorBoardActions::create(EditorBoard& board, EditorBoardServices services)
{
    std::shared_ptr<EditorBoardActions> actions(new EditorBoardActions(board, std::move(services)));
    std::weak_ptr<EditorBoardActions> weak = actions;
    actions->m_model->checkNeedSave = [weak] {
        const auto self = weak.lock();
        return self && self->checkNeedSave();
    };
    actions->m_model->askBeforeClose = [weak](std::function<void(bool)> settled) {
        const auto self = weak.lock();
        return self && self->checkNeedSave(std::move(settled));
    };
    return actions;
}

EditorBoardActions::EditorBoardActions(EditorBoard& board, EditorBoardServices services)
    : m_board(&board)
    , m_model(board.model())
    , m_services(std::move(services))
{
    if (!m_services.fileDialog)
        m_services.fileDialog = std::make_shared<QtSaveFileDialog>(board.window());
}

EditorBoardActions::~EditorBoardActions()
{
    m_model->checkNeedSave = nullptr;
    m_model->askBeforeClose = nullptr;
}

LabelSaveContext EditorBoardActions::saveContext() const
{
    return m_services.saveContext ? m_services.saveContext() : defaultLabelSaveContext();
}

EditorLabelSaveParts EditorBoardActions::saveParts()
{
    EditorLabelSaveParts parts;
    parts.document = m_model->templateViewModelProvider;
    const std::shared_ptr<EditAllRibbon> list = m_model->allRibbonProvider;
    parts.ribbonData = [list] { return list->getRibbonData(); };
    parts.cancelTap = [list] { list->clearSelection(); };
    // The thumbnail is the label alone, not the square board around it: the library's cards and
    // the service show it as the label's picture.
    parts.captureLabel = [board = m_board] { return board ? board->canvas()->labelBoard()->capture(1) : QImage(); };
    parts.isChanged = [list] {
        list->getLastState();
        return list->recordProvider && list->recordProvider->isChanged;
    };
    parts.setChanged = [list](bool changed) {
        list->getLastState();
        if (list->recordProvider)
            list->recordProvider->isChanged = changed;
    };
    parts.showLoading = [](const QString& key) { showLodingLocalize(key); };
    parts.closeLoading = [] { dismissDialog(); };
    parts.toast = [](const QString& text) { showToastLocalize(text); };
    parts.movePictures = [list](const QString& from, const QString& to) { list->movePictures(from, to); };
    return parts;
}

bool EditorBoardActions::checkNeedSave(std::function<void(bool closed)> settled)
{
    OverlayService* overlay = overlayService();
    EditAllEditorBoardViewModel* workspace = m_services.workspace;
    // The tab is closed by the label it was opened with, whatever the label became since.
    const QString opened = m_model->templateModel().localUUID;
    std::weak_ptr<EditorBoardActions> weak = weak_from_this();
    auto done = std::make_shared<std::function<void(bool)>>(std::move(settled));
    // Told once: a button's answer, or that the prompt went without one.
    auto tell = [done](bool closed) {
        if (const std::function<void(bool)> once = std::exchange(*done, nullptr))
            once(closed);
    };
    return ::checkNeedSave(saveParts(), [overlay, workspace, opened, weak, tell] {
        if (!overlay) {
            tell(false);
            return;
        }
        const QString tag = QString::fromLatin1(SavePromptDialog::kTag);
        auto closeTab = [workspace, opened] {
            if (workspace)
                workspace->closeEditoBoard(opened, std::nullopt, true);
        };
        auto answered = std::make_shared<bool>(false);
        auto* prompt = new SavePromptDialog(
            [tag, tell] {
                dismissDialog(tag);
                tell(false);
            },
            [tag, closeTab, tell, answered] {
                *answered = true;
                dismissDialog(tag);
                closeTab();
                tell(true);
            },
            [weak, tag, closeTab, tell, answered] {
                *answered = true;
                const auto self = weak.lock();
                if (!self) {
                    tell(false);
                    return;
                }
                self->saveTemplate(lowerCaptureFlag(), raiseCaptureFlag(),
                                   [tag, closeTab, tell](const EditTemplateViewModelSaveEX::SaveResult& result) {
                                       dismissDialog(tag);
                                       // A failed save keeps the tab open: closing it would lose the work.
                                       if (!result.ok()) {
                                           tell(false);
                                           return;
                                       }
                                       appClock().schedule(kCloseAfterSaveMs, [closeTab, tell] {
                                           closeTab();
                                           tell(true);
                                       });
                                   });
            });
        // Put away by Escape or its close button, the prompt keeps the tab as Cancel does; a
        // window waiting to close hears so and may ask again.
        overlay->showDialog(prompt, {.tag = tag, .clickMaskDismiss = false, .onDismiss = [tell, answered] {
                                         if (!*answered)
                                             tell(false);
                                     }});
    });
}

void EditorBoardActions::saveTemplate(Callback afterCapture, Callback beforeCapture,
                                      EditTemplateViewModelSaveEX::SaveDone done)
{
    // A label opened from the print history is stored as a new label of the library, under a new
    // localUUID: the tabs know it by that one from now on, and so must the shown label.
    EditAllEditorBoardViewModel* workspace = m_services.workspace;
    const QString before = m_model->templateViewModelProvider->getLastState().localUUID;
    auto followed = [workspace, before, done = std::move(done)](const EditTemplateViewModelSaveEX::SaveResult& result) {
        if (result.ok() && workspace && result.model && result.model->localUUID != before && workspace->state() == before)
            workspace->tapShowEditor(result.model->localUUID);
        if (done)
            done(result);
    };
    saveEditorLabel(saveParts(), std::move(afterCapture), std::move(beforeCapture), std::move(followed), saveContext());
}

void EditorBoardActions::printTemplate()
{
    OverlayService* overlay = overlayService();
    const QString tag = QString::fromLatin1(kPrintTag);
    // A second Ctrl+P or Print while the panel is open does not come here: the panel, like every
    // dialog, keeps the keys and clicks of the window. This guards the calls that still can.
    if (!overlay || !m_model->templateViewModelProvider || !m_services.printPanel || overlay->dialogTags().contains(tag)) {
        llog().w(QStringLiteral("The print panel cannot open now (none yet, or one is open)"));
        showToastLocalize(QStringLiteral("printFailedRetry"));
        return;
    }
    const TemplateModel snapshot
        = m_model->templateViewModelProvider->getTemplateModel(m_model->allRibbonProvider->getRibbonData());
    // The data source the element list holds, as the row navigator shows it: its chosen rows and
    // header flag with the sheets read at opening.
    QWidget* panel = m_services.printPanel(snapshot, true, EditAllRibbonExcel::getExcelModel(*m_model->allRibbonProvider));
    if (!panel) {
        showToastLocalize(QStringLiteral("printFailedRetry"));
        return;
    }
    overlay->showDialog(panel, {.tag = tag, .clickMaskDismiss = false});
}

void EditorBoardActions::saveAsNewTemplate()
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    const QString tag = QString::fromLatin1(kSaveAsTag);
    std::weak_ptr<EditorBoardActions> weak = weak_from_this();
    auto* dialog = new SaveNewNameDialog(
        [tag] { dismissDialog(tag); },
        [weak](const QString& name) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (name.isEmpty()) {
                showToastLocalize(QStringLiteral("tips_nameNotNull"));
                return;
            }
            self->saveAsNewLabel(name);
        },
        m_model->templateModel(), QStringLiteral("eidtor_toolSaveOther"));
    overlay->showDialog(dialog, {.tag = tag, .backDismiss = false});
}

void EditorBoardActions::saveAsNewLabel(const QString& name)
{
    showLodingLocalize(QStringLiteral("tips_saving"));
    m_model->allRibbonProvider->clearSelection();
    std::weak_ptr<EditorBoardActions> weak = weak_from_this();
    appClock().schedule(kSaveAsSettleMs, [weak, name] {
        const auto self = weak.lock();
        if (!self) {
            dismissDialog();
            return;
        }
        EditorLabelSaveParts parts = self->saveParts();
        // The printable-area outline stays out of the new label's preview, as in a plain save.
        raiseCaptureFlag()();
        const QImage picture = parts.captureLabel();
        lowerCaptureFlag()();
        EditTemplateViewModelSaveEX::SaveRequest request;
        request.ribbonData = parts.ribbonData();
        if (!picture.isNull())
            request.picture = picture;
        request.newName = name;
        EditAllEditorBoardViewModel* workspace = self->m_services.workspace;
        const QString opened = self->m_model->templateModel().localUUID;
        const std::optional<ExcelRibbonModel> excel = self->m_model->excelRibbonModel;
        EditTemplateViewModelSaveEX::saveTemplateToDB(
            parts.document, std::move(request),
            [workspace, opened, excel, setChanged = parts.setChanged](const EditTemplateViewModelSaveEX::SaveResult& result) {
                dismissDialog();
                if (!result.ok()) {
                    // The name dialog and the unsaved mark stay, so the user can try again.
                    showToastLocalize(result.error);
                    return;
                }
                setChanged(false);
                dismissDialog(QString::fromLatin1(kSaveAsTag));
                // This closes the board these actions belong to: only copied values are used here.
                if (workspace) {
                    workspace->closeEditoBoard(opened, std::nullopt, true);
                    workspace->addEditorModel(*result.model, excel);
                    workspace->tapShowEditor(result.model->localUUID);
                    if (workspace->showHome)
                        workspace->showHome(false);
                }
                showToastLocalize(QStringLiteral("tips_saveSuccess"));
            },
            self->saveContext());
    });
}

LabelExporter EditorBoardActions::exporter()
{
    LabelExporter::Hooks hooks;
    hooks.showLoading = [] { showLodingLocalize(); };
    hooks.closeLoading = [] { dismissDialog(); };
    hooks.toast = [](const QString& key) { showToastLocalize(key); };
    return LabelExporter(
        m_model->templateViewModelProvider,
        [board = m_board](double pixelRatio) { return board ? board->canvas()->labelBoard()->capture(pixelRatio) : QImage(); },
        *m_services.fileDialog, std::move(hooks), kLabelRadius());
}

void EditorBoardActions::saveAsImage(bool isJpg, LabelExporter::Done done)
{
    exporter().saveAsImage(isJpg, lowerCaptureFlag(), raiseCaptureFlag(), std::move(done));
}

void EditorBoardActions::saveAsPDF(LabelExporter::Done done)
{
    exporter().saveAsPDF(lowerCaptureFlag(), raiseCaptureFlag(), std::move(done));
}

/*
 * Opens the label dialog in its two modes and decides what happens to the confirmed label. Create
 * mode starts from the printer's defaults and, on confirm, adds the label to the workspace and
 * switches from home to the editor; settings mode passes the edited label to the caller. Without
 * an overlay service neither opens. If the user closes the dialog instead, no callback runs.
 */
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"

#include "l10n/localize.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/model/print_paper.h"
#include "widget/overlay/app_overlay.h"
#include "widget/overlay/overlay_service.h"

// Without a known printer the generic new label is returned as it is; the dialog then fills in an
// empty device itself.
TemplateModel customLabelStart(const std::optional<PrinterInfoModel>& model)
{
    TemplateModel document = makeTemplateModel(keyLookup(QStringLiteral("NewTemplate")));
    if (!model)
        return document;
    document.device = model->deviceName;
    document.paperType = PrintPaperEx::firstPaperType(model->paperType);
    document.paperCode = keyLookup(QStringLiteral("papercodeCustom"));
    // Each side falls back separately: defaults of 50 and 0 set the width to 50 and keep the
    // generic height.
    if (model->defaultTemplateWidth > 0)
        document.width = model->defaultTemplateWidth;
    if (model->defaultTemplateHeight > 0)
        document.height = model->defaultTemplateHeight;
    document.rotation = model->defaultRotation;
    document.gap = model->defaultGap;
    return document;
}

void showNewCustomLabelDialog(const QString& deviceName, std::function<void()> dismiss,
                              std::function<void(const TemplateModel&)> created)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    const TemplateModel start = customLabelStart(printerInfoViewModelProvider().read()->getPrinterInfoModel(deviceName));
    // The tag is known only once showDialog returns, after the callback has been made. Both share
    // this string, which is filled in at the end.
    auto tag = std::make_shared<QString>();
    auto* dialog = new NewCustomLabelDialog(
        true,
        [dismiss, created, tag](const TemplateModel& result) {
            // Closed by its tag, so a toast on screen cannot take the close meant for it.
            dismissDialog(*tag);
            if (dismiss)
                dismiss();
            const std::shared_ptr<EditAllEditorBoardViewModel> workspace = editAllEditorBoardViewModelProvider().read();
            // The label must be in the workspace before the editor is shown; the caller's callback
            // comes last and finds both done.
            workspace->addEditorModel(result);
            homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
            workspace->tapShowEditor(workspace->shownLabel());
            if (created)
                created(result);
        },
        start);
    *tag = overlay->showDialog(dialog);
}

void showLabelSettingsDialog(const TemplateModel& current, std::function<void(const TemplateModel&)> apply)
{
    OverlayService* overlay = overlayService();
    if (!overlay)
        return;
    auto tag = std::make_shared<QString>();
    auto* dialog = new NewCustomLabelDialog(
        false,
        [apply, tag](const TemplateModel& result) {
            // The caller gets the label while the dialog is still on screen, though its working
            // holder is already released.
            if (apply)
                apply(result);
            dismissDialog(*tag);
        },
        current);
    *tag = overlay->showDialog(dialog);
}

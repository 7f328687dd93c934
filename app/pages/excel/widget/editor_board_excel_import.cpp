/*
 * Leads from choosing a data source through the binding dialog to the changed editor board. Each
 * step passes its result on by callback; the callbacks hold the board weakly and do nothing once
 * it is gone. importExcelBind swaps the board's elements for the dialog's, has them filled and
 * records the change later. Unbinding clears the data source in two places, the element list and
 * the board's excelRibbonModel.
 */
#include "pages/excel/widget/editor_board_excel_import.h"

#include "common/clock/timer.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/excel/widget/excel_bind_data_widget.h"
#include "pages/excel/widget/excel_import_flow.h"
#include "widget/dialog/custom_dialog.h"

#include <QPointer>

#include <algorithm>

namespace EditorBoardExcelImport {

void showImportExcelDialog(QObject* guard, const std::shared_ptr<EditorBoardModel>& model)
{
    std::weak_ptr<EditorBoardModel> weak = model;
    QPointer<QObject> alive(guard);
    ExcelImportFlow::showImportExcelDialog(guard, [weak, alive](const ExcelRibbonModel& source) {
        const auto board = weak.lock();
        if (!board || !alive)
            return;
        // Taken when the source has been chosen, not when the flow began, so the dialog starts
        // from the board as it is now.
        const TemplateModel snapshot = board->templateViewModelProvider->getTemplateModel(board->allRibbonProvider->getRibbonData());
        showEditExcelDialog(alive, board, source, true, snapshot);
    });
}

void showEditExcelDialog(QObject* guard, const std::shared_ptr<EditorBoardModel>& model, const ExcelRibbonModel& source,
                         bool isNewImport, const TemplateModel& snapshot)
{
    std::weak_ptr<EditorBoardModel> weak = model;
    QPointer<QObject> alive(guard);
    showExcelBindDataWidget(snapshot, source, isNewImport,
                            [weak, alive](const ExcelRibbonModel& bound, const QList<EditRibbonBaseModel>& wrappers) {
                                const auto board = weak.lock();
                                if (!board || !alive)
                                    return;
                                // The callback for filling gets the weak reference, not board, so
                                // that it does not keep a closed tab alive.
                                importExcelBind(alive, board, bound, wrappers, [weak] {
                                    if (const auto b = weak.lock())
                                        EditAllRibbonExcel::reloadRibbonBindContent(*b->allRibbonProvider);
                                });
                            });
}

void importExcelBind(QObject* guard, const std::shared_ptr<EditorBoardModel>& model, const ExcelRibbonModel& source,
                     const QList<EditRibbonBaseModel>& wrappers, std::function<void()> done)
{
    model->excelRibbonModel = source;
    EditAllRibbon& list = *model->allRibbonProvider;
    // The dialog's list replaces the board's whole content, so wrappers must also hold the
    // elements that are not bound to a column.
    list.deleteAll();
    // The dialog's elements in layer order, with their own tags; no longer previews.
    QList<EditRibbonBaseModel> elements = wrappers;
    // Positions 2, 0, 1 are added as 0, 1, 2; the stable sort keeps elements of equal position in
    // the order they were passed.
    std::stable_sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    for (EditRibbonBaseModel& wrapper : elements) {
        wrapper.useOrignalTag = true;
        wrapper.isPreview = false;
        wrapper.newExcelPreview = false;
        wrapper.newExcelColName = false;
    }
    list.addNewRibbon(elements, false, false, list.getLabelBgRect());
    // Filled at once, so the board never shows the dialog's preview values.
    if (done)
        done();
    std::weak_ptr<EditorBoardModel> weak = model;
    // Recording waits until after done has been called, so the import and the filling are not
    // recorded as separate steps here. The selection is dropped only after the record is made.
    runAfter(guard, kRecordAfterImportMs, [weak] {
        const auto board = weak.lock();
        if (!board)
            return;
        board->allRibbonProvider->record();
        board->tapRibbonProvider->cancelTap();
        board->allRibbonProvider->cleanSelectRibbonData();
    });
}

void unbindExcelDialog(const std::shared_ptr<EditorBoardModel>& model)
{
    // The question may still be open when the tab closes; the weak reference then turns OK into a
    // no-op.
    std::weak_ptr<EditorBoardModel> weak = model;
    CustomDialogArgs args;
    args.content = QStringLiteral("confirmUnbind");
    args.width = uiRatio(400);
    args.height = uiRatio(240);
    args.onOK = [weak] {
        if (const auto board = weak.lock())
            unbindExcel(*board);
    };
    customDialog(std::move(args));
}

void unbindExcel(EditorBoardModel& model)
{
    // Both have to go together: a model left on the board would still name a data source that its
    // elements have dropped.
    EditAllRibbonExcel::unBindExcel(*model.allRibbonProvider);
    model.excelRibbonModel.reset();
}

void checkNeedUnbindExcel(EditorBoardModel& model, const QList<RibbonType>& deletedTypes)
{
    // Only text, barcodes and QR codes can be bound, so deleting other kinds never unbinds. With
    // two bound texts, deleting one keeps the data source and deleting the second releases it.
    const bool bindable = std::any_of(deletedTypes.cbegin(), deletedTypes.cend(), [](RibbonType t) {
        return t == RibbonType::text || t == RibbonType::barcode || t == RibbonType::qrcode;
    });
    EditAllRibbon& list = *model.allRibbonProvider;
    if (bindable && EditAllRibbonExcel::getExcelModel(list) && !EditAllRibbonExcel::anyOneBindExcel(list))
        unbindExcel(model);
}

} // namespace EditorBoardExcelImport

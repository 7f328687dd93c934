/*
 * Chains two dialogs through delayed callbacks: a chosen path opens the import dialog, a confirmed
 * import reaches the caller, and going back calls the same function again, so the loop can repeat.
 */
#include "pages/excel/widget/excel_import_flow.h"

#include "common/clock/timer.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "pages/excel/widget/excel_file_pick.h"

#include <QPointer>

namespace ExcelImportFlow {

void showImportExcelDialog(QObject* guard, std::function<void(const ExcelRibbonModel&)> onImported)
{
    QPointer<QObject> alive(guard);
    excelFilePickDialog([alive, onImported](const QString& path) {
        // The guard may have been destroyed while the chooser was open; the QPointer is null then
        // and the road ends here.
        if (!alive)
            return;
        runAfter(alive, kImportAfterChoiceMs, [alive, onImported, path] {
            excelDataImportWidgetDialog(
                [alive, onImported](const ExcelRibbonModel& source) {
                    runAfter(alive, kBindAfterImportMs, [onImported, source] {
                        if (onImported)
                            onImported(source);
                    });
                },
                path,
                [alive, onImported] {
                    runAfter(alive, kChooserAfterBackMs, [alive, onImported] { showImportExcelDialog(alive, onImported); });
                });
        });
    });
}

} // namespace ExcelImportFlow

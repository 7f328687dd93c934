/*
 * Drives the editor's spreadsheet import by clicking real widgets, for other tests to share.
 * `list` only records a file in the database; `importAndBind` then chains `openImport` and
 * `confirmImport`, each handing the next dialog back through a reference parameter. The app's
 * clock is moved on for timed steps, while `qWaitFor` gives real time to work that ends on its
 * own. Failed assertions return only from the function they stand in, so callers wrap these calls
 * in ASSERT_NO_FATAL_FAILURE or check HasFatalFailure.
 */
#include "app/journeys/spreadsheet_journey.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/excel/provider/excel_import_data_view_model.h"
#include "pages/excel/widget/editor_board_excel_import.h"
#include "pages/excel/widget/excel_bind_data_widget.h"
#include "pages/excel/widget/excel_bind_lists.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "pages/excel/widget/excel_file_pick.h"
#include "pages/excel/widget/excel_file_row.h"
#include "pages/excel/widget/excel_import_flow.h"
#include "support/clock_wait.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"

#include <QTest>

#include <gtest/gtest.h>

namespace SpreadsheetJourney {

namespace {

void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    JourneyApp::settle();
}

} // namespace

QString folder()
{
    return fileTool().excelDirPath();
}

void list(JourneyApp& app, const QString& name)
{
    // The name doubles as the record's id, and the file itself is neither opened nor checked here.
    CloudExcelItem item;
    item.originalName = name;
    item.isLocalFile = true;
    item.hiveId = name;
    item.timestamp = app.clock().nowMs();
    ASSERT_TRUE(hiveDB().excel().addExcelItem(item));
}

void openImport(JourneyApp& app, const QString& file, ExcelDataImportWidget*& import)
{
    import = nullptr;
    QWidget& window = app.window();
    auto* bar = shown<NewRibbonToolWidget>(window);
    ASSERT_NE(bar, nullptr);
    click(bar->button(NewRibbonToolWidget::excel));
    app.advance(100);
    auto* chooser = shown<ExcelFilePick>(window);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chooser->rows().isEmpty(); }, 10000));
    ExcelFileRow* row = nullptr;
    // Without a break, the last row wins when several carry the same name.
    for (ExcelFileRow* candidate : chooser->rows())
        if (candidate->item().originalName == file)
            row = candidate;
    ASSERT_NE(row, nullptr);
    // A double tap uses the file.
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    // Nothing settles or advances the clock between the two clicks, so they fall within one
    // double-tap window.
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    app.advance(200);  // the double-tap window
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown<ExcelFilePick>(window) == nullptr; }, 10000));
    app.advance(ExcelImportFlow::kImportAfterChoiceMs);
    auto* opened = shown<ExcelDataImportWidget>(window);
    ASSERT_NE(opened, nullptr);
    app.advance(ExcelImportDataViewModel::kReadDelayMs);
    // The file is read on a worker; until its rows are chosen the OK is grey and drops a tap
    // (the button itself stays enabled, so its look is what tells).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            JourneyApp::settle();
            return opened->okButton() && opened->okButton()->args().isEnable && opened->okButton()->isVisibleTo(&window);
        },
        10000));
    import = opened;
}

void confirmImport(JourneyApp& app, ExcelDataImportWidget& import, ExcelBindDataWidget*& bind)
{
    bind = nullptr;
    QWidget& window = app.window();
    click(import.okButton());
    // The condition stores the dialog it finds here, which spares a second search after the wait.
    ExcelBindDataWidget* found = nullptr;
    ASSERT_TRUE(advanceUntil(
        app.clock(), ExcelImportFlow::kBindAfterImportMs, [&] { return (found = shown<ExcelBindDataWidget>(window)) != nullptr; },
        10000));
    bind = found;
}

void importAndBind(JourneyApp& app, const QString& file, bool codeColumn)
{
    ExcelDataImportWidget* import = nullptr;
    ASSERT_NO_FATAL_FAILURE(openImport(app, file, import));
    ExcelBindDataWidget* bind = nullptr;
    ASSERT_NO_FATAL_FAILURE(confirmImport(app, *import, bind));
    // Both pointers can be dereferenced because a missing dialog is a fatal failure, which has
    // already returned.
    ExcelBindLists& lists = *bind->lists();
    lists.setMode(ContentMode::addNew);
    lists.toggleEntry(0);
    if (codeColumn) {
        // Entries are counted from 0, so 0 is column A and 1 is column B; the kind is set on the
        // entry just ticked.
        lists.toggleEntry(1);
        ASSERT_TRUE(lists.chooseKind(1, {-1, RibbonType::barcode, int(BarcodeEncodingType::code128), -1}));
    }
    app.advance(100);
    click(bind->okButton());
    app.advance(EditorBoardExcelImport::kRecordAfterImportMs + 100);
}

} // namespace SpreadsheetJourney

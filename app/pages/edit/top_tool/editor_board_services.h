#pragma once
// What an editor board's actions and tool bar need of the rest of the program: the workspace
// of open tabs, the print panel, the save-file question, and the neighbours' commands that the
// tool bar's buttons start. An unset entry leaves its button without effect.
#include "pages/edit/editor_board_tool_widget/board_excel_menu.h"
#include "pages/edit/label_export/save_file_dialog.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/models/ribbon_enum.h"
#include "pages/edit/provider/save/label_save_context.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class EditAllEditorBoardViewModel;
class EditAllRibbon;
class QWidget;

struct EditorBoardServices {
    EditAllEditorBoardViewModel* workspace = nullptr;
    // The print panel of a label snapshot: whether it stores a print-history copy first, and the
    // bound spreadsheet. The board shows it as a dialog.
    std::function<QWidget*(const TemplateModel& snapshot, bool saveHistory, const std::optional<ExcelRibbonModel>& excel)>
        printPanel;
    // None: the platform's dialog over the board's window.
    std::shared_ptr<SaveFileDialog> fileDialog;
    // None: the program's database and data folders.
    std::function<LabelSaveContext()> saveContext;

    // The tool bar's neighbours. New label: checks the open-tab limit, then asks for the new label.
    std::function<void()> newLabel;
    // The label settings dialog in its editing mode over `current`; it calls `apply` with the
    // confirmed label and then closes itself.
    std::function<void(const TemplateModel& current, std::function<void(const TemplateModel&)> apply)> labelSettings;
    // Mirrors the pictures of the tagged elements; `done` runs when the pictures are written.
    std::function<void(EditAllRibbon& list, const QList<int>& tags, std::function<void()> done)> mirrorRibbon;
    // After a delete: unbinds the spreadsheet when no element is bound to it any more.
    std::function<void(const QList<RibbonType>& deletedTypes)> checkNeedUnbindExcel;
    // The alignment guides switch of the label.
    std::function<bool()> guidesEnabled;
    std::function<void(bool)> openAlign;
    // The spreadsheet box: its data-row navigator (none: no box) and the flows of its menu.
    std::function<QWidget*()> rowNavigator;
    std::function<void(BoardExcelMenu::Entry)> excelMenu;
};

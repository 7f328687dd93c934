/*
 * Supplies the entries of the spreadsheet menu and runs the chosen one by calling the matching
 * dialog service of the tab.
 */
#include "pages/edit/editor_board_tool_widget/board_excel_menu.h"

#include "pages/edit/provider/editor_board_model.h"

namespace BoardExcelMenu {

QList<std::pair<Entry, QString>> entries()
{
    return {{Entry::editBindData, QStringLiteral("editBindData")},
            {Entry::changeDataSource, QStringLiteral("changeDataSource")},
            {Entry::unbind, QStringLiteral("unbind")}};
}

void choose(Entry entry, EditorBoardModel& board, const EditorBoardToolServices& services)
{
    switch (entry) {
    // Opens only when the label has a data source and the service is set. The false tells the
    // dialog that this is not a new import.
    case Entry::editBindData:
        // The dialog works on the element list as it is now, not as the label was last saved.
        if (const auto source = boardExcelModel(*board.allRibbonProvider); source && services.showEditExcelDialog)
            services.showEditExcelDialog(*source, false,
                                         board.templateViewModelProvider->getTemplateModel(board.allRibbonProvider->getRibbonData()));
        break;
    // Calling an empty std::function throws, so an unset service is tested first and the entry
    // then does nothing.
    case Entry::changeDataSource:
        if (services.showImportExcelDialog)
            services.showImportExcelDialog();
        break;
    case Entry::unbind:
        if (services.unbindExcelDialog)
            services.unbindExcelDialog();
        break;
    }
}

} // namespace BoardExcelMenu

#pragma once
// The spreadsheet menu of a label with a data source, as the add-element bar and the top tool
// bar offer it: edit the binding, change the data source, unbind.
#include "pages/edit/editor_board_tool_widget/editor_board_tool_services.h"

#include <QList>
#include <QString>

#include <utility>

class EditorBoardModel;

namespace BoardExcelMenu {

enum class Entry { editBindData, changeDataSource, unbind };

// The entries in menu order, each with the message key of its text.
QList<std::pair<Entry, QString>> entries();
// Runs the entry's flow of the tab. Editing needs the label's data source; without one it does
// nothing.
void choose(Entry entry, EditorBoardModel& board, const EditorBoardToolServices& services);

} // namespace BoardExcelMenu

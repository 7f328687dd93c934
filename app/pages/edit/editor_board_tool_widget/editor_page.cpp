/*
 * Creates the tab's editor board as its own child, lets it fill the page without margins, then
 * installs the tool bars on it; the page itself keeps only the board pointer.
 */
#include "pages/edit/editor_board_tool_widget/editor_page.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/editor_board_tool.h"

#include <QVBoxLayout>

EditorPage::EditorPage(std::shared_ptr<EditorBoardModel> model, const EditorBoardToolServices& services,
                       PropertyPanels panels, QWidget* parent)
    : QWidget(parent)
    , m_board(new EditorBoard(std::move(model), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_board);
    EditorBoardTool::install(*m_board, services, std::move(panels));
}

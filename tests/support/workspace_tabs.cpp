/*
 * Closes the front board until none is left, so each close must shrink boards() before the clock
 * moves.
 */
#include "support/workspace_tabs.h"

#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "support/fake_clock.h"

void closeEveryTab(EditAllEditorBoardViewModel& workspace, FakeClock& clock)
{
    while (!workspace.boards().isEmpty())
        workspace.closeEditoBoard(workspace.boards().front()->templateModel().localUUID);
    clock.advance(1000);
}

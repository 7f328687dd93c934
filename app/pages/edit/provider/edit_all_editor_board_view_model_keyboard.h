#pragma once
// The editor's keyboard commands on the open-label workspace: each acts on the board shown when
// the key is pressed, and every follow-up it starts stays with that board.
#include "pages/edit/provider/edit_all_editor_board_view_model.h"

#include <functional>
#include <optional>

namespace EditAllEditorBoardViewModelKeyboard {

inline constexpr double kZoomStep = 0.2;
inline constexpr double kArrowStep = 5.0;
inline constexpr qint64 kArrowRecordDelayMs = 100;
inline constexpr qint64 kPasteRefillDelayMs = 130;

// The zoom the current board takes: plus or minus 0.2, or times `scale` when given, then held
// at the zoom's maximum and then at its minimum (the minimum wins when they cross). Nothing
// when no board is shown.
std::optional<double> zoomTemplate(EditAllEditorBoardViewModel& workspace, bool zoomIn, std::optional<double> scale = std::nullopt);
// Moves the selected elements (locked ones too) and records one step 100 ms later.
void selectRibbonMoveLRTD(EditAllEditorBoardViewModel& workspace, double dx = 0, double dy = 0);
// Clears the selection and ends in-place editing.
void cancelSelectRibbon(EditAllEditorBoardViewModel& workspace);
void deleteSelectRibbon(EditAllEditorBoardViewModel& workspace);
// true undoes, false redoes; the selection is cleared when a step was taken.
void redoAndUndo(EditAllEditorBoardViewModel& workspace, bool undo);
void rotationSelectRibbon(EditAllEditorBoardViewModel& workspace);
// Toggles the styles on the selected text, date and serial elements: all get a style when one
// lacks it, else all lose it. Records one step.
void keyboardTextStyleRibbon(EditAllEditorBoardViewModel& workspace, bool bold = false, bool italic = false,
                             bool underline = false);
void keyboardSelectAllRibbon(EditAllEditorBoardViewModel& workspace);
void keyboardLockRibbon(EditAllEditorBoardViewModel& workspace);
// Pastes the clipboard 30 units off its sources; 130 ms later the clipboard holds the pasted
// copies (the selection of the board pasted into by then).
void keyboardPasteRibbon(EditAllEditorBoardViewModel& workspace);
// The selection's wrappers, or every element's when nothing is selected; cutting deletes the
// selection.
void keyboardCopyOrCutRibbon(EditAllEditorBoardViewModel& workspace, bool isCut = false);
// Ctrl+W: closes the shown tab, asking first when it has unsaved changes.
void closeTemplate(EditAllEditorBoardViewModel& workspace);
// The save command: `save` captures and saves the board; the capture flag is raised around
// the capture.
using BoardSave = std::function<void(std::function<void()> beforeCapture, std::function<void()> afterCapture)>;
void saveTemplate(const BoardSave& save);

} // namespace EditAllEditorBoardViewModelKeyboard

#pragma once
// The requests that keyboard shortcuts of the editor board ask for.
enum class KeyboardIntent {
    copy, paste, lock, selectAllRibbon, textBold, textItalic, textUnderline, ribbonRotation, undo, redo,
    deleteRibbon, cancelSelect, moveLeftRibbon, moveRightRibbon, moveTopRibbon, moveDownRibbon, save, close,
    print, zoomIn, zoomOut, cutRibbon, newTemplate,
    // Arrow combinations: consumed by the board, nothing else happens.
    leftDown, rightDown, leftUp, rightUp, upDown, leftDownUp, rightDownUp,
};

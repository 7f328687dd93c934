#pragma once
// What every element frame of one editor board shares: the label's element list and zoom, the
// label board it lies on, the editing commands' hooks, the toast and the guides' aligned tags.
#include "pages/edit/editor_board/element_command_hooks.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/editor_board_zoom.h"

#include <functional>
#include <memory>

class LabelBoard;

struct ElementFrameContext {
    std::shared_ptr<EditAllRibbon> list;
    std::shared_ptr<EditorBoardZoom> zoom;
    LabelBoard* board = nullptr;
    const ElementCommandHooks* hooks = nullptr;
    // A message key shown briefly at the top of the window.
    std::function<void(const QString& key)> toast;
    // Whether a snapping guide names the element of this tag.
    std::function<bool(int tag)> isAligned;
    // The pointer rests over this board point (it may come over another element).
    std::function<void(const QPointF& boardPoint)> hoverAt;
    // The side of a handle's square on screen (the frame's margin is half of it on each side).
    double pointSize = 30;
};

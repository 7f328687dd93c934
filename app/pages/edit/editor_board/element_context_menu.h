#pragma once
// The context menu of a selected element: lock, copy, the three turns, delete and the four layer
// moves, each acting on the tags selected when the menu was made. The same for every kind and
// every state; each command records its own undo step.
#include "pages/edit/editor_board/element_frame_context.h"

#include <QList>

#include <memory>

class QMenu;
class QWidget;

namespace ElementContextMenu {

// A menu that deletes itself when closed.
QMenu* make(const std::shared_ptr<ElementFrameContext>& context, const QList<int>& tags, QWidget* parent);

} // namespace ElementContextMenu

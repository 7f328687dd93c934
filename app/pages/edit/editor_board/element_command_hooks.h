#pragma once
// Where the editing commands join the pointer gestures on the element frames: the alignment
// guides snap each drag step and are cleared when the drag ends, and the layer moves of the
// context menu. Unset members leave a drag unsnapped and a layer entry without effect.
#include <QList>
#include <QPointF>

#include <functional>

struct ElementCommandHooks {
    // The step the selection makes for a pointer step of `delta` (board units); unset: `delta`.
    std::function<QPointF(const QPointF& delta)> moveFilter;
    // Runs once at the end of every drag of the selection, before its undo step is recorded.
    std::function<void()> dragEnded;
    // The context menu's layer entries, given the tags selected when the menu opened.
    std::function<void(const QList<int>& tags)> moveLayerTop;
    std::function<void(const QList<int>& tags)> moveLayerBottom;
    std::function<void(const QList<int>& tags)> moveLayerUp;
    std::function<void(const QList<int>& tags)> moveLayerDown;
};

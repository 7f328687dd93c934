#pragma once
// Tracks the held keys and tells which key set a key press completes (also on key repeat).
#include "keyboard/key_set.h"

#include <QKeyEvent>

#include <optional>

class ShortcutMatcher {
public:
    // The intent of the key set that is now held exactly and contains the pressed key.
    std::optional<KeyboardIntent> press(const QKeyEvent& event);
    void release(const QKeyEvent& event);
    // Focus left the board: releases may never arrive.
    void clear() { m_held.clear(); }

private:
    QSet<int> heldWith(Qt::KeyboardModifiers modifiers) const;
    QSet<int> m_held;  // non-modifier keys
};

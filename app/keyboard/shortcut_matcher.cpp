/*
 * Decides on each key press whether the keys now held equal a shortcut's set. Ordinary keys stay
 * in m_held from press to release, modifiers are read from each event, and the union of the two is
 * compared with the bindings.
 */
#include "keyboard/shortcut_matcher.h"

namespace {

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

} // namespace

QSet<int> ShortcutMatcher::heldWith(Qt::KeyboardModifiers modifiers) const
{
    // Modifiers come from the event's state, so a Control pressed before the board had focus counts.
    QSet<int> held = m_held;
    if (modifiers & Qt::ControlModifier)
        held.insert(Qt::Key_Control);
    if (modifiers & Qt::ShiftModifier)
        held.insert(Qt::Key_Shift);
    if (modifiers & Qt::AltModifier)
        held.insert(Qt::Key_Alt);
    if (modifiers & Qt::MetaModifier)
        held.insert(Qt::Key_Meta);
    return held;
}

std::optional<KeyboardIntent> ShortcutMatcher::press(const QKeyEvent& event)
{
    const int key = event.key();
    // A modifier pressed last completes nothing: with C already down, pressing Control gives no
    // intent.
    if (isModifierKey(key))
        return std::nullopt;
    m_held.insert(key);
    const QSet<int> held = heldWith(event.modifiers());
    for (const ShortcutBinding& binding : shortcutBindings()) {
        // Control+C gives {Control, C} and matches copyKeySet; with X still down the set has three
        // keys and matches nothing.
        if (binding.keySet->keys == held && binding.keySet->keys.contains(key))
            return binding.intent;
    }
    return std::nullopt;
}

void ShortcutMatcher::release(const QKeyEvent& event)
{
    if (!event.isAutoRepeat())
        m_held.remove(event.key());
}

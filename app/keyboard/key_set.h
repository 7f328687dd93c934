/*
 * Holds the data of the shortcut table: a key set is a plain set of Qt key codes, and a binding
 * ties one by pointer to a KeyboardIntent. ShortcutMatcher::press goes through shortcutBindings()
 * and compares the sets with the keys held at that moment. Equality is exact, so an extra key held
 * down stops a match.
 */
#pragma once
// Shortcut key sets: one to three keys that must be held exactly, in any order. Control
// stands for either Control key.
#include "keyboard/keyboard_intent.h"

#include <QList>
#include <QSet>

struct KeySet {
    // Control is listed as Qt::Key_Control, the value ShortcutMatcher::heldWith inserts for the
    // Control modifier. A set that needs Shift, Alt or Meta must list that key as well.
    QSet<int> keys;  // Qt::Key values
    bool operator==(const KeySet&) const = default;
};

struct ShortcutBinding {
    // Not owned: it must point to a key set that outlives the list, as the constants below do.
    const KeySet* keySet;
    KeyboardIntent intent;
};

inline const KeySet copyKeySet{{Qt::Key_Control, Qt::Key_C}};
inline const KeySet pasteKeySet{{Qt::Key_Control, Qt::Key_V}};
inline const KeySet lockKeySet{{Qt::Key_Control, Qt::Key_L}};
inline const KeySet selectAllRibbonKeySet{{Qt::Key_Control, Qt::Key_A}};
inline const KeySet textBlodKeySet{{Qt::Key_Control, Qt::Key_B}};
inline const KeySet textItalicKeySet{{Qt::Key_Control, Qt::Key_I}};
inline const KeySet textUnderlineKeySet{{Qt::Key_Control, Qt::Key_U}};
inline const KeySet ribbonRotationKeySet{{Qt::Key_Control, Qt::Key_T}};
inline const KeySet undoKeySet{{Qt::Key_Control, Qt::Key_Z}};
inline const KeySet redoKeySet{{Qt::Key_Control, Qt::Key_Y}};
inline const KeySet deleteRibbonKeySet{{Qt::Key_Control, Qt::Key_Backspace}};
inline const KeySet deleteRibbon2KeySet{{Qt::Key_Control, Qt::Key_Delete}};
inline const KeySet cancelSelectRibbonKeySet{{Qt::Key_Escape}};
inline const KeySet moveLeftRibbonKeySet{{Qt::Key_Left}};
inline const KeySet moveRightRibbonKeySet{{Qt::Key_Right}};
inline const KeySet moveTopRibbonKeySet{{Qt::Key_Up}};
inline const KeySet moveDownRibbonKeySet{{Qt::Key_Down}};
inline const KeySet saveKeySet{{Qt::Key_Control, Qt::Key_S}};
inline const KeySet closeKeySet{{Qt::Key_Control, Qt::Key_W}};
inline const KeySet printKeySet{{Qt::Key_Control, Qt::Key_P}};
// With Shift also held, heldWith adds Qt::Key_Shift and this set no longer matches.
inline const KeySet zoomInKeySet{{Qt::Key_Control, Qt::Key_Equal}};
inline const KeySet zoomOutKeySet{{Qt::Key_Control, Qt::Key_Minus}};
inline const KeySet cutRibbonKeySet{{Qt::Key_Control, Qt::Key_X}};
inline const KeySet newTemplateKeySet{{Qt::Key_Control, Qt::Key_N}};
// Arrows held together form sets of their own: with Left still down, pressing Down gives leftDown
// and not moveDownRibbon.
inline const KeySet leftDownRibbonKeySet{{Qt::Key_Left, Qt::Key_Down}};
inline const KeySet rightDownRibbonKeySet{{Qt::Key_Right, Qt::Key_Down}};
inline const KeySet leftUpRibbonKeySet{{Qt::Key_Left, Qt::Key_Up}};
inline const KeySet rightUpRibbonKeySet{{Qt::Key_Right, Qt::Key_Up}};
inline const KeySet upDownRibbonKeySet{{Qt::Key_Up, Qt::Key_Down}};
inline const KeySet leftDownUpRibbonKeySet{{Qt::Key_Left, Qt::Key_Down, Qt::Key_Up}};
inline const KeySet rightDownUpRibbonKeySet{{Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}};

// The 31 bindings in the order the detector registers them.
const QList<ShortcutBinding>& shortcutBindings();

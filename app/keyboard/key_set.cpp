/*
 * Pairs each key set with the editor request it stands for, in one list that
 * ShortcutMatcher::press scans from the front until a set equals the held keys.
 */
#include "keyboard/key_set.h"

const QList<ShortcutBinding>& shortcutBindings()
{
    using I = KeyboardIntent;
    // Built on the first call and shared afterwards. The entries hold the addresses of the inline
    // key sets. No two sets are equal, so at most one can match and the order doesn't affect the
    // result. Two sets may share an intent: Control+Backspace and Control+Delete both give
    // deleteRibbon.
    static const QList<ShortcutBinding> bindings{
        {&copyKeySet, I::copy},
        {&pasteKeySet, I::paste},
        {&lockKeySet, I::lock},
        {&selectAllRibbonKeySet, I::selectAllRibbon},
        {&textBlodKeySet, I::textBold},
        {&textItalicKeySet, I::textItalic},
        {&textUnderlineKeySet, I::textUnderline},
        {&ribbonRotationKeySet, I::ribbonRotation},
        {&undoKeySet, I::undo},
        {&redoKeySet, I::redo},
        {&deleteRibbonKeySet, I::deleteRibbon},
        {&deleteRibbon2KeySet, I::deleteRibbon},
        {&cancelSelectRibbonKeySet, I::cancelSelect},
        {&moveLeftRibbonKeySet, I::moveLeftRibbon},
        {&moveRightRibbonKeySet, I::moveRightRibbon},
        {&moveTopRibbonKeySet, I::moveTopRibbon},
        {&moveDownRibbonKeySet, I::moveDownRibbon},
        {&saveKeySet, I::save},
        {&closeKeySet, I::close},
        {&printKeySet, I::print},
        {&zoomInKeySet, I::zoomIn},
        {&zoomOutKeySet, I::zoomOut},
        {&cutRibbonKeySet, I::cutRibbon},
        {&newTemplateKeySet, I::newTemplate},
        {&leftDownRibbonKeySet, I::leftDown},
        {&rightDownRibbonKeySet, I::rightDown},
        {&leftUpRibbonKeySet, I::leftUp},
        {&rightUpRibbonKeySet, I::rightUp},
        {&upDownRibbonKeySet, I::upDown},
        {&leftDownUpRibbonKeySet, I::leftDownUp},
        {&rightDownUpRibbonKeySet, I::rightDownUp},
    };
    return bindings;
}

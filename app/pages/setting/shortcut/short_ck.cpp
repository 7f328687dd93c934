/*
 * Holds the data behind the shortcut table. getRowData() names the rows, and the title key of a
 * row leads shortcutKeyCaps() to the key set whose caps stand in when the picture is missing. The
 * same title keys are therefore written in both functions and must match letter for letter. The
 * caps follow a change in the key sets by themselves, the picture files do not.
 */
#include "pages/setting/shortcut/short_ck.h"

#include "keyboard/key_set.h"

#include <QKeySequence>

#include <map>

namespace {

ShortCK row(const char* key, const char* picture, double factor)
{
    return {QString::fromLatin1(key), QStringLiteral("assets/images/ShortCutKey_%1@2x.png").arg(QLatin1String(picture)), factor};
}

// A key set as the caps a user presses: the control key first.
QStringList capsOf(const KeySet& set)
{
    QStringList caps;
    if (set.keys.contains(Qt::Key_Control))
        caps.append(QStringLiteral("Ctrl"));
    // Sorted by key code, for an order that does not depend on how the set keeps its keys. Letters
    // have lower codes than Shift, so a set of Ctrl, Shift and S gives Ctrl, S, Shift.
    QList<int> others(set.keys.begin(), set.keys.end());
    std::sort(others.begin(), others.end());
    for (int key : others) {
        if (key == Qt::Key_Control)
            continue;
        // The equals key is shown as the plus sign it shares a key with on common keyboards; other
        // keys get the platform's own name.
        caps.append(key == Qt::Key_Equal ? QStringLiteral("+") : QKeySequence(key).toString(QKeySequence::NativeText));
    }
    return caps;
}

} // namespace

QList<ShortCK> getRowData()
{
    return {
        row("ShortCutKeyNew", "new", 2),
        row("ShortCutKeySave", "save", 2),
        row("ShortCutKeyClose", "close", 2),
        row("ShortCutKeyCope", "cope", 2),
        row("ShortCutKeyPaste", "paste", 2),
        row("ShortCutKeyCut", "cut", 2),
        row("ShortCutKeyPrint", "print", 2),
        row("ShortCutKeyZoomin", "zoomin", 2),
        row("ShortCutKeyZoomout", "zoomout", 2),
        row("ShortCutKeyLock", "lock", 2),
        row("ShortCutKeyAllRibbon", "all", 2),
        row("ShortCutKeyBold", "bold", 2),
        row("ShortCutKeyItalic", "italic", 2),
        row("ShortCutKeyUnderline", "underline", 2),
        row("ShortCutKeyRotationRibbon", "rotation", 2),
        row("ShortCutKeyBack", "back", 2),
        row("ShortCutKeyForward", "forward", 2),
        row("ShortCutKeyDeleteRibbon", "delete", 3),
        row("ShortCutKeyEscRibbon", "esc", 1),
        row("ShortCutKeyMultipleSelectionRibbon", "multiple_selection", 1),
        row("ShortCutKeyUp", "up", 1),
        row("ShortCutKeyDown", "down", 1),
        row("ShortCutKeyLeft", "left", 1),
        row("ShortCutKeyRight", "right", 1),
    };
}

QSize shortcutPictureSize(double widthFactor)
{
    // Comparing doubles for equality works here because 1, 2 and 2.5 have exact binary forms. The
    // factor 3 of the delete row matches none of them and gets 240.
    if (widthFactor == 1)
        return {60, 35};
    if (widthFactor == 2)
        return {120, 35};
    if (widthFactor == 2.5)
        return {148, 35};
    return {240, 35};
}

QStringList shortcutKeyCaps(const QString& titleKey)
{
    // Built once, at the first call, and holds pointers to the key sets, which must therefore
    // outlive it. The delete and multiple selection rows are absent because they are answered
    // separately below.
    static const std::map<QString, const KeySet*> sets{
        {QStringLiteral("ShortCutKeyNew"), &newTemplateKeySet},
        {QStringLiteral("ShortCutKeySave"), &saveKeySet},
        {QStringLiteral("ShortCutKeyClose"), &closeKeySet},
        {QStringLiteral("ShortCutKeyCope"), &copyKeySet},
        {QStringLiteral("ShortCutKeyPaste"), &pasteKeySet},
        {QStringLiteral("ShortCutKeyCut"), &cutRibbonKeySet},
        {QStringLiteral("ShortCutKeyPrint"), &printKeySet},
        {QStringLiteral("ShortCutKeyZoomin"), &zoomInKeySet},
        {QStringLiteral("ShortCutKeyZoomout"), &zoomOutKeySet},
        {QStringLiteral("ShortCutKeyLock"), &lockKeySet},
        {QStringLiteral("ShortCutKeyAllRibbon"), &selectAllRibbonKeySet},
        {QStringLiteral("ShortCutKeyBold"), &textBlodKeySet},
        {QStringLiteral("ShortCutKeyItalic"), &textItalicKeySet},
        {QStringLiteral("ShortCutKeyUnderline"), &textUnderlineKeySet},
        {QStringLiteral("ShortCutKeyRotationRibbon"), &ribbonRotationKeySet},
        {QStringLiteral("ShortCutKeyBack"), &undoKeySet},
        {QStringLiteral("ShortCutKeyForward"), &redoKeySet},
        {QStringLiteral("ShortCutKeyEscRibbon"), &cancelSelectRibbonKeySet},
        {QStringLiteral("ShortCutKeyUp"), &moveTopRibbonKeySet},
        {QStringLiteral("ShortCutKeyDown"), &moveDownRibbonKeySet},
        {QStringLiteral("ShortCutKeyLeft"), &moveLeftRibbonKeySet},
        {QStringLiteral("ShortCutKeyRight"), &moveRightRibbonKeySet},
    };
    // Two key sets serve this command, shown with a "/" between them. The first cap of the second
    // set is dropped whatever it is: sets giving Ctrl, A and Ctrl, B would read Ctrl, A, /, B.
    if (titleKey == QStringLiteral("ShortCutKeyDeleteRibbon"))
        return capsOf(deleteRibbonKeySet) + QStringList{QStringLiteral("/")} + capsOf(deleteRibbon2KeySet).mid(1);
    // Several elements are picked by clicking them with the control key held.
    if (titleKey == QStringLiteral("ShortCutKeyMultipleSelectionRibbon"))
        return {QStringLiteral("Ctrl")};
    const auto found = sets.find(titleKey);
    // An unknown title key gives no caps, which leaves the row's picture blank when its image is
    // missing too.
    return found == sets.end() ? QStringList() : capsOf(*found->second);
}

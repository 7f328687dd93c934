/*
 * Creates the two process-wide keyboard holders and publishes the board's focus changes as new
 * FocusNode objects.
 */
#include "keyboard/keyboard_focus.h"

namespace {

std::shared_ptr<const FocusNode> newNode(bool focusRequested)
{
    // A fresh object each time, so even a repeated request yields a pointer different from the
    // current node's.
    return std::make_shared<const FocusNode>(FocusNode{QStringLiteral("ribbonKeyboard"), focusRequested});
}

} // namespace

std::shared_ptr<const FocusNode> KeyboardInEditorBoardFocus::build()
{
    return newNode(true);
}

void KeyboardInEditorBoardFocus::requestFocus()
{
    // Set before setState, so that whatever reacts to the new node already reads the matching
    // boardHasKeyboard().
    m_boardHasKeyboard = true;
    setState(newNode(true));
}

void KeyboardInEditorBoardFocus::unfocus()
{
    m_boardHasKeyboard = false;
    setState(newNode(false));
}

state::Single<KeyboardInEditorBoardFocus>& keyboardInEditorBoardFocusProvider()
{
    static state::Single<KeyboardInEditorBoardFocus> provider(
        [] { return std::make_shared<KeyboardInEditorBoardFocus>(); }, state::Lifetime::AutoDispose);
    return provider;
}

state::Single<KeyboardOnControl>& keyboardOnControlProvider()
{
    static state::Single<KeyboardOnControl> provider([] { return std::make_shared<KeyboardOnControl>(); },
                                                     state::Lifetime::KeepAlive);
    return provider;
}

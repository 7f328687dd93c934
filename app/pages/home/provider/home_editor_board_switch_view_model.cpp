/*
 * Moves the keyboard focus and publishes which side is in front. The focus call comes before
 * setState, so it has been made by the time the new value is published.
 */
#include "pages/home/provider/home_editor_board_switch_view_model.h"

#include "keyboard/keyboard_focus.h"

void HomeEditorBoardSwitchViewModel::showHome(bool home)
{
    const std::shared_ptr<KeyboardInEditorBoardFocus> focus = keyboardInEditorBoardFocusProvider().read();
    if (home)
        focus->unfocus();
    else
        focus->requestFocus();
    setState(home);
}

state::Single<HomeEditorBoardSwitchViewModel>& homeEditorBoardSwitchViewModelProvider()
{
    static state::Single<HomeEditorBoardSwitchViewModel> provider(
        [] { return std::make_shared<HomeEditorBoardSwitchViewModel>(); }, state::Lifetime::KeepAlive);
    return provider;
}

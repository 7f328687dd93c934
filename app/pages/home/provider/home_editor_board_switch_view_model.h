#pragma once
// Whether the home page (true) or the current label's board (false) is in front; switching
// moves the editor's keyboard focus with it.
#include "shared/state/family.h"
#include "shared/state/holder.h"

class HomeEditorBoardSwitchViewModel : public state::Holder<bool> {
public:
    // Showing the home page takes the keyboard from the board so its shortcuts stop acting;
    // showing the editor hands it back. A repeated value moves the focus again.
    void showHome(bool home);

protected:
    bool build() override { return true; }
};

// Lives for the whole run.
state::Single<HomeEditorBoardSwitchViewModel>& homeEditorBoardSwitchViewModelProvider();

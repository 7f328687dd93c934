#pragma once
// Whether the editor board owns the keyboard (and its focus node), and whether Ctrl is held
// over the board.
#include "shared/state/family.h"
#include "shared/state/holder.h"

#include <QString>

#include <memory>

// The board's focus target; a new one replaces it on every focus change.
struct FocusNode {
    QString debugLabel;
    bool focusRequested = false;
};

class KeyboardInEditorBoardFocus : public state::Holder<std::shared_ptr<const FocusNode>> {
public:
    bool boardHasKeyboard() const { return m_boardHasKeyboard; }
    void requestFocus();
    void unfocus();

protected:
    std::shared_ptr<const FocusNode> build() override;

private:
    bool m_boardHasKeyboard = true;
};

class KeyboardOnControl : public state::Holder<bool> {
public:
    void set(bool held) { setState(held); }

protected:
    bool build() override { return false; }
};

// Released when nobody watches it.
state::Single<KeyboardInEditorBoardFocus>& keyboardInEditorBoardFocusProvider();
// Lives for the whole run.
state::Single<KeyboardOnControl>& keyboardOnControlProvider();

#pragma once
// The editing commands of one editor board: the shortcut keys, Ctrl and Ctrl+wheel around its
// canvas (acting only while the board has the keyboard and is the shown tab), the snapping and
// guides of drags, and the layer moves of the context menu.
#include "keyboard/keyboard_listener.h"
#include "pages/edit/provider/align/edit_align_line_view_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model_keyboard.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class EditorBoard;

class EditorBoardCommands {
public:
    // Wraps the board's canvas in the key listener; add listener() to the layout in its place.
    explicit EditorBoardCommands(EditorBoard& board);

    KeyboardListener* listener() const { return m_listener; }
    const std::shared_ptr<EditAlignLineViewModel>& guides() const { return m_guides; }

    // Services of the saving, printing and new-label code until they exist; unset, the keys
    // do nothing.
    EditAllEditorBoardViewModelKeyboard::BoardSave saveTemplate;
    std::function<void()> printTemplate;
    std::function<void()> showAddNewLabel;

private:
    KeyboardCallbacks callbacks();
    // The board owns the keyboard and is the shown tab.
    bool active() const;
    bool isCurrent() const;
    void zoom(bool zoomIn);
    void showGuides(const AlignLineList& lines);
    void followFocus(QWidget* old, QWidget* now);

    EditorBoard& m_board;
    KeyboardListener* m_listener = nullptr;
    std::shared_ptr<EditAlignLineViewModel> m_guides;
    state::Subscription m_guideWatch;
    state::Subscription m_focusWatch;
    // The text box of this board that last had the keyboard; cleared when the board took it.
    QPointer<QWidget> m_lastTextBox;
    // Ends the focus watch with these commands, before the board's widgets go.
    QObject m_focusGuard;
};

#include "keyboard/keyboard_owner.h"

#include "common/clock/timer.h"
#include "keyboard/keyboard_focus.h"

#include <QApplication>

#include <algorithm>

namespace {

QPointer<KeyboardOwner> g_owner;

bool shownInside(const QWidget* widget, const QWidget* root)
{
    return widget && root && widget->isVisible() && (widget == root || root->isAncestorOf(widget));
}

} // namespace

KeyboardOwner* keyboardOwner()
{
    // One for the run, made on first use, so that every board and layer meets the same one.
    if (!g_owner && qApp)
        g_owner = new KeyboardOwner(qApp);
    return g_owner;
}

KeyboardOwner::KeyboardOwner(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && !now)
            focusFell();
    });
}

void KeyboardOwner::addBoard(QObject* guard, Board board)
{
    std::erase_if(m_boards, [](const Entry& e) { return !e.guard; });
    m_boards.push_back({guard, std::move(board)});
}

const KeyboardOwner::Entry* KeyboardOwner::frontBoard() const
{
    for (const Entry& e : m_boards)
        if (e.guard && e.board.keys && e.board.inFront && e.board.inFront())
            return &e;
    // A board on screen that no workspace calls current (one shown on its own) is in front too.
    for (const Entry& e : m_boards)
        if (e.guard && e.board.keys && e.board.keys->isVisible())
            return &e;
    return nullptr;
}

QWidget* KeyboardOwner::target() const
{
    if (QWidget* top = m_topLayer ? m_topLayer() : nullptr)
        return top;
    if (const Entry* front = frontBoard()) {
        QWidget* box = front->board.handedTo ? front->board.handedTo() : nullptr;
        return box && box->isVisible() && box->isEnabled() ? box : front->board.keys.data();
    }
    return m_home;
}

void KeyboardOwner::settle(QWidget* before)
{
    QWidget* to = target();
    if (!to)
        return;
    const Entry* front = frontBoard();
    const bool toBoard = front && to == front->board.keys;
    if (!toBoard && shownInside(before, to))
        to = before;
    // The board's shortcuts act only while the board is said to have the keyboard.
    if (toBoard)
        keyboardInEditorBoardFocusProvider().read()->requestFocus();
    if (QApplication::focusWidget() != to && !(toBoard && to->isAncestorOf(QApplication::focusWidget())))
        to->setFocus(Qt::OtherFocusReason);
}

void KeyboardOwner::focusFell()
{
    // A window that is no longer active gets its focus back from the platform when it returns.
    if (!QApplication::activeWindow() || m_settlePending)
        return;
    // An entry ended with Enter, a control hidden or removed under the keyboard: once the change
    // is over, the keys go where they belong.
    m_settlePending = true;
    runAfter(this, 0, [this] {
        m_settlePending = false;
        if (!QApplication::focusWidget() && QApplication::activeWindow())
            settle();
    });
}

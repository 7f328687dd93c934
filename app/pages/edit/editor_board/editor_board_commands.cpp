#include "pages/edit/editor_board/editor_board_commands.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "keyboard/keyboard_owner.h"
#include "widget/input/text_entry.h"
#include "widget/overlay/overlay_service.h"

#include <QApplication>

namespace Keys = EditAllEditorBoardViewModelKeyboard;

EditorBoardCommands::EditorBoardCommands(EditorBoard& board)
    : m_board(board)
{
    auto focus = keyboardInEditorBoardFocusProvider().read();
    m_listener = keyboardListener(board.canvas(), focus->state(), callbacks(), &board);
    // A focus request (the editor shown again, in-place editing ended) brings the keys back.
    // A dialog keeps the keyboard while it is open; it hands it back when it closes.
    m_focusWatch = focus->watch([this](const std::shared_ptr<const FocusNode>& node) {
        const OverlayService* overlay = overlayService();
        if (node && node->focusRequested && active() && m_listener->isVisible() && !(overlay && overlay->blocksInput()))
            m_listener->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(qApp, &QApplication::focusChanged, &m_focusGuard,
                     [this](QWidget* old, QWidget* now) { followFocus(old, now); });
    // The board holds the keys while it is shown (the front tab's, with the editor in front), or
    // hands them to the text box of its own that had them last.
    if (KeyboardOwner* owner = keyboardOwner()) {
        owner->addBoard(&m_focusGuard,
                        {m_listener, [this] { return m_listener->isVisible() && isCurrent(); },
                         [this]() -> QWidget* { return m_lastTextBox; }});
    }

    const auto list = board.model()->allRibbonProvider;
    m_guides = editAlignLineViewModelProvider().read(board.model()->templateModel().localUUID);
    m_guideWatch = m_guides->watch([this](const AlignLineList& lines) { showGuides(lines); });
    std::weak_ptr<EditAlignLineViewModel> guides = m_guides;
    list->checkAlign = [guides](const EditRibbonViews& all, const EditRibbonViews& dragged, const QRectF& label,
                                const QPointF& delta) {
        if (auto holder = guides.lock())
            holder->checkAlign(all, dragged, label, delta);
    };
    ElementCommandHooks& hooks = board.commandHooks;
    hooks.dragEnded = [guides] {
        if (auto holder = guides.lock())
            holder->clean();
    };
    std::weak_ptr<EditAllRibbon> weakList = list;
    auto layer = [weakList](void (EditAllRibbon::*move)(const QList<int>&)) {
        return [weakList, move](const QList<int>& tags) {
            if (auto target = weakList.lock())
                (target.get()->*move)(tags);
        };
    };
    hooks.moveLayerTop = layer(&EditAllRibbon::moveLayerTop);
    hooks.moveLayerBottom = layer(&EditAllRibbon::moveLayerBottom);
    hooks.moveLayerUp = layer(&EditAllRibbon::moveLayerUp);
    hooks.moveLayerDown = layer(&EditAllRibbon::moveLayerDown);
}

void EditorBoardCommands::followFocus(QWidget* old, QWidget* now)
{
    // A text box that gives up the keyboard to nothing (an entry ended with Enter) hands it back
    // to the board; a window going inactive keeps it for its return.
    if (!now && old && old == m_lastTextBox && QApplication::activeWindow())
        m_lastTextBox.clear();
    if (!now || !m_board.isAncestorOf(now))
        return;
    // The board took the keyboard (a click on it, the owner's choice): it has it.
    if (now == m_listener && !keyboardInEditorBoardFocusProvider().read()->boardHasKeyboard()) {
        m_lastTextBox.clear();
        keyboardInEditorBoardFocusProvider().read()->requestFocus();
        return;
    }
    if (isTextEntry(now)) {
        m_lastTextBox = now;
        return;
    }
    m_lastTextBox.clear();
    // Only text boxes keep the keyboard from the board: a click on a panel's list, button,
    // slider or empty space (a scroll area takes the focus on any click) leaves it with the board,
    // so that its shortcuts act on the next key.
    if (now != m_listener && !m_listener->isAncestorOf(now))
        m_listener->setFocus(Qt::OtherFocusReason);
}

bool EditorBoardCommands::isCurrent() const
{
    return editAllEditorBoardViewModelProvider().read()->currentEditorBoard() == m_board.model();
}

bool EditorBoardCommands::active() const
{
    if (!isCurrent())
        return false;
    if (keyboardInEditorBoardFocusProvider().read()->boardHasKeyboard())
        return true;
    // An edit in place says the board is without the keyboard, for the box it is typed into. A
    // double click on a shape starts one with no box: the keyboard stays on the board, whose keys
    // then act.
    if (!m_listener->hasFocus())
        return false;
    for (const auto& view : m_board.model()->allRibbonProvider->getLastState())
        if (view->isBuilt && view->doubleTapRibbonViewModelProvider->state())
            return true;
    return false;
}

void EditorBoardCommands::zoom(bool zoomIn)
{
    if (const auto next = Keys::zoomTemplate(*editAllEditorBoardViewModelProvider().read(), zoomIn))
        EditorBoardEX::zoomTemplate(m_board.holders(), *next);
}

KeyboardCallbacks EditorBoardCommands::callbacks()
{
    using I = KeyboardIntent;
    KeyboardCallbacks c;
    auto on = [this](std::function<void(EditAllEditorBoardViewModel&)> command) {
        return [this, command = std::move(command)] {
            if (active())
                command(*editAllEditorBoardViewModelProvider().read());
        };
    };
    c.requests[I::copy] = on([](auto& w) { Keys::keyboardCopyOrCutRibbon(w); });
    c.requests[I::cutRibbon] = on([](auto& w) { Keys::keyboardCopyOrCutRibbon(w, true); });
    c.requests[I::paste] = on([](auto& w) { Keys::keyboardPasteRibbon(w); });
    c.requests[I::lock] = on([](auto& w) { Keys::keyboardLockRibbon(w); });
    c.requests[I::selectAllRibbon] = on([](auto& w) { Keys::keyboardSelectAllRibbon(w); });
    c.requests[I::textBold] = on([](auto& w) { Keys::keyboardTextStyleRibbon(w, true, false, false); });
    c.requests[I::textItalic] = on([](auto& w) { Keys::keyboardTextStyleRibbon(w, false, true, false); });
    c.requests[I::textUnderline] = on([](auto& w) { Keys::keyboardTextStyleRibbon(w, false, false, true); });
    c.requests[I::ribbonRotation] = on([](auto& w) { Keys::rotationSelectRibbon(w); });
    c.requests[I::undo] = on([](auto& w) { Keys::redoAndUndo(w, true); });
    c.requests[I::redo] = on([](auto& w) { Keys::redoAndUndo(w, false); });
    c.requests[I::deleteRibbon] = on([](auto& w) { Keys::deleteSelectRibbon(w); });
    c.requests[I::cancelSelect] = on([](auto& w) { Keys::cancelSelectRibbon(w); });
    c.requests[I::moveLeftRibbon] = on([](auto& w) { Keys::selectRibbonMoveLRTD(w, -Keys::kArrowStep, 0); });
    c.requests[I::moveRightRibbon] = on([](auto& w) { Keys::selectRibbonMoveLRTD(w, Keys::kArrowStep, 0); });
    c.requests[I::moveTopRibbon] = on([](auto& w) { Keys::selectRibbonMoveLRTD(w, 0, -Keys::kArrowStep); });
    c.requests[I::moveDownRibbon] = on([](auto& w) { Keys::selectRibbonMoveLRTD(w, 0, Keys::kArrowStep); });
    c.requests[I::close] = on([](auto& w) { Keys::closeTemplate(w); });
    c.requests[I::save] = on([this](auto&) { Keys::saveTemplate(saveTemplate); });
    c.requests[I::print] = on([this](auto&) {
        if (printTemplate)
            printTemplate();
    });
    c.requests[I::newTemplate] = on([this](auto&) {
        if (showAddNewLabel)
            showAddNewLabel();
    });
    c.requests[I::zoomIn] = on([this](auto&) { zoom(true); });
    c.requests[I::zoomOut] = on([this](auto&) { zoom(false); });
    // The arrow combinations have no request: the listener takes them and nothing moves.
    c.onControl = [](bool held) { keyboardOnControlProvider().read()->set(held); };
    c.onControlWheel = [this](bool zoomIn) {
        if (active())
            zoom(zoomIn);
    };
    // Alt+wheel is the canvas's own.
    c.onShown = [] {
        if (KeyboardOwner* owner = keyboardOwner())
            owner->settle();
    };
    return c;
}

void EditorBoardCommands::showGuides(const AlignLineList& lines)
{
    QList<GuideSegments> segments;
    QList<int> aligned;
    bool labelSnapped = false;
    for (const auto& line : lines.lines) {
        if (line->tag == m_guides->labelTag)
            labelSnapped = true;
        GuideSegments guide;
        if (line->verticalStart && line->verticalEnd)
            guide.vertical = QLineF(*line->verticalStart, *line->verticalEnd);
        if (line->horizontalStart && line->horizontalEnd)
            guide.horizontal = QLineF(*line->horizontalStart, *line->horizontalEnd);
        if (!guide.vertical && !guide.horizontal)
            continue;
        segments.append(guide);
        if (line->tag != m_guides->labelTag)
            aligned.append(int(line->tag));
    }
    m_board.showGuides(std::move(segments), std::move(aligned), labelSnapped);
}

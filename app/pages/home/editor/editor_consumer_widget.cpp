#include "pages/home/editor/editor_consumer_widget.h"

#include "common/clock/timer.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/home/editor/editor_tab.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "widget/overlay/overlay_service.h"

#include <QEvent>
#include <QShortcut>
#include <QStackedLayout>

#include <set>

EditorConsumerWidget::EditorConsumerWidget(std::shared_ptr<EditAllEditorBoardViewModel> workspace, QWidget* parent)
    : QWidget(parent)
    , m_workspace(std::move(workspace))
{
    setObjectName(QStringLiteral("editorConsumerWidget"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Only while the keyboard is in an open label (a dialog over it keeps it elsewhere); a
    // shortcut of a hidden widget does not fire, so off stage it is inert as well. Unlike the
    // board's other keys it also closes from the label's text boxes and in-place editors, as a
    // document closes from anywhere in it; an edit in place is finished first.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    close->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QShortcut::activated, this, &EditorConsumerWidget::closeCurrentLabel);
    m_watch = m_workspace->watch([this](const QString&) { sync(); });
    sync();
    if (OverlayService* overlay = overlayService()) {
        // A dialog opened over a label is that label's: it closes with its tab.
        QPointer<EditorConsumerWidget> self = this;
        overlay->setDefaultOwner([self]() -> QWidget* { return self ? self->frontTab() : nullptr; });
    }
}

EditorConsumerWidget::~EditorConsumerWidget()
{
    if (OverlayService* overlay = overlayService()) {
        overlay->setDefaultOwner({});
    }
}

QWidget* EditorConsumerWidget::frontTab() const
{
    if (homeEditorBoardSwitchViewModelProvider().read()->state())
        return nullptr;
    return m_stack->currentWidget();
}

EditorBoard* EditorConsumerWidget::frontBoard() const
{
    return frontTab() ? currentBoard() : nullptr;
}

EditorBoard* EditorConsumerWidget::currentBoard() const
{
    auto* tab = qobject_cast<EditorTab*>(m_stack->currentWidget());
    return tab ? tab->board() : nullptr;
}

void EditorConsumerWidget::closeCurrentLabel()
{
    if (homeEditorBoardSwitchViewModelProvider().read()->state())
        return;
    const QString current = m_workspace->state();
    if (current == QStringLiteral("-1"))
        return;
    const std::shared_ptr<EditorBoardModel> board = m_workspace->boardOf(current);
    if (board && finishEditing(*board)) {
        // The finished edit records its step on the next turn; the save check asks after it.
        runAfter(this, 0, [this, current] { m_workspace->closeEditoBoard(current, std::nullopt, false); });
        return;
    }
    m_workspace->closeEditoBoard(current, std::nullopt, false);
}

bool EditorConsumerWidget::finishEditing(EditorBoardModel& board)
{
    const std::shared_ptr<EditAllRibbon> list = board.allRibbonProvider;
    if (!list)
        return false;
    bool editing = false;
    for (const auto& view : list->getLastState())
        editing = editing || view->doubleTapRibbonViewModelProvider->state();
    if (editing)
        list->doubleTapState2({}, {});
    return editing;
}

void EditorConsumerWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* top = window();
    if (top == this || top == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = top;
    m_window->installEventFilter(this);
}

bool EditorConsumerWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::Close || m_quitAllowed)
        return QWidget::eventFilter(watched, event);
    // The window waits while the prompts are open; a second close changes nothing.
    event->ignore();
    if (!m_quitAsking) {
        m_quitAsking = true;
        for (const auto& board : m_workspace->boards())
            finishEditing(*board);
        runAfter(this, 0, [this] { askNextBeforeQuit(); });
    }
    return true;
}

void EditorConsumerWidget::askNextBeforeQuit()
{
    QPointer<EditorConsumerWidget> self = this;
    const QList<std::shared_ptr<EditorBoardModel>> boards = m_workspace->boards();
    for (const auto& board : boards) {
        if (!board->askBeforeClose)
            continue;
        // The prompt is shown over its own label.
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        m_workspace->tapShowEditor(board->templateModel().localUUID);
        const bool asked = board->askBeforeClose([self](bool closed) {
            if (!self)
                return;
            if (closed) {
                // Out of the prompt's own handler: the window may go with what follows.
                runAfter(self, 0, [self] { self->askNextBeforeQuit(); });
                return;
            }
            // Kept: the program goes on as it was.
            self->m_quitAsking = false;
        });
        if (asked)
            return;
    }
    finishQuit();
}

void EditorConsumerWidget::finishQuit()
{
    m_quitAsking = false;
    if (!m_window)
        return;
    // The close may take this layer with the window's contents.
    QPointer<EditorConsumerWidget> self = this;
    QPointer<QWidget> top = m_window;
    m_quitAllowed = true;
    top->close();
    if (self)
        m_quitAllowed = false;
}

void EditorConsumerWidget::sync()
{
    std::set<const EditorBoardModel*> open;
    for (const auto& model : m_workspace->boards()) {
        open.insert(model.get());
        if (!m_boards.count(model.get())) {
            auto* board = new EditorTab(model, *m_workspace, this);
            m_boards[model.get()] = board;
            m_stack->addWidget(board);
        }
    }
    for (auto it = m_boards.begin(); it != m_boards.end();) {
        if (open.count(it->first)) {
            ++it;
            continue;
        }
        // Nothing opened for the label outlives its tab.
        if (OverlayService* overlay = overlayService())
            overlay->closeDialogsOwnedBy(it->second);
        m_stack->removeWidget(it->second);
        it->second->deleteLater();
        it = m_boards.erase(it);
    }
    const QString shown = m_workspace->state();
    std::shared_ptr<EditorBoardModel> front = m_workspace->boardOf(shown);
    if (!front)
        front = m_workspace->currentEditorBoard();
    if (front && m_boards.count(front.get()))
        m_stack->setCurrentWidget(m_boards[front.get()]);
    // Empty, the layer lets every click through to the home page. Holding labels it covers the
    // home page whole: filled, it is opaque, and a paint of the board no longer paints the home
    // page and its cards' shadows beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_boards.empty());
    setAutoFillBackground(!m_boards.empty());
}

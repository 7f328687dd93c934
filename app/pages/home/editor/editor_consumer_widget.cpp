#include "pages/home/editor/editor_consumer_widget.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/home/editor/editor_tab.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"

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
    // A shortcut of a hidden widget does not fire, so off stage it is inert as well.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &EditorConsumerWidget::closeCurrentLabel);
    m_watch = m_workspace->watch([this](const QString&) { sync(); });
    sync();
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
    m_workspace->closeEditoBoard(current, std::nullopt, false);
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
        m_stack->removeWidget(it->second);
        it->second->deleteLater();
        it = m_boards.erase(it);
    }
    const QString shown = m_workspace->state();
    std::shared_ptr<EditorBoardModel> front = m_workspace->getLabelEditBoard(shown);
    if (!front)
        front = m_workspace->currentEditorBoard();
    if (front && m_boards.count(front.get()))
        m_stack->setCurrentWidget(m_boards[front.get()]);
    // Empty, the layer lets every click through to the home page.
    setAttribute(Qt::WA_TransparentForMouseEvents, m_boards.empty());
}

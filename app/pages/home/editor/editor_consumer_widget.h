#pragma once
// The editor layer of the home shell: one editor board per open label, kept while its tab is
// open, with the current label's board in front. Ctrl+W closes that label while the editor
// is in front.
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <map>
#include <memory>

class EditorBoard;
class EditorTab;
class QShortcut;
class QStackedLayout;

class EditorConsumerWidget : public QWidget {
    Q_OBJECT
public:
    explicit EditorConsumerWidget(std::shared_ptr<EditAllEditorBoardViewModel> workspace, QWidget* parent = nullptr);

    EditorBoard* currentBoard() const;
    int boardCount() const { return int(m_boards.size()); }
    // The close command of the editor; nothing while the home page is in front.
    void closeCurrentLabel();

private:
    void sync();

    std::shared_ptr<EditAllEditorBoardViewModel> m_workspace;
    QStackedLayout* m_stack = nullptr;
    std::map<const EditorBoardModel*, EditorTab*> m_boards;
    state::Subscription m_watch;
};

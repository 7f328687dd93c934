#pragma once
// The editor layer of the home shell: one editor board per open label, kept while its tab is
// open, with the current label's board in front. Ctrl+W closes that label while the editor
// holds the keyboard, and closing the window asks first for every tab with unsaved changes.
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "shared/state/subscription.h"

#include <QPointer>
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
    ~EditorConsumerWidget() override;

    EditorBoard* currentBoard() const;
    int boardCount() const { return int(m_boards.size()); }
    // The close command of the editor; nothing while the home page is in front. Typing in place
    // is finished (one step) before the tab's save check asks.
    void closeCurrentLabel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    // The current label's tab and board while the editor is in front; null on the home page.
    QWidget* frontTab() const;
    EditorBoard* frontBoard() const;
    // Ends in-place editing on the board; true when an edit was open.
    static bool finishEditing(EditorBoardModel& board);
    // Asks the next unsaved tab; once none is left the window closes for good.
    void askNextBeforeQuit();
    void finishQuit();

    std::shared_ptr<EditAllEditorBoardViewModel> m_workspace;
    QStackedLayout* m_stack = nullptr;
    std::map<const EditorBoardModel*, EditorTab*> m_boards;
    state::Subscription m_watch;
    QPointer<QWidget> m_window;  // the window whose close is watched
    bool m_quitAsking = false;
    bool m_quitAllowed = false;
};

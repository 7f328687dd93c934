#pragma once
// The editor of one open tab as the home shell shows it: the board with its bars, its top tool
// bar and the actions behind them, and the shortcut keys joined to those actions.
#include <QWidget>

#include <memory>

class EditAllEditorBoardViewModel;
class EditorBoard;
class EditorBoardActions;
class EditorBoardModel;
class EditorPage;

class EditorTab : public QWidget {
    Q_OBJECT
public:
    EditorTab(std::shared_ptr<EditorBoardModel> model, EditAllEditorBoardViewModel& workspace, QWidget* parent = nullptr);

    EditorBoard* board() const;
    const std::shared_ptr<EditorBoardActions>& actions() const { return m_actions; }

private:
    EditorPage* m_page = nullptr;
    std::shared_ptr<EditorBoardActions> m_actions;
};

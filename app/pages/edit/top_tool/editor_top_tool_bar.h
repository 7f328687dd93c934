#pragma once
// The bar across the top of an editor board: the label actions (new, save, save as with its
// export menu, print, label settings), the actions on the selection (copy, lock, rotate,
// mirror, delete, undo, redo), the guides and grid switches, and the spreadsheet box.
#include "pages/edit/top_tool/editor_board_actions.h"
#include "shared/state/subscription.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class EditorBoard;
class EditorSpreadsheetBox;
class HoverMenuBar;
class QHBoxLayout;
class SwitchButton;
class TopMenuToolBtn;

class EditorTopToolBar : public QWidget {
    Q_OBJECT
public:
    enum class Button { New, Save, SaveAs, Print, LabelSettings, Copy, Lock, Rotate, Mirror, Delete, Undo, Redo };

    // Fills the board's top bar.
    EditorTopToolBar(EditorBoard& board, std::shared_ptr<EditorBoardActions> actions);

    TopMenuToolBtn* button(Button which) const;
    bool isEnabled(Button which) const;
    QString lockTitleKey() const { return m_lockKey; }
    HoverMenuBar* saveAsMenu() const { return m_saveAsMenu; }
    SwitchButton* guidesSwitch() const { return m_guides; }
    SwitchButton* gridSwitch() const { return m_grid; }
    // None when the tab gives no data-row navigator.
    EditorSpreadsheetBox* spreadsheetBox() const { return m_spreadsheetBox; }
    const std::shared_ptr<EditorBoardActions>& actions() const { return m_actions; }

    // Takes the label settings of `edited` over, fits the label again and keeps every element
    // at its distance from the label's top-left corner.
    void applyLabelSettings(const TemplateModel& edited);

private:
    struct Entry {
        TopMenuToolBtn* button = nullptr;
        bool enabled = true;
    };
    // What the element buttons show: whether they act, and the lock button's title.
    struct ElementGroupShown {
        bool any = false;
        bool mirror = false;
        bool undo = false;
        bool redo = false;
        QString lockKey;
        bool operator==(const ElementGroupShown&) const = default;
    };
    TopMenuToolBtn* addButton(QHBoxLayout* row, Button which, const QString& icon, const QString& key,
                              const QString& keyPiece, bool enabled, std::function<void()> onTap);
    QWidget* labelGroup();
    QWidget* switches();
    void rebuildElementGroup();
    QList<int> selectedTags() const;

    EditorBoard& m_board;
    std::shared_ptr<EditorBoardActions> m_actions;
    std::map<Button, Entry> m_buttons;
    QWidget* m_elementGroup = nullptr;
    QString m_lockKey;
    ElementGroupShown m_elementGroupShown;
    HoverMenuBar* m_saveAsMenu = nullptr;
    SwitchButton* m_guides = nullptr;
    SwitchButton* m_grid = nullptr;
    EditorSpreadsheetBox* m_spreadsheetBox = nullptr;
    std::vector<state::Subscription> m_watches;
};

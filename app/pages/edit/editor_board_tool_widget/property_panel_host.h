#pragma once
// The column at the right edge of an editor tab that shows the property panel of the selected
// element while exactly one is selected, and the tips panel otherwise. It keeps a panel while
// the same element stays selected, so that its inner state (typing, focus) lasts exactly that
// long, and makes a new one for any other selection.
#include "pages/edit/editor_board_tool_widget/property_panels.h"
#include "shared/state/subscription.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class PropertyPanelHost : public QWidget {
    Q_OBJECT
public:
    PropertyPanelHost(std::shared_ptr<EditorBoardModel> board, PropertyPanels panels, ExcelBindingServices excel,
                      std::function<void()> showImportExcelDialog, QWidget* parent = nullptr);

    QWidget* panel() const { return m_panel; }

private:
    void choose();

    std::shared_ptr<EditorBoardModel> m_board;
    PropertyPanels m_panels;
    ExcelBindingServices m_excel;
    std::function<void()> m_showImportExcelDialog;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_panel;
    QString m_panelFor;
    bool m_built = false;
    state::Subscription m_watch;
};

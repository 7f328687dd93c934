#pragma once
// The editor of one open label as the home shell places it: the tab's editor board with its
// bars installed around the canvas.
#include "pages/edit/editor_board_tool_widget/editor_board_tool_services.h"
#include "pages/edit/editor_board_tool_widget/property_panels.h"

#include <QWidget>

#include <memory>

class EditorBoard;
class EditorBoardModel;

class EditorPage : public QWidget {
    Q_OBJECT
public:
    EditorPage(std::shared_ptr<EditorBoardModel> model, const EditorBoardToolServices& services,
               PropertyPanels panels = PropertyPanels::standard(), QWidget* parent = nullptr);

    EditorBoard* board() const { return m_board; }

private:
    EditorBoard* m_board;
};

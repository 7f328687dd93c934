#pragma once
// The bars around an editor tab's canvas, built once when the tab lays itself out: the
// add-element bar, the layer and alignment bar, the property panel host and the status bar.
#include "pages/edit/editor_board_tool_widget/editor_board_tool_services.h"
#include "pages/edit/editor_board_tool_widget/property_panels.h"

class EditorBoard;
class QWidget;

namespace EditorBoardTool {

QWidget* getNewRibbonToolWidget(EditorBoard& board, const EditorBoardToolServices& services);
QWidget* getRibbonLayerToolWidget(EditorBoard& board, const EditorBoardToolServices& services);
QWidget* getRibbonToolWidget(EditorBoard& board, const EditorBoardToolServices& services,
                             PropertyPanels panels = PropertyPanels::standard());
QWidget* getBottomToolWidget(EditorBoard& board);

// Puts the four bars into the tab's places for them.
void install(EditorBoard& board, const EditorBoardToolServices& services, PropertyPanels panels = PropertyPanels::standard());

} // namespace EditorBoardTool

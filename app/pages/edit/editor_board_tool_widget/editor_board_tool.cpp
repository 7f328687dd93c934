/*
 * Creates the four bars around an editor tab's canvas and places them in the widgets the board
 * provides. Each getter builds one bar and hands it only the board, model or services it needs;
 * install calls all four and fills the places.
 */
#include "pages/edit/editor_board_tool_widget/editor_board_tool.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/bottom_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/editor_board_tool_widget/ribbon_layer_tool_widget.h"

#include <QVBoxLayout>

namespace EditorBoardTool {

namespace {

void fill(QWidget* place, QWidget* bar)
{
    // A place gets its layout only once. Filling the same place again adds the second bar below
    // the first instead of replacing it.
    if (!place->layout()) {
        auto* layout = new QVBoxLayout(place);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // The place becomes the bar's Qt parent and so deletes it along with itself.
    bar->setParent(place);
    place->layout()->addWidget(bar);
}

} // namespace

QWidget* getNewRibbonToolWidget(EditorBoard& board, const EditorBoardToolServices& services)
{
    return new NewRibbonToolWidget(board, services);
}

QWidget* getRibbonLayerToolWidget(EditorBoard& board, const EditorBoardToolServices& services)
{
    return new RibbonLayerToolWidget(board.model(), services.layer);
}

QWidget* getRibbonToolWidget(EditorBoard& board, const EditorBoardToolServices& services, PropertyPanels panels)
{
    return new PropertyPanelHost(board.model(), std::move(panels), services.excel, services.showImportExcelDialog);
}

QWidget* getBottomToolWidget(EditorBoard& board)
{
    // The bar is created without a parent, so the caller has to give it one. It keeps a reference
    // to the board, which must therefore outlive it.
    return new BottomToolWidget(board);
}

void install(EditorBoard& board, const EditorBoardToolServices& services, PropertyPanels panels)
{
    fill(board.addElementBar(), getNewRibbonToolWidget(board, services));
    fill(board.layerBar(), getRibbonLayerToolWidget(board, services));
    // The panels are moved on, so the local parameter must not be used after this call.
    fill(board.propertyPanel(), getRibbonToolWidget(board, services, std::move(panels)));
    fill(board.bottomBar(), getBottomToolWidget(board));
}

} // namespace EditorBoardTool

#pragma once
// A table element as the label board draws it: the working grid of its view model laid out in
// its unturned box, plain cells first, then every merged area once over its members.
#include "pages/edit/widget/ribbon/board/view_board_element.h"

#include <memory>

class EditTableRibbonViewModel;
class EditTableRibbonWidget;

class TableBoardElement : public ViewBoardElement {
public:
    explicit TableBoardElement(std::shared_ptr<EditTableRibbonWidget> view);

    void paintContent(QPainter& painter, const QSizeF& size) const override;
    // Draws the grid of `table` from (0, 0); a grid without cells draws nothing.
    static void paint(QPainter& painter, EditTableRibbonViewModel& table);

private:
    EditTableRibbonViewModel* m_table;
};

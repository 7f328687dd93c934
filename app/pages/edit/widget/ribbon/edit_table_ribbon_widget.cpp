/*
 * Keeps a table's frame and its cell grid in step, and lets single cells be edited in place. The
 * grid gives the first frame its size; after that a frame change is spread over the cells, except
 * when skipTableResize says the size came from the grid itself. Cell editing starts with cellEdit,
 * which finds the tapped cell and its place on screen; typing writes to that cell, and committing
 * brings the record up to date.
 */
#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"

#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"

#include <algorithm>

namespace {

// A rectangle of the unturned table in the frame's box turned clockwise by `turns` quarters.
QRectF turned(const QRectF& r, const QSizeF& table, int turns)
{
    const double w = table.width();
    const double h = table.height();
    switch (turns) {
    // For a table of 100 x 40, a cell at (10, 5) sized 20 x 10 has its bottom at 15 and its right
    // at 30. One turn puts it at (25, 10) sized 10 x 20, two turns at (70, 25) sized 20 x 10, and
    // three turns at (5, 70) sized 10 x 20.
    case 1: return QRectF(h - r.bottom(), r.left(), r.height(), r.width());
    case 2: return QRectF(w - r.right(), h - r.bottom(), r.width(), r.height());
    case 3: return QRectF(r.top(), w - r.right(), r.height(), r.width());
    default: return r;
    }
}

int quarterTurnsOf(double rotation)
{
    // Compared exactly: any angle other than 90, 180 or 270, such as -90 or 450, counts as
    // unturned.
    if (rotation == 90)
        return 1;
    if (rotation == 180)
        return 2;
    if (rotation == 270)
        return 3;
    return 0;
}

} // namespace

EditTableRibbonWidget::EditTableRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

EditTableRibbonViewModel* EditTableRibbonWidget::tableViewModel() const
{
    return dynamic_cast<EditTableRibbonViewModel*>(ribbonViewModel.get());
}

void EditTableRibbonWidget::initRibbonPorvider()
{
    // The table's holder is keyed by the label and the view as well, and comes before the frame.
    makeElementHolder();
    // Calls initialFrame below, which takes the size from the table's holder when there is one.
    initLocationProvider(initLabelBgRect);
    watchHolders();
    auto* table = tableViewModel();
    if (!table)
        return;
    const EditRibbonLocationModel frame = locationProvider->getLastState();
    // The first size is handed over directly, because the watch that does it later does not exist
    // yet.
    table->computeNewSize(frame.width, frame.height, frame.rotation);
    m_sizeWatch = locationProvider->watch([this](const EditRibbonLocationModel& f) { frameChanged(f); });
}

void EditTableRibbonWidget::frameChanged(const EditRibbonLocationModel& frame)
{
    // A size the grid produced itself is not spread over the cells again.
    if (locationProvider->skipTableResize) {
        // Good for one change only: clearing it lets the next resize reach the cells.
        locationProvider->skipTableResize = false;
        return;
    }
    if (auto* table = tableViewModel())
        table->computeNewSize(frame.width, frame.height, frame.rotation);
}

EditRibbonLocationModel EditTableRibbonWidget::initialFrame() const
{
    EditRibbonLocationModel frame = EditRibbonBaseWidget::initialFrame();
    // Unturned, as documents hold frames; placing the frame turns it.
    QRectF box;
    if (auto* table = tableViewModel()) {
        table->state();
        box = table->getTableSize(0);
    } else if (const auto* record = std::get_if<TableRibbonModel>(&ribbonModel)) {
        // Without the table's view model the size is worked out from the record itself; if the
        // record does not parse, the box stays empty.
        const TableRibbonModel repaired = repairedTable(*record);
        const auto grid = TableTool::parserComponent(repaired.dataArray, repaired.boardW);
        if (grid.ok())
            box = TableTool::getTableSize(grid.value(), 0);
    }
    // An empty box keeps the width and height the base frame came with.
    if (!box.isEmpty()) {
        frame.width = box.width();
        frame.height = box.height();
    }
    return frame;
}

// Replaces the base restore: the grid takes the record first, the frame follows the grid's size,
// and the summary then gets the state the holder ended up with, not the record passed in.
void EditTableRibbonWidget::updateContent(const RibbonModel& model)
{
    const auto* record = std::get_if<TableRibbonModel>(&model);
    auto* table = tableViewModel();
    if (!record || !table)
        return;
    TableRibbonModel own = *record;
    own.ribbonUUID = ribbonUUID;
    table->updateModel(own, true);
    const QRectF box = table->getTableSize(own.rotation);
    const EditRibbonLocationModel now = locationProvider->getLastState();
    // Must come before updateSize, whose notification would otherwise spread the grid's own size
    // over the cells. From 300 x 200 to 300 x 240 the flag is set; with equal sizes it is cleared,
    // so that it cannot swallow a later resize.
    locationProvider->skipTableResize = box.size() != QSizeF(now.width, now.height);
    table->updateCurrentAndLast(box.width(), box.height(), own.rotation);
    locationProvider->updateSize(box.size());
    ribbonCombinedProvider->updateRibbonModel(table->getLastState());
}

void EditTableRibbonWidget::onTapSelf(const QPointF& point)
{
    if (auto* table = tableViewModel())
        table->updateSelect(point, locationProvider->getLastState().rotation);
}

void EditTableRibbonWidget::onPanEndBlock()
{
    if (auto* table = tableViewModel())
        table->updateStateDataArray();
}

std::optional<EditTableRibbonWidget::CellEdit> EditTableRibbonWidget::cellEdit() const
{
    auto* table = tableViewModel();
    if (!table)
        return std::nullopt;
    table->state();
    const int r = table->tapRow;
    const int c = table->tapColumn;
    // The column is checked against its own row, so rows of different lengths are handled. No
    // selection, or one left from a larger grid, gives no editor.
    if (r < 0 || r >= table->cellGrid.size() || c < 0 || c >= table->cellGrid[r].size())
        return std::nullopt;
    table->layoutMergeMasters();
    const auto rects = table->getTableCellSize();
    EZITableCell cell = table->cellGrid[r][c];
    QRectF rect = rects[r][c];
    // A cell covered by a merge hands over to its master, so the text, the font and the editor's
    // size are the master's.
    if (cell->isMerged && cell->mergeMaster) {
        cell = cell->mergeMaster;
        rect.setSize(QSizeF(cell->width, cell->height));
    }
    const double rotation = locationProvider->getLastState().rotation;
    CellEdit edit;
    edit.cell = cell;
    // The rectangle is in the unturned table, so the size at rotation 0 goes with it; the result
    // lies in the box as shown.
    edit.rect = turned(rect, table->getTableSize(0).size(), quarterTurnsOf(rotation));
    // The factor is about 7.99, so a size of 5 becomes about 40 before the cap is applied.
    edit.fontSize = std::min(cell->textStyle.fontSize * 203 / 25.4, kCellEditorMaxFont);
    return edit;
}

void EditTableRibbonWidget::cellTextChanged(const CellEdit& edit, const QString& text)
{
    // Writes through to the grid's own cell while typing; the record is not brought up to date
    // until cellTextCommitted.
    edit.cell->text = text;
}

bool EditTableRibbonWidget::cellTextCommitted(const CellEdit& edit, const QString& text)
{
    auto* table = tableViewModel();
    if (!table)
        return false;
    edit.cell->text = text;
    // A copy, not a reference, as the next call may change the record. Records are compared and
    // not cell texts, because cellTextChanged may already have put the same text in the cell. True
    // means that the commit changed the record.
    const TableRibbonModel before = table->lastState();
    table->updateStateDataArray();
    return !(table->lastState() == before);
}

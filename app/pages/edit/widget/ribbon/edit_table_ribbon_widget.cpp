#include "pages/edit/widget/ribbon/edit_table_ribbon_widget.h"

#include "common/log/llog.h"
#include "pages/edit/models/ribbon/table/table_tool.h"

namespace {

// The box of the table's cells at its rotation; none when the cells cannot be laid out.
std::optional<QRectF> tableBox(const TableRibbonModel& table)
{
    const auto grid = TableTool::parserComponent(table.dataArray, table.boardW);
    if (!grid.ok()) {
        llog().e(QStringLiteral("table cells unreadable: ") + grid.error().message);
        return std::nullopt;
    }
    return TableTool::getTableSize(grid.value(), table.rotation);
}

} // namespace

EditTableRibbonWidget::EditTableRibbonWidget(EditRibbonViewArgs args)
    : EditRibbonBaseWidget(std::move(args))
{
    initRibbonPorvider();
}

void EditTableRibbonWidget::initRibbonPorvider()
{
    // The table's holder is keyed by the label and the view as well, and comes before the frame.
    makeElementHolder();
    initLocationProvider(initLabelBgRect);
    watchHolders();
}

EditRibbonLocationModel EditTableRibbonWidget::initialFrame() const
{
    EditRibbonLocationModel frame = EditRibbonBaseWidget::initialFrame();
    if (const auto* table = std::get_if<TableRibbonModel>(&ribbonModel)) {
        if (const auto box = tableBox(*table)) {
            frame.width = box->width();
            frame.height = box->height();
        }
    }
    return frame;
}

void EditTableRibbonWidget::updateContent(const RibbonModel& model)
{
    const auto* table = std::get_if<TableRibbonModel>(&model);
    if (!table)
        return;
    if (const auto box = tableBox(*table))
        locationProvider->updateSize(box->size());
    EditRibbonBaseWidget::updateContent(model);
}

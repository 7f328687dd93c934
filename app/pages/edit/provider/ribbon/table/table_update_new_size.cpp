#include "pages/edit/provider/ribbon/table/table_update_new_size.h"

#include "pages/edit/provider/ribbon/ribbon_localtion_view_model.h"
#include "pages/edit/provider/ribbon/table/edit_table_ribbon_view_model.h"

void tableUpdateNewSize(RibbonLocaltionViewModel& frame, EditTableRibbonViewModel& table)
{
    const EditRibbonLocationModel now = frame.getLastState();
    const QRectF size = table.getTableSize(now.rotation);
    table.updateStateDataArray();
    table.updateCurrentAndLast(size.width(), size.height(), now.rotation);
    // The table view skips the scaling of the next frame change; a frame that keeps its size
    // sends none, so nothing is left to skip.
    frame.skipTableResize = size.size() != QSizeF(now.width, now.height);
    frame.updateSize(size.size());
}

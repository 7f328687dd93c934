/*
 * Writes frame fields into whichever record the variant holds, working on a by-value parameter so
 * that the caller's model stays unchanged.
 */
#include "pages/edit/provider/ribbon/edit_ribbon_provider_interface.h"

#include <type_traits>

RibbonModel ribbonModelWithFrame(RibbonModel model, const EditRibbonLocationModel& frame)
{
    std::visit([&frame](auto& record) {
        // Decided at compile time, because the lambda is instantiated for the spreadsheet record
        // too.
        if constexpr (!std::is_same_v<std::decay_t<decltype(record)>, ExcelRibbonModel>) {
            record.x = frame.x;
            record.y = frame.y;
            record.width = frame.width;
            record.height = frame.height;
            record.rotation = frame.rotation;
            record.isLock = frame.isLock;
        }
    }, model);
    return model;
}

#pragma once
// Makes the view of one element wrapper, of the class of its kind.
#include "pages/edit/widget/ribbon/edit_ribbon_base_widget.h"

#include <memory>

// The element record inside a wrapper; an error for a kind that has no view and for element data
// that cannot be read (such an element cannot be shown).
ModelResult<RibbonModel> readElementRecord(const EditRibbonBaseModel& wrapper);

// The wrapper keeps its ribbonUUID (the caller gives it a fresh one). An error for a kind that
// has no view and for element data that cannot be read. A caller that has read the wrapper's
// record (readElementRecord) already gives it, and it is not read again.
ModelResult<std::shared_ptr<EditRibbonBaseWidget>> makeEditRibbonWidget(const EditRibbonBaseModel& wrapper, bool isCopy,
                                                                        const QRectF& labelBgRect, const QString& localUUID,
                                                                        bool isHalfInch = false,
                                                                        std::optional<RibbonModel> record = std::nullopt);

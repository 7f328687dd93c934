#pragma once
// Conversions between a label's element-list text, its wrappers and the typed element records,
// and the frame of any element.
#include "pages/edit/models/base/edit_ribbon_base_model.h"
#include "pages/edit/models/base/edit_ribbon_location_model.h"
#include "pages/edit/models/ribbon/ribbon_model.h"

#include <QList>
#include <QString>

#include <optional>

class RibbonTransformTool {
public:
    // The wrappers of an element-list text, tagged 0, 1, 2, … in list order. A format error for
    // text that is not JSON; a type error for anything but an array of valid wrappers.
    ModelResult<QList<EditRibbonBaseModel>> getRibbonDataToModel(const QString& ribbonData) const;
    // The compact wrapper texts joined by ", " inside "[" and "]".
    QString getRibbonBaseModelToJson(const QList<EditRibbonBaseModel>& wrappers) const;
    // A new wrapper at position 0 with a fresh ribbonUUID.
    EditRibbonBaseModel makeBaseModel(const QString& data, int type, int tag = 0) const;

    // The wrapper of a typed record, of the record's own kind.
    EditRibbonBaseModel getRibbonBaseModel(const RibbonModel& model) const;
    // The element's frame in millimetres with the given position and tag; all zero for a
    // spreadsheet element (which has no frame) or for nothing.
    EditRibbonLocationModel loadLocationDataFrom(const std::optional<RibbonModel>& model, int position, int tag) const;
};

// The process-wide tool; it has no state.
RibbonTransformTool& ribbonTransformTool();

namespace EditRibbonBaseModelEX {

// The typed record of the wrapper's data, its numbers bounded (RibbonBounds), with the wrapper's
// ribbonUUID; nothing for a kind value that no element kind carries; the element reader's error
// when it rejects the data.
ModelResult<std::optional<RibbonModel>> getRibbonModel(const EditRibbonBaseModel& wrapper);
// The element's frame in canvas dots; the zero frame when the wrapper decodes to nothing.
EditRibbonLocationModel getLocationModel(const EditRibbonBaseModel& wrapper);

} // namespace EditRibbonBaseModelEX

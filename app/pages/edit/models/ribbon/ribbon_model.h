/*
 * Defines a variant that holds exactly one of twelve element records by value, plus free functions
 * that work on it without the caller knowing the kind. A default-constructed RibbonModel holds a
 * TextRibbonModel, the first alternative. The position of a kind in the list feeds the hash, so
 * reordering the list changes hash values.
 */
#pragma once
// Any one element record, by kind, and what a caller may attach to a wrapper.
#include "pages/edit/models/ribbon/barcode_ribbon_model.h"
#include "pages/edit/models/ribbon/excel/excel_ribbon_model.h"
#include "pages/edit/models/ribbon/frame_ribbon_model.h"
#include "pages/edit/models/ribbon/image_ribbon_model.h"
#include "pages/edit/models/ribbon/line_ribbon_model.h"
#include "pages/edit/models/ribbon/qr_ribbon_model.h"
#include "pages/edit/models/ribbon/resource_ribbon_model.h"
#include "pages/edit/models/ribbon/serial_ribbon_model.h"
#include "pages/edit/models/ribbon/shape_ribbon_model.h"
#include "pages/edit/models/ribbon/table/table_ribbon_model.h"
#include "pages/edit/models/ribbon/text_ribbon_model.h"
#include "pages/edit/models/ribbon/time_ribbon_model.h"
#include "pages/edit/models/ribbon_enum.h"

#include <variant>

using RibbonModel = std::variant<TextRibbonModel, BarcodeRibbonModel, QrRibbonModel, FrameRibbonModel, TimeRibbonModel,
                                 ResourceRibbonModel, ImageRibbonModel, TableRibbonModel, ShapeRibbonModel,
                                 LineRibbonModel, SerialRibbonModel, ExcelRibbonModel>;

// The kind whose wrapper carries the record.
RibbonType ribbonTypeOf(const RibbonModel& model);
// The record's element JSON text, by its kind's writer.
QString ribbonModelToJsonText(const RibbonModel& model);
// The record's own toString, not its element JSON.
QString ribbonModelText(const RibbonModel& model);
QString ribbonUUIDOf(const RibbonModel& model);
// Returns a changed copy; the model passed in keeps its id.
RibbonModel withRibbonUUID(RibbonModel model, const QString& ribbonUUID);
size_t qHash(const RibbonModel& model, size_t seed = 0);

// Holds either a typed record or raw Json. The two never compare equal, even when the Json
// describes the same element, because variant equality checks the alternative first.
struct RibbonAttachment {
    std::variant<RibbonModel, Json> value;

    bool operator==(const RibbonAttachment&) const = default;
    QString toString() const;
};

size_t qHash(const RibbonAttachment& attachment, size_t seed = 0);

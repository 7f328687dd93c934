#pragma once
// The wrapper of one element inside a label's element list: the element's own JSON text, its layer
// position and kind, plus what the editor attaches while the label is open (never written).
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QString>

struct RibbonAttachment;

struct EditRibbonBaseModel {
    QString data;     // the element's compact JSON text
    int position = 0; // layer position
    int type = 0;     // a RibbonType value; a wrapper's kind never changes: make a new wrapper instead
    int tag = 0;      // index in the list it was read from
    bool isPreview = false;
    QString ribbonUUID;
    bool useOrignalTag = false;
    bool newExcelPreview = false;
    int newExcelIndedx = 0;
    bool newExcelColName = false;
    // A typed record a caller attached, or the JSON value a stored wrapper carried; compared deeply.
    OptionalBox<RibbonAttachment> ribbonModelx;

    // {"data", "position", "type"}.
    Json toJson() const;
    static ModelResult<EditRibbonBaseModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"data", data}, NamedField{"position", position}, NamedField{"type", type},
                          NamedField{"tag", tag}, NamedField{"isPreview", isPreview}, NamedField{"ribbonUUID", ribbonUUID},
                          NamedField{"useOrignalTag", useOrignalTag}, NamedField{"newExcelPreview", newExcelPreview},
                          NamedField{"newExcelIndedx", newExcelIndedx}, NamedField{"newExcelColName", newExcelColName},
                          NamedField{"ribbonModelx", ribbonModelx}};
    }
    // Out of line: they need the complete attachment type.
    bool operator==(const EditRibbonBaseModel& other) const;
    QString toString() const;
};

size_t qHash(const EditRibbonBaseModel& model, size_t seed = 0);

// The wrapper's compact JSON text.
QString ribbonWrapModelToJson(const EditRibbonBaseModel& model);
// The same text appended to `out`, for a list of many wrappers written in one piece.
void appendRibbonWrapJson(QString& out, const EditRibbonBaseModel& model);

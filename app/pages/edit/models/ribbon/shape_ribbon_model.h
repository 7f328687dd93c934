#pragma once
// The record of one shape element: a circle, oval, rounded rectangle or rectangle in its frame (mm),
// with an outline that may be dashed and an interior that may be filled.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct ShapeRibbonModel {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
    int shape = 0;  // a ShapeOption value
    bool isDotted = false;
    double lineThickness = 0;  // mm
    double lineGap = 0;  // dash and gap length, mm
    bool isLock = false;
    bool isFilled = false;
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<ShapeRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"rotation", rotation},
                          NamedField{"shape", shape},
                          NamedField{"isDotted", isDotted},
                          NamedField{"lineThickness", lineThickness},
                          NamedField{"lineGap", lineGap},
                          NamedField{"isLock", isLock},
                          NamedField{"isFilled", isFilled},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(ShapeRibbonModel)
};

QString shapeRibbonModelToJson(const ShapeRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<ShapeRibbonModel> shapeRibbonModelFromJson(const QString& text);

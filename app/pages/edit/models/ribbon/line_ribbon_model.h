#pragma once
// The record of one line element: a straight line, solid or dashed, across its frame (mm) at half its
// height.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct LineRibbonModel {
    double y = 0;
    double x = 0;
    double width = 0;
    double height = 0;
    double lineThickness = 0;  // mm
    double lineGap = 0;  // dash and gap length, mm
    double rotation = 0;
    bool isLock = false;
    int shape = 0;  // always 6, straightLine
    bool isFilled = false;  // carried; nothing reads it
    bool isDotted = false;
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<LineRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"y", y},
                          NamedField{"x", x},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"lineThickness", lineThickness},
                          NamedField{"lineGap", lineGap},
                          NamedField{"rotation", rotation},
                          NamedField{"isLock", isLock},
                          NamedField{"shape", shape},
                          NamedField{"isFilled", isFilled},
                          NamedField{"isDotted", isDotted},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(LineRibbonModel)
};

QString lineRibbonModelToJson(const LineRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<LineRibbonModel> lineRibbonModelFromJson(const QString& text);

/*
 * Holds one entry of the size filter: its two sides, a text id and a flag that marks the all-sizes
 * entry. The flag starts as false, as in fromJson.
 */
#pragma once
// One label size of the size filter.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct TemplateSizeModel {
    double width = 0;
    double height = 0;
    QString idString;
    bool isAllSize = false;

    static ModelResult<TemplateSizeModel> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"width", width}, NamedField{"height", height},
            NamedField{"idString", idString}, NamedField{"isAllSize", isAllSize}};
    }
    QV_RECORD_MEMBERS(TemplateSizeModel)
};

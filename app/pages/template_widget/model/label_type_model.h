/*
 * Declares the label type record, whose id and name appear in the tabs of the new-label panel.
 */
#pragma once
// A label type of a printer model.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct LabelTypeModel {
    qint64 id = 0;
    QString typeName;
    bool isAllSize = false;

    static ModelResult<LabelTypeModel> fromJson(const Json& json);
    Json toJson() const;

    // Must list the same members as the JSON functions.
    template <int = 0>
    auto fields() const
    {
        return std::tuple{
            NamedField{"id", id}, NamedField{"typeName", typeName}, NamedField{"isAllSize", isAllSize}};
    }
    QV_RECORD_MEMBERS(LabelTypeModel)
};

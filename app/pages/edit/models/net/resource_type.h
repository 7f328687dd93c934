#pragma once
// One category of resources or frames.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct ResourceType {
    qint64 id = 0;
    QString name;

    Json toJson() const;
    static ModelResult<ResourceType> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id},
                          NamedField{"name", name}};
    }
    QV_RECORD_MEMBERS(ResourceType)
};

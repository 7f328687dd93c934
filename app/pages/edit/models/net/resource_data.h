#pragma once
// One page of the resource or frame list.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/net/resource_item.h"

#include <QList>
#include <QString>

#include <optional>

struct ResourceData {
    qint64 total = 0;
    QList<ResourceItem> rows;
    qint64 pageCount = 0;

    Json toJson() const;
    static ModelResult<ResourceData> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"total", total},
                          NamedField{"rows", rows},
                          NamedField{"pageCount", pageCount}};
    }
    QV_RECORD_MEMBERS(ResourceData)
};

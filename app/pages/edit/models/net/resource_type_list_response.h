#pragma once
// The service's reply to the resource and frame category lists.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/net/resource_type.h"

#include <QList>
#include <QString>

#include <optional>

struct ResourceTypeListResponse {
    qint64 ret = 0;
    QString msg;
    QList<ResourceType> data;

    Json toJson() const;
    static ModelResult<ResourceTypeListResponse> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"ret", ret},
                          NamedField{"msg", msg},
                          NamedField{"data", data}};
    }
    QV_RECORD_MEMBERS(ResourceTypeListResponse)
};

// The reply text must hold a JSON object.
ModelResult<ResourceTypeListResponse> resourceTypeListResponseFromJson(const QString& text);

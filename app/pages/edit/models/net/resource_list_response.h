#pragma once
// The service's reply to the resource and frame lists.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/net/resource_data.h"

#include <QList>
#include <QString>

#include <optional>

struct ResourceListResponse {
    qint64 ret = 0;
    QString msg;
    ResourceData data;

    Json toJson() const;
    static ModelResult<ResourceListResponse> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"ret", ret},
                          NamedField{"msg", msg},
                          NamedField{"data", data}};
    }
    QV_RECORD_MEMBERS(ResourceListResponse)
};

// The reply text must hold a JSON object.
ModelResult<ResourceListResponse> resourceListResponseFromJson(const QString& text);

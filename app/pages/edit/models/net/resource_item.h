#pragma once
// One clip-art resource or frame of the service's catalogues, or of the user's history.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct ResourceItem {
    qint64 id = 0;
    QString image;
    std::optional<QString> typeIds;
    bool isFrame = false;
    qint64 localAddHistotyTime = 0;  // ms since the epoch of the last use

    Json toJson() const;
    static ModelResult<ResourceItem> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id},
                          NamedField{"image", image},
                          NamedField{"typeIds", typeIds},
                          NamedField{"isFrame", isFrame},
                          NamedField{"localAddHistotyTime", localAddHistotyTime}};
    }
    QV_RECORD_MEMBERS(ResourceItem)
};

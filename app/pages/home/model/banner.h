#pragma once
// One banner of the home page: a picture and the address it opens.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct Banner {
    qint64 id = 0;
    QString image;
    std::optional<QString> link;
    qint64 intervalTime = 0;
    qint64 linkType = 0;

    static ModelResult<Banner> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id}, NamedField{"image", image}, NamedField{"link", link},
            NamedField{"intervalTime", intervalTime}, NamedField{"linkType", linkType}};
    }
    QV_RECORD_MEMBERS(Banner)
};

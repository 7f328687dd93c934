#pragma once
// The request for a share code of one of the user's cloud labels.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct ShareCodeByIdModel {
    QString dev;
    QString devId;
    QString templateId;

    static ModelResult<ShareCodeByIdModel> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"dev", dev}, NamedField{"devId", devId}, NamedField{"templateId", templateId}};
    }
    QV_RECORD_MEMBERS(ShareCodeByIdModel)
};

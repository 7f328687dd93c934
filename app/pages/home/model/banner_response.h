#pragma once
// The banner reply: the banners of a printer model and brand position.
#include "pages/edit/models/base/record_support.h"
#include "pages/home/model/banner.h"

#include <QList>
#include <QString>

#include <optional>

struct BannerResponse {
    QList<Banner> data;
    QString msg;
    qint64 ret = 0;

    static ModelResult<BannerResponse> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"data", data}, NamedField{"msg", msg}, NamedField{"ret", ret}};
    }
    QV_RECORD_MEMBERS(BannerResponse)
};

// The reply text as a BannerResponse; a text that is no JSON object is a format error.
ModelResult<BannerResponse> bannerResponseFromJson(const QString& text);

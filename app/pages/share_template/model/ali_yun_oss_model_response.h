#pragma once
// The reply envelope of the storage credentials request.
#include "pages/edit/models/base/record_support.h"
#include "pages/share_template/model/ali_yun_oss_model.h"

#include <QList>
#include <QString>

#include <optional>

struct AliYunOssModelResponse {
    AliYunOssModel data;
    QString msg;
    qint64 ret = 0;

    static ModelResult<AliYunOssModelResponse> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"data", data}, NamedField{"msg", msg}, NamedField{"ret", ret}};
    }
    QV_RECORD_MEMBERS(AliYunOssModelResponse)
};

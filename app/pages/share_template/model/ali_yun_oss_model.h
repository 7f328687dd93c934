#pragma once
// Temporary credentials for the cloud object storage, as the service issues them.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct AliYunOssModel {
    QString accessKeyId;
    QString accessKeySecret;
    QString assumedRoleId;
    QString bucket;
    QString domain;
    QString endpoint;
    qint64 expiration = 0;
    QString folder;
    QString requestId;
    QString securityToken;

    static ModelResult<AliYunOssModel> fromJson(const Json& json);
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"accessKeyId", accessKeyId}, NamedField{"accessKeySecret", accessKeySecret},
            NamedField{"assumedRoleId", assumedRoleId}, NamedField{"bucket", bucket}, NamedField{"domain", domain},
            NamedField{"endpoint", endpoint}, NamedField{"expiration", expiration}, NamedField{"folder", folder},
            NamedField{"requestId", requestId}, NamedField{"securityToken", securityToken}};
    }
    bool operator==(const AliYunOssModel&) const = default;
    // The secret and the security token are masked: the text form may reach a log.
    QString toString() const;
    friend size_t qHash(const AliYunOssModel& record, size_t seed = 0)
    {
        return RecordSupport::hashFields(record.fields(), seed);
    }
};

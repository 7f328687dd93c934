#pragma once
// The request for a share code of a label that is sent whole.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct ShareCodeByDevIdModel {
    double width = 0;
    double height = 0;
    QString accessKeyId;
    qint64 cableLength = 0;
    qint64 cableRotation = 0;
    QString dev;
    QString devId;
    double gap = 0;
    qint64 isCable = 0;
    qint64 isLengthFixed = 0;
    QString name;
    QString paperCode;
    qint64 paperType = 0;
    QString preview;
    QString ribbonData;
    qint64 rotation = 0;
    qint64 version = 0;

    static ModelResult<ShareCodeByDevIdModel> fromJson(const Json& json);
    Json toJson() const;
    // The request body: the same fields with the keys in alphabetical order.
    Json toMap() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"width", width}, NamedField{"height", height},
            NamedField{"accessKeyId", accessKeyId}, NamedField{"cableLength", cableLength},
            NamedField{"cableRotation", cableRotation}, NamedField{"dev", dev}, NamedField{"devId", devId},
            NamedField{"gap", gap}, NamedField{"isCable", isCable}, NamedField{"isLengthFixed", isLengthFixed},
            NamedField{"name", name}, NamedField{"paperCode", paperCode}, NamedField{"paperType", paperType},
            NamedField{"preview", preview}, NamedField{"ribbonData", ribbonData}, NamedField{"rotation", rotation},
            NamedField{"version", version}};
    }
    QV_RECORD_MEMBERS(ShareCodeByDevIdModel)
};

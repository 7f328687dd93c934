/*
 * Describes one label row as plain values, with conversion from and to JSON and a list of its
 * members by name. The initial values here equal the fallbacks in fromJson, so a row that lacks an
 * optional number or flag reads like a fresh record. A new member needs an entry in fromJson,
 * toJson and fields().
 */
#pragma once
// One row of the cloud and system label lists of the service.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct TemplateDetails {
    qint64 id = 0;
    QString preview;
    QString name;
    double width = 0;
    double height = 0;
    qint64 version = 0;
    double gap = 0;
    // This number and the text in updateTime are read from separate keys; neither is worked out
    // from the other.
    qint64 updateTimeStamp = 0;
    qint64 userId = 0;
    QString paperCode;
    qint64 paperType = 0;
    qint64 rotation = 0;
    QString updateTime;
    QString createTime;
    QString ribbonData;
    qint64 cableLength = 0;
    qint64 cableRotation = 0;
    // Kept as an integer, unlike hasBg and isGap, and read and written as one.
    qint64 isCable = 0;
    bool hasBg = false;
    bool isGap = false;
    QString bgColorImgStr;
    // The one number here that does not start at 0.
    qint64 isLengthFixed = 1;
    QString device;
    QString dev;

    static ModelResult<TemplateDetails> fromJson(const Json& json);
    Json toJson() const;

    // The unused template parameter delays instantiating the body until fields() is called.
    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id}, NamedField{"preview", preview}, NamedField{"name", name},
            NamedField{"width", width}, NamedField{"height", height}, NamedField{"version", version},
            NamedField{"gap", gap}, NamedField{"updateTimeStamp", updateTimeStamp}, NamedField{"userId", userId},
            NamedField{"paperCode", paperCode}, NamedField{"paperType", paperType}, NamedField{"rotation", rotation},
            NamedField{"updateTime", updateTime}, NamedField{"createTime", createTime},
            NamedField{"ribbonData", ribbonData}, NamedField{"cableLength", cableLength},
            NamedField{"cableRotation", cableRotation}, NamedField{"isCable", isCable}, NamedField{"hasBg", hasBg},
            NamedField{"isGap", isGap}, NamedField{"bgColorImgStr", bgColorImgStr},
            NamedField{"isLengthFixed", isLengthFixed}, NamedField{"device", device}, NamedField{"dev", dev}};
    }
    QV_RECORD_MEMBERS(TemplateDetails)
};

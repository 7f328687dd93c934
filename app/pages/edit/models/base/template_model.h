#pragma once
// One label document: identity, printer model and paper, size in millimetres, cable settings,
// print direction, background, the element list as JSON text, times, version and the local
// bookkeeping that only this computer uses (never written to JSON).
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct TemplateModel {
    qint64 id = 0;
    QString device;
    qint64 userId = 0;
    QString name;
    qint64 paperType = 0;
    QString paperCode;
    double width = 0;  // mm
    double height = 0; // mm
    qint64 cableLength = 0;
    qint64 cableRotation = 0;
    qint64 isCable = 0;
    qint64 isLengthFixed = 0;
    QString preview;
    QString ribbonData;
    qint64 rotation = 0; // a PrintRotation value, degrees
    QString createTime;
    QString updateTime;
    qint64 updateTimeStamp = 0; // ms since the epoch
    qint64 version = 0;
    qint64 hasBg = 0;
    QList<QString> bg;
    double gap = 0; // mm
    bool isFixed = false;
    QString bgColorImgStr;
    QList<qint64> templateType;
    QString language;
    // Local bookkeeping: read from JSON when present, never written.
    QString localUUID;
    QString localShareID;
    QString localDirectoryName;
    qint64 localStorageType = 0; // 0 local label, 1 print-history copy, 2 from the service
    std::optional<qint64> localTemplateID;
    qint64 localHistoryPrintNum = 0;
    std::optional<QString> localHistoryPrintDevice;
    qint64 localHistoryPrintTimeMillis = 0;
    bool isPreview = false;

    // The 26 document keys in their fixed order.
    Json toJson() const;
    static ModelResult<TemplateModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id}, NamedField{"device", device}, NamedField{"userId", userId},
                          NamedField{"name", name}, NamedField{"paperType", paperType}, NamedField{"paperCode", paperCode},
                          NamedField{"width", width}, NamedField{"height", height}, NamedField{"cableLength", cableLength},
                          NamedField{"cableRotation", cableRotation}, NamedField{"isCable", isCable},
                          NamedField{"isLengthFixed", isLengthFixed}, NamedField{"preview", preview},
                          NamedField{"ribbonData", ribbonData}, NamedField{"rotation", rotation},
                          NamedField{"createTime", createTime}, NamedField{"updateTime", updateTime},
                          NamedField{"updateTimeStamp", updateTimeStamp}, NamedField{"version", version},
                          NamedField{"hasBg", hasBg}, NamedField{"bg", bg}, NamedField{"gap", gap},
                          NamedField{"isFixed", isFixed}, NamedField{"bgColorImgStr", bgColorImgStr},
                          NamedField{"templateType", templateType}, NamedField{"language", language},
                          NamedField{"localUUID", localUUID}, NamedField{"localShareID", localShareID},
                          NamedField{"localDirectoryName", localDirectoryName},
                          NamedField{"localStorageType", localStorageType}, NamedField{"localTemplateID", localTemplateID},
                          NamedField{"localHistoryPrintNum", localHistoryPrintNum},
                          NamedField{"localHistoryPrintDevice", localHistoryPrintDevice},
                          NamedField{"localHistoryPrintTimeMillis", localHistoryPrintTimeMillis},
                          NamedField{"isPreview", isPreview}};
    }
    QV_RECORD_MEMBERS(TemplateModel)
};

QString templateModelToJson(const TemplateModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<TemplateModel> templateModelFromJson(const QString& text);

// A new document: 50 × 30 mm, gap 5 mm, direction up, version 6, an empty element list, created
// now, with a fresh localUUID.
TemplateModel makeTemplateModel(const QString& name = {});

#pragma once
// One entry of the recently opened list: what is needed to find and reopen a label and to
// show its card, with the count of labels printed through it and when it was last used.
#include "pages/edit/models/base/record_support.h"

#include <QString>

#include <optional>

struct LastOpenModel {
    // An entry cannot exist without its name, size, preview and key.
    LastOpenModel(QString name, double width, double height, QString preview, QString hiveID)
        : name(std::move(name))
        , width(width)
        , height(height)
        , preview(std::move(preview))
        , hiveID(std::move(hiveID))
    {
    }

    qint64 id = 0;
    qint64 userId = 0;
    QString name;
    double width; // mm
    double height; // mm
    QString preview;
    QString hiveID;
    qint64 printNum = 0;
    std::optional<qint64> localHistoryPrintNum;
    std::optional<QString> localHistoryPrintDevice;
    qint64 openTimeMillis = 0;
    QString localUUID;
    QString localDirectoryName;
    qint64 localStorageType = 0;

    // Only the seven keys that identify and show the label.
    Json toJson() const;

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id}, NamedField{"userId", userId}, NamedField{"name", name},
                          NamedField{"width", width}, NamedField{"height", height}, NamedField{"preview", preview},
                          NamedField{"hiveID", hiveID}, NamedField{"printNum", printNum},
                          NamedField{"localHistoryPrintNum", localHistoryPrintNum},
                          NamedField{"localHistoryPrintDevice", localHistoryPrintDevice},
                          NamedField{"openTimeMillis", openTimeMillis}, NamedField{"localUUID", localUUID},
                          NamedField{"localDirectoryName", localDirectoryName},
                          NamedField{"localStorageType", localStorageType}};
    }
    QV_RECORD_MEMBERS(LastOpenModel)
};

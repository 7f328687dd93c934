#pragma once
// One spreadsheet file the user can bind to a label: kept by the service, or added from disk and
// copied into the ExcelFiles folder (isLocalFile).
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct CloudExcelItem {
    std::optional<qint64> userId;
    QString code;  // MD5 of the file, lower-case hex
    std::optional<QString> createTime;
    std::optional<QString> fileName;  // the service's own file name
    std::optional<qint64> fileSize;  // as the service states it, KB
    qint64 id = 0;  // 0 for a local entry
    QString originalName;
    qint64 size = 0;  // bytes
    qint64 timestamp = 0;  // ms since the epoch
    bool isLocalFile = false;
    QString hiveId;  // store key of a local entry
    bool select = false;
    QString listViewId;

    Json toJson() const;
    static ModelResult<CloudExcelItem> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"userId", userId},
                          NamedField{"code", code},
                          NamedField{"createTime", createTime},
                          NamedField{"fileName", fileName},
                          NamedField{"fileSize", fileSize},
                          NamedField{"id", id},
                          NamedField{"originalName", originalName},
                          NamedField{"size", size},
                          NamedField{"timestamp", timestamp},
                          NamedField{"isLocalFile", isLocalFile},
                          NamedField{"hiveId", hiveId},
                          NamedField{"select", select},
                          NamedField{"listViewId", listViewId}};
    }
    QV_RECORD_MEMBERS(CloudExcelItem)
};

/*
 * A plain record of one version answer, which starts out with no new version and the dialog
 * allowed, the same values fromJson passes as fallbacks.
 */
#pragma once
// What the service says about the newest desktop version.
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct VersionModel {
    QString content;
    bool hasNewVersion = false;
    QString installPackagePath;
    QString os;
    QString releaseDate;
    QString version;
    QString currentVersion;
    qint64 versionNum = 0;
    bool showDialog = true;

    static ModelResult<VersionModel> fromJson(const Json& json);
    Json toJson() const;

    // Pairs each member with its JSON key. A new member has to be added here as well as in
    // fromJson and toJson.
    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"content", content}, NamedField{"hasNewVersion", hasNewVersion},
            NamedField{"installPackagePath", installPackagePath}, NamedField{"os", os},
            NamedField{"releaseDate", releaseDate}, NamedField{"version", version},
            NamedField{"currentVersion", currentVersion}, NamedField{"versionNum", versionNum},
            NamedField{"showDialog", showDialog}};
    }
    QV_RECORD_MEMBERS(VersionModel)
};

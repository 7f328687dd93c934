#pragma once
// One clip-art material of the service's catalogue, or of the user's material history.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct MateriaDataModel {
    qint64 id = 0;
    qint64 width = 0;  // pixels
    qint64 height = 0;  // pixels
    qint64 density = 0;
    qint64 favoriteNum = 0;
    QString image = QStringLiteral("String");  // picture address or local path; "String" when none
    qint64 isMyFavorite = 0;
    qint64 style = 0;
    qint64 localAddHistotyTime = 0;  // ms since the epoch of the last use
    QString localHistotyId;

    Json toJson() const;
    static ModelResult<MateriaDataModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"density", density},
                          NamedField{"favoriteNum", favoriteNum},
                          NamedField{"image", image},
                          NamedField{"isMyFavorite", isMyFavorite},
                          NamedField{"style", style},
                          NamedField{"localAddHistotyTime", localAddHistotyTime},
                          NamedField{"localHistotyId", localHistotyId}};
    }
    QV_RECORD_MEMBERS(MateriaDataModel)
};

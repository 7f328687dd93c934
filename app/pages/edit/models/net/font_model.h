#pragma once
// One downloadable font of the service's font catalogue.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct FontModel {
    qint64 id = 0;  // 0 for the catalogue's system-font entry
    QString name;
    QString attachment;
    QString attachmentUrl;  // where the font file is downloaded from
    QString code;
    QString image;  // picture of the font's name; empty: show the name as text
    QString fontTypeIds;
    QList<qint64> fontTypeIdList;
    QString copyright;
    QString protocolName;
    QString protocolLink;

    Json toJson() const;
    static ModelResult<FontModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"id", id},
                          NamedField{"name", name},
                          NamedField{"attachment", attachment},
                          NamedField{"attachmentUrl", attachmentUrl},
                          NamedField{"code", code},
                          NamedField{"image", image},
                          NamedField{"fontTypeIds", fontTypeIds},
                          NamedField{"fontTypeIdList", fontTypeIdList},
                          NamedField{"copyright", copyright},
                          NamedField{"protocolName", protocolName},
                          NamedField{"protocolLink", protocolLink}};
    }
    QV_RECORD_MEMBERS(FontModel)
};

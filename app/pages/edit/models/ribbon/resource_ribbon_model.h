#pragma once
// The record of one clip-art element: a material picture fitted into the element's frame (mm),
// optionally mirrored.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct ResourceRibbonModel {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString imageSrc;
    bool isMirror = false;
    int imageMode = 0;
    int brightness = 0;
    int contrast = 0;
    int extraFlags = 0;
    double rotation = 0;
    bool isLock = false;
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<ResourceRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"imageSrc", imageSrc},
                          NamedField{"isMirror", isMirror},
                          NamedField{"imageMode", imageMode},
                          NamedField{"brightness", brightness},
                          NamedField{"contrast", contrast},
                          NamedField{"extraFlags", extraFlags},
                          NamedField{"rotation", rotation},
                          NamedField{"isLock", isLock},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(ResourceRibbonModel)
};

QString resourceRibbonModelToJson(const ResourceRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<ResourceRibbonModel> resourceRibbonModelFromJson(const QString& text);

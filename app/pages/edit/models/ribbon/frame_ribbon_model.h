#pragma once
// The record of one frame element: a border picture from the frame catalogue over the element's
// frame (mm), optionally mirrored.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct FrameRibbonModel {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
    QString imageSrc;
    int brightness = 0;
    int contrast = 0;
    bool isMirror = false;
    int extraFlags = 0;
    int imageMode = 0;
    bool isLock = false;
    int imageBlackNum = 0;
    int imageDanceNum = 127;
    int imageStyle = 1;
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<FrameRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"rotation", rotation},
                          NamedField{"imageSrc", imageSrc},
                          NamedField{"brightness", brightness},
                          NamedField{"contrast", contrast},
                          NamedField{"isMirror", isMirror},
                          NamedField{"extraFlags", extraFlags},
                          NamedField{"imageMode", imageMode},
                          NamedField{"isLock", isLock},
                          NamedField{"imageBlackNum", imageBlackNum},
                          NamedField{"imageDanceNum", imageDanceNum},
                          NamedField{"imageStyle", imageStyle},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(FrameRibbonModel)
};

QString frameRibbonModelToJson(const FrameRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<FrameRibbonModel> frameRibbonModelFromJson(const QString& text);

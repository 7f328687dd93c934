#pragma once
// The record of one date-and-time element: frame (mm), the moment shown, the patterns of its date
// and time parts, and the text element's font, style, direction and spacing.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon_enum.h"

#include <QList>
#include <QString>

#include <optional>

struct TimeRibbonModel {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool isLock = false;
    int textDir = 0;
    double rotation = 0;
    int dateFormat = 0;  // a DateFormatType value; 0 no date part
    int dateFormatType = 0;  // twin of dateFormat; never consulted
    int timeFormat = 0;  // a TimeFormatType value; 0 no time part
    int timeFormatType = 0;  // twin of timeFormat; never consulted
    bool realTime = false;  // the user chose the current date
    qint64 timestamp = 0;  // seconds, or milliseconds when 10^11 or more
    bool isUnderline = false;
    double fontSize = 0;
    double angel = 0;
    bool isObliqueness = false;
    double lineSpacing = 0;
    double wordSpacing = 0;
    bool isBold = false;
    QString font;
    bool isStrikethrough = false;
    int textAlignment = 0;
    bool antiWhite = false;
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<TimeRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"isLock", isLock},
                          NamedField{"textDir", textDir},
                          NamedField{"rotation", rotation},
                          NamedField{"dateFormat", dateFormat},
                          NamedField{"dateFormatType", dateFormatType},
                          NamedField{"timeFormat", timeFormat},
                          NamedField{"timeFormatType", timeFormatType},
                          NamedField{"realTime", realTime},
                          NamedField{"timestamp", timestamp},
                          NamedField{"isUnderline", isUnderline},
                          NamedField{"fontSize", fontSize},
                          NamedField{"angel", angel},
                          NamedField{"isObliqueness", isObliqueness},
                          NamedField{"lineSpacing", lineSpacing},
                          NamedField{"wordSpacing", wordSpacing},
                          NamedField{"isBold", isBold},
                          NamedField{"font", font},
                          NamedField{"isStrikethrough", isStrikethrough},
                          NamedField{"textAlignment", textAlignment},
                          NamedField{"antiWhite", antiWhite},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(TimeRibbonModel)
};

namespace TimeRibbonModelEX {

Qt::Alignment getAlignment(const TimeRibbonModel& model);
// The moment of `timestamp`: seconds when its magnitude is below 10^11 (every date up to the
// year 5138), milliseconds otherwise.
QDateTime getDateTime(const TimeRibbonModel& model);
// The date part, one space, the time part, in local time; an invalid-argument error for a
// pattern number that no member carries.
ModelResult<QString> getShowText(const TimeRibbonModel& model);

} // namespace TimeRibbonModelEX

QString timeRibbonModelToJson(const TimeRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<TimeRibbonModel> timeRibbonModelFromJson(const QString& text);

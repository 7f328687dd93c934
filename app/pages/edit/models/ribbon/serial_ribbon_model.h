#pragma once
// The record of one serial-number element: frame (mm), the number that grows from label to label
// with its fixed texts, and the text element's font, style, direction and spacing.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon_enum.h"

#include <QList>
#include <QString>

#include <optional>

struct SerialRibbonModel {
    double width = 0;
    double height = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
    bool isLock = false;
    QString prefix;
    QString startValue;  // decimal digits; its length is the padded width
    int incrementValue = 0;
    QString suffix;
    int textDir = 0;
    int textAlignment = 0;
    bool isBold = false;
    bool isStrikethrough = false;
    bool isObliqueness = false;
    qint64 timestamp = 0;  // seconds; carried, never interpreted
    double lineSpacing = 0;
    QString font;
    double angel = 0;
    bool antiWhite = false;
    double wordSpacing = 0;
    bool isUnderline = false;
    double fontSize = 0;
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON
    int index = 0;  // label of the print run being drawn, from 1; 0 while editing

    Json toJson() const;
    static ModelResult<SerialRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"rotation", rotation},
                          NamedField{"isLock", isLock},
                          NamedField{"prefix", prefix},
                          NamedField{"startValue", startValue},
                          NamedField{"incrementValue", incrementValue},
                          NamedField{"suffix", suffix},
                          NamedField{"textDir", textDir},
                          NamedField{"textAlignment", textAlignment},
                          NamedField{"isBold", isBold},
                          NamedField{"isStrikethrough", isStrikethrough},
                          NamedField{"isObliqueness", isObliqueness},
                          NamedField{"timestamp", timestamp},
                          NamedField{"lineSpacing", lineSpacing},
                          NamedField{"font", font},
                          NamedField{"angel", angel},
                          NamedField{"antiWhite", antiWhite},
                          NamedField{"wordSpacing", wordSpacing},
                          NamedField{"isUnderline", isUnderline},
                          NamedField{"fontSize", fontSize},
                          NamedField{"ribbonUUID", ribbonUUID},
                          NamedField{"index", index}};
    }
    QV_RECORD_MEMBERS(SerialRibbonModel)
};

namespace SerialRibbonModelEX {

Qt::Alignment getAlignment(const SerialRibbonModel& model);
// The number of label `index`: startValue itself up to label 1, else startValue + (index − 1) ×
// incrementValue padded with zeros to the length of startValue. Counted on the digit string, so
// any length works; a startValue that is not all digits shows unchanged.
QString getNumber(const SerialRibbonModel& model);
// prefix, number, suffix.
QString getShowText(const SerialRibbonModel& model);

} // namespace SerialRibbonModelEX

QString serialRibbonModelToJson(const SerialRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<SerialRibbonModel> serialRibbonModelFromJson(const QString& text);

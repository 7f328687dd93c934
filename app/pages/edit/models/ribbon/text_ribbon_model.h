#pragma once
// The record of one text element: frame (mm), text, font and style, direction, spacing and an
// optional spreadsheet binding.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/ribbon_enum.h"

#include <QList>
#include <QString>

#include <optional>

struct TextRibbonModel {
    double x = 0;
    double y = 0;
    double width = 28;
    double height = 2.9;
    double fontSize = 3;  // mm
    QString content;
    bool isLock = false;
    QString font;  // empty: the system font
    bool isBold = false;
    int textAlignment = 0;  // a TextAlignmentType value
    int textDir = 0;  // a TextDirectionAlignmentType value
    bool isObliqueness = false;
    double rotation = 0;
    double wordSpacing = 0;  // canvas dots
    double lineSpacing = 0;
    bool isUnderline = false;
    bool isStrikethrough = false;
    bool antiWhite = false;
    double angel = 0;  // arc angle, degrees
    QString excelFileName;  // bound spreadsheet; empty when unbound
    QString excelColumnName;
    QString excelColumCoordinate;  // column letters
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<TextRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"fontSize", fontSize},
                          NamedField{"content", content},
                          NamedField{"isLock", isLock},
                          NamedField{"font", font},
                          NamedField{"isBold", isBold},
                          NamedField{"textAlignment", textAlignment},
                          NamedField{"textDir", textDir},
                          NamedField{"isObliqueness", isObliqueness},
                          NamedField{"rotation", rotation},
                          NamedField{"wordSpacing", wordSpacing},
                          NamedField{"lineSpacing", lineSpacing},
                          NamedField{"isUnderline", isUnderline},
                          NamedField{"isStrikethrough", isStrikethrough},
                          NamedField{"antiWhite", antiWhite},
                          NamedField{"angel", angel},
                          NamedField{"excelFileName", excelFileName},
                          NamedField{"excelColumnName", excelColumnName},
                          NamedField{"excelColumCoordinate", excelColumCoordinate},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(TextRibbonModel)
};

namespace TextRibbonModelEX {

Qt::Alignment getAlignment(const TextRibbonModel& model);
bool hasBindExcel(const TextRibbonModel& model);

} // namespace TextRibbonModelEX

QString textRibbonModelToJson(const TextRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<TextRibbonModel> textRibbonModelFromJson(const QString& text);

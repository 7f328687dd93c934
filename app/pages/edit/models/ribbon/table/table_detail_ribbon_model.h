#pragma once
// One cell of a table element: its text and text style, inner size (mm), inversion, and on the
// anchor of a merged group the group's text and the cells it covers.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct TableDetailRibbonModel {
    QString content;
    double contentW = 15;  // mm, without grid lines
    double contentH = 5;  // mm, without grid lines
    bool antiWhite = false;
    int textAlignment = 1;
    bool isBold = false;
    bool isUnderline = false;
    QString font;  // empty: "PingFang"
    double fontSize = 3;  // mm
    bool isStrikethrough = false;
    double wordSpacing = 0;  // canvas dots
    double lineSpacing = 1;
    bool isObliqueness = false;
    OptionalBox<TableDetailRibbonModel> mergeText;  // anchor only: the group's text and style
    QList<QList<int>> joinModelPosition;  // anchor only: [row, column] of every cell of the group

    Json toJson() const;
    static ModelResult<TableDetailRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"content", content},
                          NamedField{"contentW", contentW},
                          NamedField{"contentH", contentH},
                          NamedField{"antiWhite", antiWhite},
                          NamedField{"textAlignment", textAlignment},
                          NamedField{"isBold", isBold},
                          NamedField{"isUnderline", isUnderline},
                          NamedField{"font", font},
                          NamedField{"fontSize", fontSize},
                          NamedField{"isStrikethrough", isStrikethrough},
                          NamedField{"wordSpacing", wordSpacing},
                          NamedField{"lineSpacing", lineSpacing},
                          NamedField{"isObliqueness", isObliqueness},
                          NamedField{"mergeText", mergeText},
                          NamedField{"joinModelPosition", joinModelPosition}};
    }
    QV_RECORD_MEMBERS(TableDetailRibbonModel)
};

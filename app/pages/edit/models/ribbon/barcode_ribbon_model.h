#pragma once
// The record of one one-dimensional barcode element: frame (mm), the encoded data, the symbology and
// the position of the human-readable text.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct BarcodeRibbonModel {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString content;  // stored unfiltered
    QString codeString;  // carried unchanged
    double rotation = 0;
    int encondingType = 0;  // a BarcodeEncodingType value
    double fontSize = 2.4;  // mm
    bool isLock = false;
    int style = 2;  // 0 no text, 1 above, 2 below the bars
    int wordSpacing = 0;  // carried unchanged
    QString excelFileName;  // bound spreadsheet; empty when unbound
    QString excelColumnName;
    QString excelColumCoordinate;  // column letters
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<BarcodeRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"content", content},
                          NamedField{"codeString", codeString},
                          NamedField{"rotation", rotation},
                          NamedField{"encondingType", encondingType},
                          NamedField{"fontSize", fontSize},
                          NamedField{"isLock", isLock},
                          NamedField{"style", style},
                          NamedField{"wordSpacing", wordSpacing},
                          NamedField{"excelFileName", excelFileName},
                          NamedField{"excelColumnName", excelColumnName},
                          NamedField{"excelColumCoordinate", excelColumCoordinate},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(BarcodeRibbonModel)
};

namespace BarcodeRibbonModelEX {

bool hasBindExcel(const BarcodeRibbonModel& model);

} // namespace BarcodeRibbonModelEX

QString barcodeRibbonModelToJson(const BarcodeRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<BarcodeRibbonModel> barcodeRibbonModelFromJson(const QString& text);

#pragma once
// The record of one two-dimensional code element (QR, PDF417, Data Matrix, Aztec): frame (mm), the
// encoded data, the symbology and its spreadsheet binding.
#include "pages/edit/models/base/json_writer.h"
#include "pages/edit/models/base/record_support.h"

#include <QList>
#include <QString>

#include <optional>

struct QrRibbonModel {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString content;
    int encodingType = 0;  // a QrcodeEncodingType value
    bool isLock = false;
    double rotation = 0;
    QString excelFileName;  // bound spreadsheet; empty when unbound
    QString excelColumnName;
    QString excelColumCoordinate;  // column letters
    QString ribbonUUID;  // identity, from the wrapper; never in the element JSON

    Json toJson() const;
    static ModelResult<QrRibbonModel> fromJson(const Json& json);

    template <int = 0>
    auto fields() const
    {
        return std::tuple{NamedField{"x", x},
                          NamedField{"y", y},
                          NamedField{"width", width},
                          NamedField{"height", height},
                          NamedField{"content", content},
                          NamedField{"encodingType", encodingType},
                          NamedField{"isLock", isLock},
                          NamedField{"rotation", rotation},
                          NamedField{"excelFileName", excelFileName},
                          NamedField{"excelColumnName", excelColumnName},
                          NamedField{"excelColumCoordinate", excelColumCoordinate},
                          NamedField{"ribbonUUID", ribbonUUID}};
    }
    QV_RECORD_MEMBERS(QrRibbonModel)
};

namespace QrRibbonModelEX {

bool hasBindExcel(const QrRibbonModel& model);

} // namespace QrRibbonModelEX

QString qrRibbonModelToJson(const QrRibbonModel& model);
// The text must hold a JSON object: a format error for text that is not JSON, a type error else.
ModelResult<QrRibbonModel> qrRibbonModelFromJson(const QString& text);

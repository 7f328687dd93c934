#pragma once
// The envelope of a printer-model catalogue, from the service or the asset file.
#include "pages/home/model/printer_info_model.h"

struct PrinterInfoModelReq {
    qint64 ret = 0;
    QString msg;
    QList<PrinterInfoModel> data;

    Json toJson() const;
    static ModelResult<PrinterInfoModelReq> fromJson(const Json& json);

    template <int = 0>
    auto fields() const { return std::tuple{NamedField{"ret", ret}, NamedField{"msg", msg}, NamedField{"data", data}}; }
    QV_RECORD_MEMBERS(PrinterInfoModelReq)
};

// Parses the text, which must hold a JSON object with all three keys.
ModelResult<PrinterInfoModelReq> printerInfoModelReqFromJson(const QString& text);

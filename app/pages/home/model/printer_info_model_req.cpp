/*
 * Reads and writes the printer catalogue reply: a status number, a message and the list of models.
 * Both entry points share one reader and differ only in whether they start from parsed JSON or
 * from text.
 */
#include "pages/home/model/printer_info_model_req.h"

namespace {

PrinterInfoModelReq readPrinterInfoReq(const Json& json)
{
    const JsonReader r(json, "PrinterInfoModelReq");
    PrinterInfoModelReq req;
    req.ret = r.requiredInteger("ret");
    req.msg = r.requiredText("msg");
    // The reply is taken whole or not at all: one unreadable model ends the read, and no partial
    // list is returned.
    for (const Json& item : r.requireArray(r.require("data"), "data"))
        req.data.append(PrinterInfoModel::read(item));
    return req;
}

} // namespace

Json PrinterInfoModelReq::toJson() const
{
    Json j = Json::object();
    j["ret"] = ret;
    j["msg"] = JsonText::utf8(msg);
    Json array = Json::array();
    for (const PrinterInfoModel& model : data)
        array.push_back(model.toJson());
    j["data"] = array;
    return j;
}

ModelResult<PrinterInfoModelReq> PrinterInfoModelReq::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readPrinterInfoReq(json); });
}

ModelResult<PrinterInfoModelReq> printerInfoModelReqFromJson(const QString& text)
{
    // Parsing happens inside catching() too, so malformed text and bad fields reach the caller in
    // the same way.
    return JsonText::catching([&] { return readPrinterInfoReq(JsonText::parseObject(text, "PrinterInfoModelReq")); });
}

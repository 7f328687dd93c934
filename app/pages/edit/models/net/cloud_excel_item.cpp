#include "pages/edit/models/net/cloud_excel_item.h"

namespace {

CloudExcelItem readCloudExcelItem(const Json& json)
{
    const JsonReader r(json, "CloudExcelItem");
    CloudExcelItem m;
    m.userId = r.optionalInteger("userId");
    m.code = r.text("code");
    m.createTime = r.optionalText("createTime");
    m.fileName = r.optionalText("fileName");
    m.fileSize = r.optionalInteger("fileSize");
    m.id = r.integer("id", 0);
    m.originalName = r.text("originalName");
    m.size = r.integer("size", 0);
    m.timestamp = r.integer("timestamp", 0);
    m.isLocalFile = r.boolean("isLocalFile", false);
    m.hiveId = r.text("hiveId");
    m.select = r.boolean("select", false);
    m.listViewId = r.text("listViewId");
    return m;
}

} // namespace

Json CloudExcelItem::toJson() const
{
    Json j = Json::object();
    j["userId"] = JsonWrite::of(userId);
    j["code"] = JsonWrite::of(code);
    j["createTime"] = JsonWrite::of(createTime);
    j["fileName"] = JsonWrite::of(fileName);
    j["fileSize"] = JsonWrite::of(fileSize);
    j["id"] = JsonWrite::of(id);
    j["originalName"] = JsonWrite::of(originalName);
    j["size"] = JsonWrite::of(size);
    j["timestamp"] = JsonWrite::of(timestamp);
    j["isLocalFile"] = JsonWrite::of(isLocalFile);
    j["hiveId"] = JsonWrite::of(hiveId);
    j["select"] = JsonWrite::of(select);
    j["listViewId"] = JsonWrite::of(listViewId);
    return j;
}

ModelResult<CloudExcelItem> CloudExcelItem::fromJson(const Json& json)
{
    return JsonText::catching([&] { return readCloudExcelItem(json); });
}

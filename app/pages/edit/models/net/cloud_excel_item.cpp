/*
 * Reads and writes a spreadsheet entry as a JSON object with 13 keys. The key names are spelled
 * out in both the reader and toJson, so a rename or a new field has to be made in both, and in
 * fields() too.
 */
#include "pages/edit/models/net/cloud_excel_item.h"

namespace {

CloudExcelItem readCloudExcelItem(const Json& json)
{
    const JsonReader r(json, "CloudExcelItem");
    CloudExcelItem m;
    // The optional fields are read without a fallback value, which lets the record tell "not
    // given" from 0 or an empty text. The plain integers below fall back to 0 and the flags to
    // false.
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
    // 13 matches the number of add calls below; keep them in step.
    Json j = JsonWrite::object(13);
    JsonWrite::add(j, "userId", JsonWrite::of(userId));
    JsonWrite::add(j, "code", JsonWrite::of(code));
    JsonWrite::add(j, "createTime", JsonWrite::of(createTime));
    JsonWrite::add(j, "fileName", JsonWrite::of(fileName));
    JsonWrite::add(j, "fileSize", JsonWrite::of(fileSize));
    JsonWrite::add(j, "id", JsonWrite::of(id));
    JsonWrite::add(j, "originalName", JsonWrite::of(originalName));
    JsonWrite::add(j, "size", JsonWrite::of(size));
    JsonWrite::add(j, "timestamp", JsonWrite::of(timestamp));
    JsonWrite::add(j, "isLocalFile", JsonWrite::of(isLocalFile));
    JsonWrite::add(j, "hiveId", JsonWrite::of(hiveId));
    JsonWrite::add(j, "select", JsonWrite::of(select));
    JsonWrite::add(j, "listViewId", JsonWrite::of(listViewId));
    return j;
}

ModelResult<CloudExcelItem> CloudExcelItem::fromJson(const Json& json)
{
    // A read error thrown inside the lambda comes back as the ModelResult's error.
    return JsonText::catching([&] { return readCloudExcelItem(json); });
}

#include "pages/share_template/model/ali_yun_oss_model.h"

#include "pages/record_lists.h"

ModelResult<AliYunOssModel> AliYunOssModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "AliYunOssModel");
        AliYunOssModel m;
        m.accessKeyId = r.requiredText("accessKeyId");
        m.accessKeySecret = r.requiredText("accessKeySecret");
        m.assumedRoleId = r.requiredText("assumedRoleId");
        m.bucket = r.requiredText("bucket");
        m.domain = r.requiredText("domain");
        m.endpoint = r.requiredText("endpoint");
        m.expiration = r.requiredInteger("expiration");
        m.folder = r.requiredText("folder");
        m.requestId = r.requiredText("requestId");
        m.securityToken = r.requiredText("securityToken");
        return m;
    });
}

Json AliYunOssModel::toJson() const
{
    Json j = Json::object();
    j["accessKeyId"] = JsonText::utf8(accessKeyId);
    j["accessKeySecret"] = JsonText::utf8(accessKeySecret);
    j["assumedRoleId"] = JsonText::utf8(assumedRoleId);
    j["bucket"] = JsonText::utf8(bucket);
    j["domain"] = JsonText::utf8(domain);
    j["endpoint"] = JsonText::utf8(endpoint);
    j["expiration"] = expiration;
    j["folder"] = JsonText::utf8(folder);
    j["requestId"] = JsonText::utf8(requestId);
    j["securityToken"] = JsonText::utf8(securityToken);
    return j;
}

QString AliYunOssModel::toString() const
{
    AliYunOssModel shown = *this;
    shown.accessKeySecret = shown.securityToken = QStringLiteral("***");
    return RecordSupport::recordText("AliYunOssModel", shown.fields());
}

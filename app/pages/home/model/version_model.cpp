/*
 * Converts the version record to and from JSON under the same nine keys, so a key changed in one
 * direction must change in the other. Reading goes through one JsonReader inside
 * JsonText::catching, which yields the ModelResult.
 */
#include "pages/home/model/version_model.h"

#include "pages/record_lists.h"

ModelResult<VersionModel> VersionModel::fromJson(const Json& json)
{
    return JsonText::catching([&] {
        const JsonReader r(json, "VersionModel");
        VersionModel m;
        m.content = r.text("content");
        m.hasNewVersion = r.boolean("hasNewVersion", false);
        m.installPackagePath = r.text("installPackagePath");
        m.os = r.text("os");
        m.releaseDate = r.text("releaseDate");
        m.version = r.text("version");
        m.currentVersion = r.text("currentVersion");
        m.versionNum = r.integer("versionNum", 0);
        // The fallback is true here, unlike hasNewVersion above, in line with the member defaults.
        m.showDialog = r.boolean("showDialog", true);
        return m;
    });
}

Json VersionModel::toJson() const
{
    Json j = Json::object();
    // Texts go through JsonText::utf8; flags and the number are assigned as they are.
    j["content"] = JsonText::utf8(content);
    j["hasNewVersion"] = hasNewVersion;
    j["installPackagePath"] = JsonText::utf8(installPackagePath);
    j["os"] = JsonText::utf8(os);
    j["releaseDate"] = JsonText::utf8(releaseDate);
    j["version"] = JsonText::utf8(version);
    j["currentVersion"] = JsonText::utf8(currentVersion);
    j["versionNum"] = versionNum;
    j["showDialog"] = showDialog;
    return j;
}

/*
 * Builds request paths, without the base address, which baseUrl gives separately. Text parts pass
 * through pathSegment under the rule for their kind, and a refused part yields no path at all;
 * numeric ids are appended as they are. Most one-part paths with text share the helper joined,
 * while fixed paths and ids are put together in place.
 */
#include "manager/net/api.h"

#include "common/web/platform_info.h"
#include "env/env.h"
#include "manager/net/path_segment.h"

namespace {

// Neither prefix nor segment is checked or encoded, so both must be literals with their own
// slashes. If part is accepted and encoded as X1, "/api/templateVip" and "/getCategory/" give
// "/api/templateVip/getCategory/X1".
std::optional<QString> joined(const char* prefix, const char* segment, const QString& part, SegmentRule rule)
{
    const std::optional<QString> encoded = pathSegment(part, rule);
    if (!encoded)
        return std::nullopt;
    return QLatin1String(prefix) + QLatin1String(segment) + *encoded;
}

constexpr const char* kTemplate = "/api/templateVip";

} // namespace

QString API::baseUrl()
{
    return Env::_getEnvConfig().baseUrl;
}

NetHeaders API::defHeaders(const QString& appVersion)
{
    // Lower-cased once and sent twice, as os and as deviceModel. The accessToken, language and
    // model headers start out empty.
    const QString os = systemName().toLower();
    return {
        {"Accept", QStringLiteral("application/json,text/json,text/javascript,text/plain,text/html")},
        {"Content-type", QStringLiteral("application/json")},
        {"accessToken", QString()},
        {"language", QString()},
        {"os", os},
        {"osVersion", systemVersion()},
        {"deviceModel", os},
        {"appVersion", appVersion},
        {"model", QString()},
    };
}

QString APIxAccount::path(const char* segment)
{
    return QLatin1String(prefix) + QLatin1String(segment);
}

// Codes are checked under SegmentRule::code, the same rule that share codes go through in
// getShareTemplate.
std::optional<QString> APIxAccount::verifyEmailByCode(const QString& code)
{
    return joined(prefix, "/verifyEmailByCode/", code, SegmentRule::code);
}

// A number needs no encoding, and QString::number does not group digits by locale: 1234 gives
// "/api/user/getCountryName/1234".
QString APIxAccount::getCountryName(qint64 id)
{
    return QLatin1String(prefix) + QLatin1String("/getCountryName/") + QString::number(id);
}

QString APIxFirmware::verifyForDesk()
{
    return QStringLiteral("/api/firmware/verifyForDesk");
}

// The segment brings its own leading slash, and a trailing one when a value is to follow, as in
// getTmplById.
QString APIxTemplate::path(const char* segment)
{
    return QLatin1String(kTemplate) + QLatin1String(segment);
}

QString APIxTemplate::getTmplById(qint64 id)
{
    return path("/getTmpl2/") + QString::number(id);
}

QString APIxTemplate::getSysTmplById(qint64 id)
{
    return path("/getSysTmpl2/") + QString::number(id);
}

std::optional<QString> APIxTemplate::getSizeCategory(const QString& deviceName)
{
    return joined(kTemplate, "/getSizeCategory/", deviceName, SegmentRule::deviceName);
}

std::optional<QString> APIxTemplate::getPersonalSizeCategory(const QString& deviceName)
{
    return joined(kTemplate, "/getPersonalSizeCategory/", deviceName, SegmentRule::deviceName);
}

std::optional<QString> APIxTemplate::getCategory(const QString& deviceName)
{
    return joined(kTemplate, "/getCategory/", deviceName, SegmentRule::deviceName);
}

std::optional<QString> APIxTemplate::uploadExcel(const QString& md5)
{
    return joined(kTemplate, "/uploadExcel/", md5, SegmentRule::md5);
}

std::optional<QString> APIxTemplate::uploadTemplateExcel(const QString& md5)
{
    return joined(kTemplate, "/uploadTemplateExcel/", md5, SegmentRule::md5);
}

// Has two outside parts, so it cannot use joined. Both are checked before anything is built, and
// one refusal is enough for no path. Parts encoded as a.xls and t1 end the path with
// "/download/a.xls/t1".
std::optional<QString> APIxTemplate::downloadExcel(const QString& fileName, const QString& accessToken)
{
    const std::optional<QString> name = pathSegment(fileName, SegmentRule::fileName);
    const std::optional<QString> token = pathSegment(accessToken, SegmentRule::token);
    if (!name || !token)
        return std::nullopt;
    return path("/download/") + *name + QLatin1Char('/') + *token;
}

// Lies under /api/template, not /api/templateVip, so it must not be built with path().
QString APIxTemplate::parseXls()
{
    return QStringLiteral("/api/template/parseXls");
}

std::optional<QString> APIxLabel::getTypeList(const QString& deviceName)
{
    return joined("/api/label", "/getTypeList/", deviceName, SegmentRule::deviceName);
}

QString APIxLabel::getLabelList()
{
    return QStringLiteral("/api/label/getLabelList");
}

QString APIxMaterial::collectMaterial(qint64 id)
{
    return QStringLiteral("/api/materialVip/favorite/") + QString::number(id);
}

std::optional<QString> APIxShare::getShareTemplate(const QString& code)
{
    return joined("/api/share", "/v2/getShareTemplate/", code, SegmentRule::code);
}

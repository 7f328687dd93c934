#pragma once
// The service's base address, its default request headers and the request paths by area.
// A path with a part from outside carries it checked and percent-encoded (path_segment.h);
// such a path is none when the part fails the check.
#include "manager/net/net_headers.h"

#include <QString>

#include <optional>

namespace API {
// The base address of this build's environment.
QString baseUrl();
// The nine default headers for the application's version text, in their order.
NetHeaders defHeaders(const QString& appVersion);
} // namespace API

namespace APIxAccount {
inline constexpr const char* prefix = "/api/user";
QString path(const char* segment);
std::optional<QString> verifyEmailByCode(const QString& code);
QString getCountryName(qint64 id);
} // namespace APIxAccount

namespace APIxFirmware {
QString verifyForDesk();
} // namespace APIxFirmware

namespace APIxTemplate {
QString path(const char* segment);
QString getTmplById(qint64 id);
QString getSysTmplById(qint64 id);
std::optional<QString> getSizeCategory(const QString& deviceName);
std::optional<QString> getPersonalSizeCategory(const QString& deviceName);
std::optional<QString> getCategory(const QString& deviceName);
std::optional<QString> uploadExcel(const QString& md5);
std::optional<QString> uploadTemplateExcel(const QString& md5);
std::optional<QString> downloadExcel(const QString& fileName, const QString& accessToken);
QString parseXls();
} // namespace APIxTemplate

namespace APIxLabel {
std::optional<QString> getTypeList(const QString& deviceName);
QString getLabelList();
} // namespace APIxLabel

namespace APIxMaterial {
QString collectMaterial(qint64 id);
} // namespace APIxMaterial

namespace APIxShare {
std::optional<QString> getShareTemplate(const QString& code);
} // namespace APIxShare

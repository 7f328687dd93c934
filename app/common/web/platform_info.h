#pragma once
// The operating system's name and version, for the service's request headers.
#include <QString>

// The name of the operating system's kind ("linux", "windows").
QString systemName();
// The version number in the operating system's version text.
QString systemVersion();
// The first run of digits and dots in `versionText`, or "未找到版本号" when it has no digit.
QString versionNumberIn(const QString& versionText);

#pragma once
// The application's version text: the product version up to its first "+" ("1.2.0").
#include <QString>

QString packageVersion();
QString versionBeforePlus(const QString& productVersion);

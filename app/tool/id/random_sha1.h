#pragma once
// Random identifiers: 40 lower-case hexadecimal digits naming label folders and uploads.
#include <QString>

QString randomSHA1();

// A label folder name: exactly 40 lower-case hexadecimal digits.
bool isLabelFolderName(const QString& name);

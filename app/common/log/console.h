#pragma once
// Plain developer lines on standard output, printed in every build (unlike the loggers).
#include <QString>

void consoleLine(const QString& text);

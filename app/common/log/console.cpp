/*
 * Writes a line as UTF-8 and flushes at once, so it shows even when stdout is buffered.
 */
#include "common/log/console.h"

#include <cstdio>

void consoleLine(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

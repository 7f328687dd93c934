/*
 * Reads and resets the kernel's high-water mark of resident memory through /proc/self; peakMiB()
 * gives 0 where that cannot be read.
 */
#include "support/peak_memory.h"

#include <QByteArray>
#include <QFile>

double peakMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel counts in kB: "VmHWM: 20480 kB" gives 20.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

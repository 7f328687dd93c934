/*
 * Parses the key list, whose path the build passes in as a macro, into entries in file order,
 * leaving out blank lines and those starting with #.
 */
#include "catalog_key_list.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

std::vector<KeyListEntry> readKeyList()
{
    QFile file(QStringLiteral(QV_CATALOG_KEYS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<KeyListEntry> keys;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        KeyListEntry entry{parts.at(0)};
        // "printHistoryPage values=3" splits in two, and cutting the seven characters of "values="
        // leaves 3. A lone key keeps 0.
        if (parts.size() > 1)
            entry.valueCount = parts.at(1).mid(QStringLiteral("values=").size()).toInt();
        keys.push_back(entry);
    }
    return keys;
}

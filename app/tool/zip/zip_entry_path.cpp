/*
 * Checks an entry name in the order empty, absolute, drive letter, null character, and then
 * rebuilds the path from its parts. The checks run on the name after its separators are unified,
 * while error texts quote the name as it was passed in.
 */
#include "tool/zip/zip_entry_path.h"

#include <QStringList>

namespace {

ZipEntryPath refused(const QString& why, const QString& name)
{
    ZipEntryPath result;
    result.error = why + QStringLiteral(": \"") + name + QLatin1Char('"');
    return result;
}

// Matches ASCII letters only, and also "C:file", which has no separator after the colon.
bool startsWithDriveLetter(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).unicode() < 0x80 && name.at(0).isLetter();
}

} // namespace

ZipEntryPath zipEntryPath(const QString& entryName)
{
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.isEmpty())
        return refused(QStringLiteral("Empty entry name"), entryName);
    // A second separator is what is left of "//host/share" or "\\host\share".
    if (name.startsWith(QLatin1Char('/')))
        return refused(QStringLiteral("Absolute entry name"), entryName);
    if (startsWithDriveLetter(name))
        return refused(QStringLiteral("Entry name with a drive letter"), entryName);
    if (name.contains(QChar(0)))
        return refused(QStringLiteral("Entry name with a null character"), entryName);

    QStringList parts;
    // Empty and "." parts drop out, so "\a\.\b\\" becomes "a/b".
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return refused(QStringLiteral("Entry name leaves the target folder"), entryName);
        if (part != QLatin1String("."))
            parts.append(part);
    }
    ZipEntryPath result;
    // Taken from the name, because joining the parts loses the trailing separator.
    result.isFolder = name.endsWith(QLatin1Char('/'));
    result.relativePath = parts.join(QLatin1Char('/'));
    if (result.relativePath.isEmpty())
        return refused(QStringLiteral("Empty entry name"), entryName);
    return result;
}

/*
 * Turns a font name and a download address into two file paths in the font folder, one for the
 * font and one for its compressed download. Both results pass through isInside, and an empty
 * string tells the caller that no usable path came out.
 */
#include "pages/edit/provider/net/font_file_names.h"

#include "manager/net/net_download.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace FontFileNames {

bool isInside(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The parent must equal the folder itself. For the folder /f, the path /f/../x.ttf cleans to
    // /x.ttf with parent /, and /f/a/x.ttf has parent /f/a; both give false.
    return QFileInfo(full).absolutePath() == base;
}

QString ttfFilePath(const QString& folder, const QString& fontName)
{
    QString name = fontName;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    // Keep names that differ only in their slashes apart.
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    name = net_download::safeFileName(name + QStringLiteral(".ttf"));
    if (name == QLatin1String("download") || name == QLatin1String("ttf"))
        return {};
    const QString path = folder + QLatin1Char('/') + name;
    return isInside(folder, path) ? path : QString();
}

QString compressedFilePath(const QString& folder, const QString& address, const QString& ttfPath)
{
    QString path = folder + QLatin1Char('/') + net_download::safeFileName(QUrl(address));
    // An address ending in the font's own file name, say A.ttf, would give one path for both
    // files; the download then goes to A.ttf.gz.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(ttfPath).absoluteFilePath())
        path += QStringLiteral(".gz");
    return isInside(folder, path) ? path : QString();
}

} // namespace FontFileNames

/*
 * Decides whether a local file may be uploaded by resolving its path and looking for the result
 * below one of the program's picture folders.
 */
#include "pages/share_template/provider/uploadable_picture.h"

#include "tool/file/file_tool.h"

#include <QDir>
#include <QFileInfo>

namespace UploadablePicture {

QStringList folders()
{
    const FileTool& files = fileTool();
    QStringList list;
    for (const QString& folder : {files.templateDirPath(), files.templateHistoryDirPath(), files.imageHistoryDirPath(),
                                  files.cacheDirectoryPath()}) {
        if (!folder.isEmpty())
            list.append(folder);
    }
    return list;
}

bool isAllowedIn(const QString& path, const QStringList& folders)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo file(path);
    // Empty when the file does not exist, which the next test turns into a refusal.
    const QString real = file.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile())
        return false;
    for (const QString& folder : folders) {
        // The folder is resolved as well, since a link in its own path would otherwise keep its
        // files from matching.
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The added slash keeps /data/cache from matching /data/cache2/a.png.
        if (!root.isEmpty() && real.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool isAllowed(const QString& path)
{
    return isAllowedIn(path, folders());
}

} // namespace UploadablePicture

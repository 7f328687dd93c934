#include "pages/edit/provider/save/label_folder_files.h"

#include "tool/image/image_tool.h"

#include <QDateTime>
#include <QSaveFile>

namespace LabelFolderFiles {

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

bool storeFetchedPreview(const QString& path, int status, const QByteArray& body)
{
    if (status != 200 || ImageTool::decodeImage(body).isNull())
        return false;
    return !writeWhole(path, body).has_value();
}

QString updateTimeText(qint64 msSinceEpoch)
{
    // The clock has millisecond resolution, so the microsecond digits are always zero and
    // therefore never written.
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace LabelFolderFiles

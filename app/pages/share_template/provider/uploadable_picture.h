#pragma once
// Which local files a label may carry into the cloud. Picture paths come from label files that
// other users may have made, and uploads are readable by anyone: only files inside the
// program's own picture folders go; any other path counts as a missing picture.
#include <QString>
#include <QStringList>

namespace UploadablePicture {

// The label folders, the print-history folders, the picture history and the cache folder.
QStringList folders();
// An existing file strictly inside one of the folders, after links and ".." are resolved.
bool isAllowedIn(const QString& path, const QStringList& folders);
bool isAllowed(const QString& path);

} // namespace UploadablePicture

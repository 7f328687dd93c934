#pragma once
// Backup of the whole local label library into one password-protected archive, and restore of
// such an archive as new labels. The archive holds `jsonModels.txt` (folder name → the label's
// JSON text) and one folder per label with that label's files. Both run on the UI thread and
// keep their fixed pauses on the app clock.
#include "pages/setting/backup/backup_context.h"
#include "tool/id/random_sha1.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace BackupRestore {

struct BackupResult {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct RestoreResult {
    enum class Outcome { restored, partial, failed };
    Outcome outcome = Outcome::failed;
    int restored = 0;
    QStringList failedNames;  // labels whose files could not be restored
    QString error;            // why a failed restore added nothing
};

// Writes the archive to `archivePath`; `done` hears the outcome. Nothing is left at the path
// when the backup fails. Dropped silently when `guard` goes first.
void backup(const QString& archivePath, const BackupContext& context, QObject* guard,
            std::function<void(const BackupResult&)> done);

// Adds every label of the archive to the local library as a new label. A hostile or damaged
// archive adds nothing; a label whose files are missing or unusable is left out and named.
void recove(const QString& archivePath, const BackupContext& context, QObject* guard,
            std::function<void(const RestoreResult&)> done);

// Only names ending in ".zip" (lower case) are offered to the restore.
bool isBackupFileName(const QString& path);


} // namespace BackupRestore

#pragma once
// Backup of the whole local label library into one archive, password-protected when the build
// has a backup password and plain otherwise, and restore of either kind as new labels. The
// archive holds `jsonModels.txt` (folder name → the label's JSON text) and one folder per label
// with that label's files. Both run their file work on workers and touch the label store only on
// the UI thread: backup reads the list there, restore adds the records there. Both keep their
// fixed pauses on the app clock.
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
    // The writers word a full disk alike; the user is told that, not that the file is bad.
    bool diskFull() const { return error.contains(QLatin1String("The disk is full")); }
};

struct RestoreResult {
    enum class Outcome { restored, partial, failed };
    Outcome outcome = Outcome::failed;
    int restored = 0;
    QStringList failedNames;  // labels whose files could not be restored
    QString error;            // why a failed restore added nothing
};

// Writes the archive to `archivePath`; `done` hears the outcome on the UI thread, after the
// event loop has run. A failed backup leaves what was at the path untouched. Dropped silently
// when `guard` goes first.
void backup(const QString& archivePath, const BackupContext& context, QObject* guard,
            std::function<void(const BackupResult&)> done);

// Adds every label of the archive to the local library as a new label; `done` hears the outcome
// on the UI thread, after the event loop has run. A hostile or damaged archive adds nothing; a
// label whose files are missing or unusable is left out and named.
void recove(const QString& archivePath, const BackupContext& context, QObject* guard,
            std::function<void(const RestoreResult&)> done);

// Only names ending in ".zip" (lower case) are offered to the restore.
bool isBackupFileName(const QString& path);


} // namespace BackupRestore

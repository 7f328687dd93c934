#pragma once
// Which archive a running backup writes, kept on disk until the backup ends, so that what a
// backup the program did not live to finish (killed, the power gone) left behind goes at the
// next start: the unfinished archive beside the path the user chose and the working copy.
#include "pages/setting/backup/backup_context.h"

#include <QString>

namespace BackupJournal {

// Records that a backup into `archivePath` is under way. The error text, or nothing.
QString write(const BackupContext& context, const QString& archivePath);
// The backup has ended.
void remove(const BackupContext& context);

// What a failed backup leaves: the working copy is emptied.
void clearWorkingCopy(const BackupContext& context);

// At start: when a backup was cut off, its unfinished archive files beside the chosen path and
// its working copy are removed. True when there was one.
bool clearCutOff(const BackupContext& context);

} // namespace BackupJournal

#pragma once
// What a running restore has brought into the library, kept on disk so that a restore the
// program did not live to finish (killed, the power gone) can be taken back at the next start:
// a restore adds every label of its archive each time it runs, so one finished at start would
// double when the user runs it again, not knowing it went through.
#include "pages/setting/backup/backup_context.h"

#include <QString>
#include <QStringList>

namespace RestoreJournal {

// Records that a restore is under way, bringing the label folders `folders` (none yet while
// it unpacks). The error text, or nothing.
QString write(const BackupContext& context, const QStringList& folders);
// The restore has ended, its labels kept or left out.
void remove(const BackupContext& context);

// At start, before the library's folders are looked at: a restore that was cut off is taken
// back (its records and folders go, the labels the library had before stay) and its unpacked
// archive removed. True when there was one, for the user to be told.
bool takeBackCutOff(const BackupContext& context);

} // namespace RestoreJournal

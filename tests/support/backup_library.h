#pragma once
// A local label library in a data folder of the test's own, for the backup and restore tests.
#include "pages/edit/models/base/template_model.h"
#include "pages/setting/backup/backup_context.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class FakeClock;
class HiveManager;

// The library, backup and restore folders under `data` over `db`, with the library folder made;
// restored names start "Restore" and reloads do nothing.
BackupContext backupContextIn(const QString& data, HiveManager& db, const QString& password);

// The preview picture every label of addLocalLabel carries.
QByteArray labelPreview();

// Stores `label` in the library as the program does: a folder of its own holding its JSON and
// its preview, and a row in the database. The label as stored, with its folder's name.
TemplateModel addLocalLabel(const BackupContext& context, TemplateModel label);

// Where a restore was cut off: while unpacking the archive; after the first label's files were
// copied and half of the second's; with every label's files in and the first record added;
// with every record added, just before the restore would have ended.
enum class RestoreCut { unpacking, copying, adding, ending };
const char* restoreCutName(RestoreCut cut);

// Leaves on disk, in `context`'s folders and store, what a restore of `archive` (three labels
// or more) leaves when the program is ended at `cut`: the restore runs whole, then is wound back
// to that point. The folders the restore made.
QStringList leaveCutOffRestore(const BackupContext& context, FakeClock& clock, const QString& archive, RestoreCut cut);

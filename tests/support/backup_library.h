#pragma once
// A local label library in a data folder of the test's own, for the backup and restore tests.
#include "pages/edit/models/base/template_model.h"
#include "pages/setting/backup/backup_context.h"

#include <QByteArray>
#include <QString>

class HiveManager;

// The library, backup and restore folders under `data` over `db`, with the library folder made;
// restored names start "Restore" and reloads do nothing.
BackupContext backupContextIn(const QString& data, HiveManager& db, const QString& password);

// The preview picture every label of addLocalLabel carries.
QByteArray labelPreview();

// Stores `label` in the library as the program does: a folder of its own holding its JSON and
// its preview, and a row in the database. The label as stored, with its folder's name.
TemplateModel addLocalLabel(const BackupContext& context, TemplateModel label);

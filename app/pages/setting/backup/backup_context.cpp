/*
 * Gathers the database, folders, journal paths, password and callbacks that a backup or restore
 * works with into one BackupContext.
 */
#include "pages/setting/backup/backup_context.h"

#include "env/env.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/provider/save/label_save_context.h"
#include "tool/file/file_tool.h"

BackupContext defaultBackupContext()
{
    BackupContext context;
    context.db = &hiveDB();
    context.localRoot = fileTool().templateDirPath();
    context.backupRoot = fileTool().backupDirPath();
    context.restoreRoot = fileTool().appDataSaveDirectoryPath() + QStringLiteral("/tmpBackup");
    context.restoreJournal = fileTool().appDataSaveDirectoryPath() + QStringLiteral("/restoreJournal.json");
    context.backupJournal = fileTool().appDataSaveDirectoryPath() + QStringLiteral("/backupJournal.json");
    context.password = passwordBackup();
    // A function rather than a string, so the word follows the language at the time of the call.
    context.restorePrefix = [] { return keyLookup(QStringLiteral("recove")); };
    // The library shows the restored labels at once.
    context.reloadLocal = [] {
        // Fetched anew at each call; an empty callback means there is nothing to reload.
        if (const auto reload = defaultLabelSaveContext().reloadLocal)
            reload();
    };
    return context;
}

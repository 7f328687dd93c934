#pragma once
// What backup and restore work with: the local label store, the data folders they read and
// write, the archive password, the word that prefixes restored names, the library list to
// reload, and the bounds on what one archive may unpack to.
#include "tool/zip/zip_tool.h"

#include <QString>

#include <functional>

class HiveManager;

// The largest files a backup holds are the label list and one label's JSON, which the readers
// take up to 64 MiB each; four times that leaves room for any preview picture.
inline constexpr int64_t kMaxBackupFileBytes = int64_t(256) << 20;

struct BackupContext {
    HiveManager* db = nullptr;
    QString localRoot;    // TemplateLocal
    QString backupRoot;   // Backup: the archive's content, kept until the next backup
    QString restoreRoot;  // tmpBackup: made fresh for each restore and removed after it
    QString restoreJournal;  // what a running restore has brought, until it ends
    QString backupJournal;   // the archive a running backup writes, until it ends
    QString password;
    std::function<QString()> restorePrefix;  // "recove" in the current language
    std::function<void()> reloadLocal;
    ZipTool::UnzipLimits restoreLimits{int64_t(4) << 30, 200'000, kMaxBackupFileBytes};
};

// The program's database, data folders, backup password and current language.
BackupContext defaultBackupContext();

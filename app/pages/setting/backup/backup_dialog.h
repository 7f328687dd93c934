#pragma once
// The backup and restore dialog: the backup card asks where to write the archive and writes
// it; the restore card asks for an archive and adds its labels to the local library. While
// either runs, the loading overlay covers the window.
#include "pages/setting/backup/backup_context.h"
#include "pages/setting/backup/backup_restore.h"

#include <QWidget>

#include <memory>

class BackupCard;
class OpenFileDialog;
class SaveFileDialog;

class BackupDialog : public QWidget {
    Q_OBJECT
public:
    BackupDialog(BackupContext context, std::shared_ptr<SaveFileDialog> saveDialog,
                 std::shared_ptr<OpenFileDialog> openDialog, QWidget* parent = nullptr);

    BackupCard* backupCard() const { return m_backupCard; }
    BackupCard* restoreCard() const { return m_restoreCard; }

    void tapBackup();
    void tapRestore();

private:
    void restoreFinished(const BackupRestore::RestoreResult& result);

    BackupContext m_context;
    std::shared_ptr<SaveFileDialog> m_saveDialog;
    std::shared_ptr<OpenFileDialog> m_openDialog;
    BackupCard* m_backupCard = nullptr;
    BackupCard* m_restoreCard = nullptr;
};

// Opens the dialog in the common dialog frame over the window, with the platform's file
// dialogs and the program's folders; `width` and `height` are already scaled.
void showBackupDialog(double width, double height);

// The notice after a finished backup, with the folder that holds the archive.
void backupSuccessDialog(const QString& folder);
// The notice after a restore; its button closes it, the backup dialog and the settings dialog.
void recoverSuccessDialog();

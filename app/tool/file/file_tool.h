#pragma once
// Where the app keeps its files: the data folder with its fixed subfolders, the cache folder
// and the temporary folder, fixed once at start-up by configDirectory().
#include "tool/file/file_info_model.h"

#include <QDir>
#include <QList>
#include <QString>

class FileTool {
public:
    // Data folder: <user data location>/<company>/<product>, never the documents folder
    // itself (the backup step empties its Backup subfolder). Cache folder: <user cache
    // location>/<brand>. Both follow XDG_DATA_HOME and XDG_CACHE_HOME.
    void configDirectory();

    QDir appDataSaveDirectory() const { return QDir(m_dataPath); }
    QString appDataSaveDirectoryPath() const { return m_dataPath; }
    QDir cacheDirectory() const { return QDir(m_cachePath); }
    QString cacheDirectoryPath() const { return m_cachePath; }
    QString temporaryDirectoryPath() const { return m_tempPath; }

    QString templateDirPath() const { return sub(QStringLiteral("TemplateLocal")); }
    QString templateHistoryDirPath() const { return sub(QStringLiteral("TemplateHistory")); }
    QString fontFileDirPath() const { return sub(QStringLiteral("Font")); }
    QString backupDirPath() const { return sub(QStringLiteral("Backup")); }
    QString excelDirPath() const { return sub(QStringLiteral("ExcelFiles")); }
    QString excelNetDirPath() const { return sub(QStringLiteral("ExcelNetFiles")); }
    QString imageHistoryDirPath() const { return sub(QStringLiteral("ImageHistory")); }
    QString databaseDirPath() const { return sub(QStringLiteral("Database")); }

    qint64 getCacheDirectorySize() const;
    // Empties the Backup folder.
    // The backup resets its own folder (BackupContext::backupRoot), waiting between delete and create.
    void deleteBackup() const;

    // FileToolExcel
    QList<FileInfoModel> getExcelLocalFiles() const;
    QList<FileInfoModel> getExcelNetFiles() const;

private:
    QString sub(const QString& name) const { return m_dataPath.isEmpty() ? QString() : m_dataPath + QLatin1Char('/') + name; }

    QString m_dataPath;
    QString m_cachePath;
    QString m_tempPath;
};

FileTool& fileTool();

// A company or product name made safe as a folder name; empty when nothing is left.
QString cleanFolderName(const QString& name);

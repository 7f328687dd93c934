/*
 * Works out the data, cache and temporary folders, creates the first two, and serves the paths
 * through one shared object. configDirectory() must run first: until then the paths are empty, the
 * cache size reads as 0 and the file lists are empty.
 */
#include "tool/file/file_tool.h"

#include "common/log/console.h"
#include "env/env.h"
#include "tool/file/file_tool_ex.h"

#include <QStandardPaths>

namespace {

// The company and product of the program's version information.
const QString kCompanyName = QStringLiteral("Quorventa");
const QString kProductName = QStringLiteral("quorventa_desktop");

} // namespace

QString cleanFolderName(const QString& name)
{
    QString cleaned = name;
    for (QChar& c : cleaned) {
        if (QStringLiteral("<>:\"/\\|?*").contains(c))
            c = QLatin1Char('_');
    }
    // Trimming may leave nothing: "My: Labels. " becomes "My_ Labels", but "..." becomes empty,
    // which callers must handle.
    while (!cleaned.isEmpty() && (cleaned.back().isSpace() || cleaned.back() == QLatin1Char('.')))
        cleaned.chop(1);
    return cleaned.left(255);
}

void FileTool::configDirectory()
{
    consoleLine(QStringLiteral("DirectoryTool  configDirectory"));

    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString company = cleanFolderName(kCompanyName);
    QString product = cleanFolderName(kProductName);
    if (product.isEmpty())
        product = QStringLiteral("Quorventa_desktop");
    // An empty company is left out, so the path gets no double slash.
    if (!company.isEmpty())
        data += QLatin1Char('/') + company;
    data += QLatin1Char('/') + product;
    // The whole path must exist before the subfolders, as createDirectory() makes one level only.
    QDir().mkpath(data);
    // Set before the subfolder paths are asked for below, since sub() gives an empty string
    // without it.
    m_dataPath = data;
    consoleLine(QStringLiteral("文件保存目录  appDataSaveDirectory  ") + m_dataPath);

    m_tempPath = QDir::tempPath();
    consoleLine(QStringLiteral("getTemporaryDirectory: tempDirectory  ") + m_tempPath);

    m_cachePath = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/')
                  + cleanFolderName(Env::_getEnvConfig().name);
    QDir().mkpath(m_cachePath);
    consoleLine(QStringLiteral("  缓存目录 appCacheDirectory  ") + m_cachePath);

    consoleLine(QStringLiteral("本地模板目录 templateDirPath  ") + templateDirPath());
    consoleLine(QStringLiteral("模板打印历史目录 templateHistoryDirPath  ") + templateHistoryDirPath());
    consoleLine(QStringLiteral("文字目录 fontFileDirPath  ") + fontFileDirPath());
    for (const QString& folder : {templateDirPath(), templateHistoryDirPath(), fontFileDirPath(), backupDirPath(),
                                  excelDirPath(), excelNetDirPath(), imageHistoryDirPath()})
        FileToolEX::createDirectory(folder);
}

qint64 FileTool::getCacheDirectorySize() const
{
    return m_cachePath.isEmpty() ? 0 : FileToolEX::getDirectorySize(m_cachePath);
}

void FileTool::deleteBackup() const
{
    if (backupDirPath().isEmpty())
        return;
    // This removes the folder itself too, so it has to be created again.
    FileToolEX::deleteDirectory(backupDirPath());
    FileToolEX::createDirectory(backupDirPath());
}

QList<FileInfoModel> FileTool::getExcelLocalFiles() const
{
    // Subfolders are not searched, and a file's MD5 is computed again only when its size or
    // modification time changed.
    return FileToolEX::getAllFilePath(excelDirPath());
}

QList<FileInfoModel> FileTool::getExcelNetFiles() const
{
    return FileToolEX::getAllFilePath(excelNetDirPath());
}

FileTool& fileTool()
{
    // Built once, on the first call, even if threads race for it; its fields have no lock, so
    // configDirectory() belongs before other threads read them.
    static FileTool instance;
    return instance;
}

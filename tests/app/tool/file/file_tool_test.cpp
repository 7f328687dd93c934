/*
 * Checks where the file tool keeps its folders and how a text becomes a folder name. The first
 * test points both XDG variables into a temporary directory and then leads one tool through its
 * states: empty paths, configDirectory, existing folders, an emptied backup folder. The second
 * test needs no tool and calls cleanFolderName directly.
 */
#include "tool/file/file_tool.h"

#include "env/build_flags.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FileTool, FoldersFollowTheXdgLocations)
{
    QTemporaryDir home;
    // Both variables have to be set before configDirectory runs, because the paths expected below
    // are built from them.
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
    FileTool tool;
    EXPECT_TRUE(tool.appDataSaveDirectoryPath().isEmpty()) << "unset before configDirectory";
    EXPECT_TRUE(tool.templateDirPath().isEmpty());

    testing::internal::CaptureStdout();
    tool.configDirectory();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("DirectoryTool  configDirectory"), std::string::npos);

    const QString data = home.filePath("data/Quorventa/quorventa_desktop");
    EXPECT_EQ(tool.appDataSaveDirectoryPath(), data);
    EXPECT_EQ(tool.cacheDirectoryPath(), home.filePath("cache/") + QString::fromUtf8(env::build::brandName));
    EXPECT_TRUE(QDir(tool.cacheDirectoryPath()).exists());
    const std::pair<QString, const char*> folders[] = {
        {tool.templateDirPath(), "TemplateLocal"}, {tool.templateHistoryDirPath(), "TemplateHistory"},
        {tool.fontFileDirPath(), "Font"},          {tool.backupDirPath(), "Backup"},
        {tool.excelDirPath(), "ExcelFiles"},       {tool.excelNetDirPath(), "ExcelNetFiles"},
        {tool.imageHistoryDirPath(), "ImageHistory"},
    };
    for (const auto& [path, name] : folders) {
        EXPECT_EQ(path, data + "/" + name);
        EXPECT_TRUE(QDir(path).exists()) << name;
    }
    EXPECT_EQ(tool.databaseDirPath(), data + "/Database");
    EXPECT_FALSE(QDir(tool.databaseDirPath()).exists()) << "the database makes its own folder";

    // The leftover file gives the emptiness check its meaning: deleteBackup has to remove the
    // content and leave the folder itself.
    QFile stale(tool.backupDirPath() + "/old.zip");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("x");
    stale.close();
    tool.deleteBackup();
    EXPECT_TRUE(QDir(tool.backupDirPath()).exists());
    EXPECT_TRUE(QDir(tool.backupDirPath()).isEmpty());
}

TEST(FileTool, CleanFolderName)
{
    // Each of the nine forbidden characters becomes one underscore. Dots and blanks at the end are
    // cut, so a name made only of dots ends up empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Quorventa", "Quorventa"},
        {"a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j"},
        {"name. . ", "name"},
        {"...", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(cleanFolderName(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    // Longer names are cut, not refused: 300 characters come back as 255.
    EXPECT_EQ(cleanFolderName(QString(300, 'x')).size(), 255);
}

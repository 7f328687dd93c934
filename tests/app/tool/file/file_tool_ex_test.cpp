#include "tool/file/file_tool_ex.h"

#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>

namespace {

class FileToolExTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileToolExTest, CopyFileProbesForAFreeName)
{
    struct Case {
        const char* source;
        QStringList existing;
        const char* expected;
    };
    const Case cases[] = {
        {"photo.png", {"photo.png", "photo(1).png"}, "photo(2).png"},
        {"a.b.png", {"a.b.png"}, "a.b(1).png"},
        {"data", {"data"}, "data(1)"},
        {"new.txt", {}, "new.txt"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const QString target = path(QString("target%1").arg(round++));
        QDir().mkpath(target);
        for (const QString& name : c.existing)
            writeFile(target + "/" + name, "old");
        const QString source = path("src/") + c.source;
        writeFile(source, "new content");
        const auto result = FileToolEX::copyFile(source, target);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.path, target + "/" + c.expected);
        QFile copy(result.path);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), "new content");
    }
    EXPECT_FALSE(FileToolEX::copyFile(path("missing.png"), path("target0")).ok());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.csv")).constData(), 0600), 0);
    const FileToolEX::CopyResult pipe = FileToolEX::copyFile(path("pipe.csv"), path("target0"));
    EXPECT_FALSE(pipe.ok());
    EXPECT_TRUE(pipe.error.startsWith(QStringLiteral("Not a regular file"))) << pipe.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("target0/pipe.csv")));
}

TEST_F(FileToolExTest, CopyDirectoryCopiesTheTree)
{
    writeFile(path("src/x.txt"), "x");
    writeFile(path("src/img/y.png"), "y");
    EXPECT_FALSE(FileToolEX::copyDirectory(path("src"), path("out/deep")));
    EXPECT_TRUE(QFile::exists(path("out/deep/x.txt")));
    EXPECT_TRUE(QFile::exists(path("out/deep/img/y.png")));
    EXPECT_TRUE(FileToolEX::copyDirectory(path("nowhere"), path("out2")).has_value());
}

// Each refused copy says what failed and where, with the system's own reason, so that a caller
// can say it in the user's language; a folder that cannot be listed is no empty folder.
TEST_F(FileToolExTest, ARefusedCopySaysWhatFailedWhereAndWhy)
{
    using Failure = FileToolEX::CopyError::Failure;
    writeFile(path("src/x.txt"), "x");
    writeFile(path("src/sub/y.txt"), QByteArray(64 * 1024, 'y'));
    writeFile(path("blocker"), "a file, no folder");
    const QString denied = qt_error_string(EACCES);
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QString source;
        QString target;
        Failure failure;
        QString path;
        QString reason;  // empty: any non-empty reason
        bool diskFull = false;
        QString log;
    };
    const Case cases[] = {
        {"target under a file", [] {}, path("src"), path("blocker/out"), Failure::folderNotCreated, path("blocker/out"),
         qt_error_string(ENOTDIR), false, "Cannot create folder " + path("blocker/out") + ": "},
        {"no source", [] {}, path("nowhere"), path("out1"), Failure::noSuchFolder, path("nowhere"), {}, false,
         "No such folder " + path("nowhere")},
        {"source folder unlisted", [this] { QFile::setPermissions(path("src/sub"), QFileDevice::Permissions()); }, path("src"),
         path("out2"), Failure::folderNotRead, path("src/sub"), denied, false, "Cannot read the folder " + path("src/sub") + ": "},
        {"source file unreadable", [this] { QFile::setPermissions(path("src/x.txt"), QFileDevice::Permissions()); }, path("src"),
         path("out3"), Failure::fileNotRead, path("src/x.txt"), denied, false, "Cannot read " + path("src/x.txt") + ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(path("src/sub"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path("src/x.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        c.setUp();
        const FileModesApply modes;
        const std::optional<FileToolEX::CopyError> error = FileToolEX::copyDirectory(c.source, c.target);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->failure, c.failure);
        EXPECT_EQ(error->path, c.path);
        if (c.failure == Failure::noSuchFolder)
            EXPECT_TRUE(error->reason.isEmpty());
        else
            EXPECT_EQ(error->reason, c.reason);
        EXPECT_FALSE(error->diskFull);
        EXPECT_TRUE(error->text().startsWith(c.log)) << error->text().toStdString();
        EXPECT_TRUE(error->text().endsWith(error->reason)) << error->text().toStdString();
    }
    QFile::setPermissions(path("src/sub"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(path("src/x.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // No room for a copy: the written file and a full disk, said as every writer says it.
    std::optional<FileToolEX::CopyError> full;
    {
        const FileSizeBound bound(4096);
        full = FileToolEX::copyDirectory(path("src"), path("out4"));
    }
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->failure, Failure::fileNotWritten);
    EXPECT_EQ(full->path, path("out4/sub/y.txt"));
    EXPECT_TRUE(full->diskFull);
    EXPECT_EQ(full->text(), "Cannot write " + path("out4/sub/y.txt") + ": The disk is full");
}

TEST_F(FileToolExTest, DigestsAndListings)
{
    writeFile(path("list/a.txt"), "abc");
    writeFile(path("list/sub/b.txt"), "12345");
    EXPECT_EQ(FileToolEX::fileMD5(path("list/a.txt")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileToolEX::fileSHA256(path("list/a.txt")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    testing::internal::CaptureStdout();
    EXPECT_EQ(FileToolEX::fileMD5(path("missing")), QString());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("计算 MD5 失败: 文件不存在: "), std::string::npos);

    const auto files = FileToolEX::getAllFilePath(path("list"));
    ASSERT_EQ(files.size(), 1) << "folders are skipped";
    EXPECT_EQ(files[0], (FileInfoModel{path("list/a.txt"), "900150983cd24fb0d6963f7d28e17f72"}));

    EXPECT_EQ(FileToolEX::getDirectorySize(path("list")), 8);
    QDir().mkpath(path("empty"));
    EXPECT_EQ(FileToolEX::getDirectorySize(path("empty")), 0);
}

TEST_F(FileToolExTest, ListingsHashAFileAgainOnlyWhenItsSizeOrTimeChanged)
{
    const QString file = path("kept/a.csv");
    writeFile(file, "abc");
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const auto setTime = [&](const QDateTime& when) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    };
    setTime(stamp);
    EXPECT_EQ(FileToolEX::getAllFilePath(path("kept"))[0].md5, "900150983cd24fb0d6963f7d28e17f72");

    // Same size and time: the kept hash, the content is not read again.
    writeFile(file, "xyz");
    setTime(stamp);
    EXPECT_EQ(FileToolEX::getAllFilePath(path("kept"))[0].md5, "900150983cd24fb0d6963f7d28e17f72");
    // Another time, or another size: hashed again.
    setTime(stamp.addSecs(5));
    EXPECT_EQ(FileToolEX::getAllFilePath(path("kept"))[0].md5, "d16fb36f0911f878998c136191af705e");
    writeFile(file, "abcd");
    setTime(stamp.addSecs(5));
    EXPECT_EQ(FileToolEX::getAllFilePath(path("kept"))[0].md5, "e2fc714c4727ee9395f324cd2e7f331f");
}

TEST_F(FileToolExTest, DeleteAllKeepsTheFolder)
{
    writeFile(path("box/a.txt"), "a");
    writeFile(path("box/inner/b.txt"), "b");
    FileToolEX::deleteAllFileInDirectory(path("box"));
    EXPECT_TRUE(QDir(path("box")).exists());
    EXPECT_TRUE(QDir(path("box")).isEmpty());
}

TEST_F(FileToolExTest, OnlyARegularFileIsReadAndWithinItsBound)
{
    using Failure = FileToolEX::ReadResult::Failure;
    writeFile(path("label.json"), "{\"name\":\"A\"}");
    writeFile(path("large.bin"), QByteArray(101, 'x'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    QDir().mkpath(path("folder"));
    const struct {
        const char* what;
        QString path;
        Failure failure;
        QByteArray bytes;
    } cases[] = {
        {"a regular file", path("label.json"), Failure::none, "{\"name\":\"A\"}"},
        {"a FIFO nobody writes to", path("pipe"), Failure::notAFile, {}},
        {"a device without end", QStringLiteral("/dev/zero"), Failure::notAFile, {}},
        {"a folder", path("folder"), Failure::notAFile, {}},
        {"past the bound", path("large.bin"), Failure::tooLarge, {}},
        {"missing", path("none"), Failure::unreadable, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FileToolEX::ReadResult read = FileToolEX::readRegularFile(c.path, 100);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.bytes, c.bytes);
        EXPECT_EQ(read.ok(), read.error.isEmpty());
        if (!read.ok())
            EXPECT_TRUE(read.error.contains(c.path)) << read.error.toStdString();
    }
    // A type sniff takes the head of a larger file, and of a regular file only.
    EXPECT_EQ(FileToolEX::readRegularFile(path("large.bin"), 4, FileToolEX::Past::head).bytes, QByteArray("xxxx"));
    EXPECT_EQ(FileToolEX::readRegularFile(path("label.json"), 400, FileToolEX::Past::head).bytes, QByteArray("{\"name\":\"A\"}"));
    EXPECT_EQ(FileToolEX::readRegularFile(path("pipe"), 4, FileToolEX::Past::head).failure, Failure::notAFile);
}

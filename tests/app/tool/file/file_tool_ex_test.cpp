#include "tool/file/file_tool_ex.h"

#include "support/test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

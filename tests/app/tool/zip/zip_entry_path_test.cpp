/*
 * Checks how an entry name from an archive becomes a relative path with '/' separators, or is
 * refused. One leading separator is dropped, "." parts and doubled inner separators vanish, and a
 * trailing separator marks a folder. Names that go up, start at a root, carry a drive letter or
 * leave no path are errors.
 */
#include "tool/zip/zip_entry_path.h"

#include <gtest/gtest.h>

TEST(ZipEntryPath, AcceptedNames)
{
    const struct {
        const char* name;
        const char* path;
        bool folder;
    } cases[] = {
        {"\\b\\a.txt", "b/a.txt", false},   // our own Windows archives
        {"/b/a.txt", "b/a.txt", false},     // our own archives elsewhere
        {"b/a.txt", "b/a.txt", false},      // other programs: nothing to strip
        {"a.txt", "a.txt", false},
        {"./c/./d.txt", "c/d.txt", false},
        {"c//d.txt", "c/d.txt", false},
        {"dir/", "dir", true},
        {"\\dir\\", "dir", true},
        {"..a/b..", "..a/b..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZipEntryPath path = zipEntryPath(QString::fromUtf8(c.name));
        ASSERT_TRUE(path.ok()) << path.error.toStdString();
        EXPECT_EQ(path.relativePath, QString::fromUtf8(c.path));
        EXPECT_EQ(path.isFolder, c.folder);
    }
}

// Both separators count on every platform. "a/.." is refused although it would stay inside the
// target, and "/C:/evil.txt" shows that the drive letter is still found behind a leading
// separator.
TEST(ZipEntryPath, RefusedNames)
{
    const char* names[] = {
        "",  "/",  "\\", "./", "..", "../evil.txt", "..\\evil.txt", "/../evil.txt", "\\..\\evil.txt",
        "a/../../evil.txt", "a\\..\\..\\evil.txt", "a/..", "//evil.txt", "\\\\server\\share\\evil.txt",
        "C:\\evil.txt", "C:/evil.txt", "c:evil.txt", "/C:/evil.txt", "\\C:\\evil.txt",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(zipEntryPath(QString::fromUtf8(name)).ok());
    }
}

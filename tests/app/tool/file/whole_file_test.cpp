/*
 * Checks that a file write is all or nothing: the new bytes stand complete under the name, or
 * whatever was there before stays. Full disks are imitated by FileSizeBound, which acts only while
 * it is in scope, so set-up and checks run outside it. Each test also lists the directory
 * afterwards or checks the result's state, which shows leftovers as well as wrong content. The
 * stream test covers the same promise for content that arrives in parts.
 */
#include "tool/file/whole_file.h"

#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Hidden and system entries are listed too, so a temporary file whose name starts with a dot would
// not escape the check.
QStringList namesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// The letters a to z repeat, byte i being 'a' + i % 26, so byte 26 is 'a' again. Neighbouring
// bytes differ, which makes shifted or missing parts show up in a comparison.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

// A full disk met at the first byte, inside the first page or past it, with or without an
// earlier file: the write is refused as a full disk and what stood under the name stays byte
// for byte, with no temporary file beside it.
TEST(WholeFile, AFullDiskRefusesTheWriteAndKeepsTheEarlierFile)
{
    // In each row the bound is smaller than the size, so no write can fit: 4095 for 4096 bytes
    // fails on the very last byte.
    const struct {
        qint64 bound;
        qsizetype size;
        bool earlier;
    } cases[] = {
        {0, 10, true}, {1, 10, true}, {4095, 4096, true}, {4096, 10000, true}, {4097, 70000, true},
        {0, 10, false}, {4096, 10000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bound " << c.bound << ", " << c.size << " bytes, earlier " << c.earlier);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("template.json"));
        const QByteArray earlier = "the earlier, good file";
        // Written before the bound exists, so that the set-up itself cannot be refused.
        if (c.earlier)
            writeFile(path, earlier);
        std::optional<WholeFile::WriteError> error;
        {
            const FileSizeBound full(c.bound);
            error = WholeFile::write(path, pattern(c.size));
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->diskFull) << error->reason.toStdString();
        EXPECT_EQ(error->text(), QStringLiteral("Cannot write %1: The disk is full").arg(path));
        EXPECT_EQ(QFileInfo::exists(path), c.earlier);
        if (c.earlier)
            EXPECT_EQ(readFile(path), earlier);
        // With no earlier file the directory has to be empty: neither a partial file nor a
        // temporary one may remain.
        EXPECT_EQ(namesIn(dir), c.earlier ? QStringList{QStringLiteral("template.json")} : QStringList{});
    }
}

TEST(WholeFile, WritesAndReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.png"));
    // The sizes shrink from 70000 bytes to 5 to none, so a replacement that left the tail of the
    // longer file would be noticed. Empty content is a valid write and gives an empty file.
    for (const QByteArray& bytes : {pattern(70000), QByteArray("short"), QByteArray()}) {
        ASSERT_FALSE(WholeFile::write(path, bytes).has_value());
        EXPECT_EQ(readFile(path), bytes);
        EXPECT_EQ(QFileInfo(path).size(), bytes.size());
    }
    EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("preview.png")});
}

// A write that cannot start is no full disk and names the path.
TEST(WholeFile, AWriteThatCannotStartSaysWhy)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Two ways not to start: the name belongs to a folder, or the parent folder does not exist and
    // is not created.
    for (const QString& path : {folder, dir.filePath(QStringLiteral("missing/template.json"))}) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<WholeFile::WriteError> error = WholeFile::write(path, "x");
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->diskFull);
        EXPECT_TRUE(error->text().startsWith(QStringLiteral("Cannot write ") + path)) << error->text().toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(namesIn(dir).isEmpty());
}

// Parts written one after the other: the file appears only at the commit; a full disk met on
// the way, or a stream dropped without a commit, leaves the earlier file.
TEST(WholeFile, AStreamPutsTheFileInPlaceOnlyWhenCommitted)
{
    const QByteArray earlier = "earlier download";
    const QByteArray part = pattern(3000);
    enum class End { commit, drop, cancel, fullDisk };
    for (const End end : {End::commit, End::drop, End::cancel, End::fullDisk}) {
        SCOPED_TRACE(int(end));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("font.ttf"));
        writeFile(path, earlier);
        std::optional<WholeFile::WriteError> committed;
        {
            WholeFile::Stream stream(path);
            for (int i = 0; i < 3; ++i) {
                if (end == End::fullDisk && i == 2) {
                    // Two parts, 6000 bytes, are already written, so the bound of 6010 leaves room
                    // for only 10 bytes of the third.
                    const FileSizeBound full(2 * part.size() + 10);
                    const std::optional<WholeFile::WriteError> refused = stream.write(part);
                    ASSERT_TRUE(refused.has_value());
                    EXPECT_TRUE(refused->diskFull);
                } else {
                    ASSERT_FALSE(stream.write(part).has_value());
                }
                // Checked after each part, the refused one included: readers of the name still see
                // the earlier file while the stream is open.
                EXPECT_EQ(readFile(path), earlier);
            }
            // Commit is also called after the refused part and has to report an error, so a caller
            // that ignored the failed write cannot put a partial file in place. The drop case
            // calls neither commit nor cancel and leaves the clean-up to the destructor at the end
            // of the block.
            if (end == End::commit || end == End::fullDisk)
                committed = stream.commit();
            if (end == End::cancel)
                stream.cancel();
        }
        EXPECT_EQ(readFile(path), end == End::commit ? part + part + part : earlier);
        EXPECT_EQ(committed.has_value(), end == End::fullDisk);
        EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("font.ttf")});
    }
}

TEST(WholeFile, PermissionsAreSetBeforeTheBytesAreWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("token.key"));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_FALSE(WholeFile::write(path, "secret bytes", {ownerOnly}).has_value());
    // Qt reports the rights of the current user beside those of the owner. Those two bits are
    // masked out, so that any right for group or others still breaks the equality.
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
}

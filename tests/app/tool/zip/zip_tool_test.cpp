/*
 * Packs folders and unpacks archives in a temporary folder, then compares the resulting file
 * trees, error results and leftovers on disk. Good archives come from ZipTool itself, from 7z when
 * it is installed, and from libzip; bad ones are written raw or made by patching the bytes of a
 * good one. The fixture supplies the paths and the password, and most checks rest on one rule: an
 * unpack either restores the whole tree or fails and takes back what it made.
 */
#include "tool/zip/zip_tool.h"
#include "tool/zip/zip_directory.h"

#include "env/env.h"
#include "support/test_files.h"
#include "support/zip_archives.h"

#include <zip.h>
#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

namespace {

using Tree = std::map<QString, QByteArray>;

// Every file below `root`, by '/'-separated relative path.
Tree readTree(const QString& root)
{
    Tree tree;
    // Only files are listed, so folders, empty ones included, never show in a Tree. Tests that
    // care about leftover folders must look for them separately. A missing root gives an empty
    // Tree.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree[QDir(root).relativeFilePath(path)] = readFile(path);
    }
    return tree;
}

// The fixed seed gives the same bytes on each run. Random bytes hardly deflate, so a file made of
// them stays about as large inside the archive, which the tests that patch its content or bound
// the archive's size depend on.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

// Starts from 0, the initial value zlib's crc32 expects, which gives the CRC-32 that ZIP headers
// record.
uint32_t crcOf(const QByteArray& bytes)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// Each test gets a fresh temporary folder, removed with the fixture. SetUp only builds paths:
// neither the source, the archive nor the target's parent "restore" exists until a test makes it,
// so a test can tell what a call created.
class ZipToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath(QStringLiteral("Backup"));
        target = dir.filePath(QStringLiteral("restore/target"));
        archive = dir.filePath(QStringLiteral("backup.zip"));
        password = passwordBackup();
    }

    // Writes the sample folder and returns the tree a restore must give back. It covers an empty
    // file, a name outside ASCII, nested folders and one large file that does not compress. The
    // empty folder is left out of the returned tree, since a Tree holds files only.
    Tree makeBackupFolder()
    {
        const Tree tree{
            {QStringLiteral("jsonModels.txt"), QByteArray("[{\"name\":\"one\"},{\"name\":\"two\"}]")},
            {QStringLiteral("label-1/label.json"), QByteArray("{\"width\":40,\"height\":30}")},
            {QStringLiteral("label-1/background.png"), randomBytes(300 * 1024)},
            {QStringLiteral("label-2/标签/data.csv"), QByteArray("a,b\n1,2\n")},
            {QStringLiteral("label-2/empty.txt"), QByteArray()},
        };
        for (const auto& [path, content] : tree)
            writeFile(source + QLatin1Char('/') + path, content);
        QDir().mkpath(source + QStringLiteral("/label-3/empty-folder"));
        return tree;
    }

    // True when nothing but the target folder (and the archive) appeared.
    bool nothingOutsideTarget()
    {
        const QStringList outside = QDir(dir.filePath(QStringLiteral("restore"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The list is also empty when "restore" was never made or has been removed again, which is
        // what a refusal may leave.
        return outside == QStringList{QStringLiteral("target")} || outside.isEmpty();
    }

    QTemporaryDir dir;
    QString source;
    QString target;
    QString archive;
    QString password;
};

} // namespace

TEST_F(ZipToolTest, RoundTripKeepsTheTreeButNotEmptyFolders)
{
    const Tree tree = makeBackupFolder();
    ASSERT_TRUE(ZipTool::zipFiles(archive, source, password).ok());
    const ZipTool::ZipResult result = ZipTool::unZipFile(target, archive, password);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(readTree(target), tree);
    // Only files become entries, so a folder without any is lost in the round trip.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/label-3")));

    // The same reader over the archive held in memory.
    const QString fromBuffer = dir.filePath(QStringLiteral("from-buffer"));
    const ZipTool::ZipResult buffered = ZipTool::unZipBuffer(fromBuffer, readFile(archive), password);
    ASSERT_TRUE(buffered.ok()) << buffered.error.toStdString();
    EXPECT_EQ(readTree(fromBuffer), tree);
    // Four bytes are just the signature of an end record, without the 18 bytes that must follow
    // it; the reader has to report this instead of reading past the buffer.
    EXPECT_FALSE(ZipTool::unZipBuffer(dir.filePath(QStringLiteral("x")), QByteArray("PK\x05\x06"), password).ok());
}

TEST_F(ZipToolTest, WithoutAPasswordTheArchiveIsPlainAndBothKindsRead)
{
    const Tree tree = makeBackupFolder();
    // An earlier file at the archive's path must not get in the way: packing replaces it.
    writeFile(archive, "old");
    const ZipTool::ZipResult packed = ZipTool::zipFiles(archive, source, QString());
    ASSERT_TRUE(packed.ok()) << packed.error.toStdString();
    EXPECT_FALSE(anyEntryEncrypted(archive)) << "no WinZip AES field";

    // Read without a password and by a build that has one.
    for (const QString& key : {QString(), password}) {
        // The key becomes part of the folder name, so the two passes unpack into different folders
        // and the second cannot pass on files of the first.
        const QString into = dir.filePath(QStringLiteral("plain-") + key);
        const ZipTool::ZipResult result = ZipTool::unZipFile(into, archive, key);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(readTree(into), tree);
    }
    // Without 7z only this last check is left out; the rest of the test still counts.
    if (!sevenZip().isEmpty()) {
        QProcess test;
        test.start(sevenZip(), {QStringLiteral("t"), QStringLiteral("-p"), archive});
        ASSERT_TRUE(test.waitForFinished(60000));
        EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
    }
}

TEST_F(ZipToolTest, EntriesAreWinZipAesVersionOneWithCrc)
{
    const Tree tree = makeBackupFolder();
    ASSERT_TRUE(ZipTool::zipFiles(archive, source, password).ok());
    const QByteArray bytes = readFile(archive);
    // AES extra field: id 0x9901, size 7, vendor version 1, "AE", 256-bit, deflate.
    const QByteArray ae1("\x01\x99\x07\x00\x01\x00" "AE\x03\x08\x00", 11);
    const QByteArray ae2("\x01\x99\x07\x00\x02\x00" "AE", 8);
    // The five sample files give 10 matches, so the empty file is encrypted like the others.
    EXPECT_EQ(bytes.count(ae1), 2 * qsizetype(tree.size()));  // local and central headers
    EXPECT_EQ(bytes.count(ae2), 0);
    // Names in our own archives start with the separator of the platform that packed them, so the
    // expected text is built from it.
    const QByteArray separator = QDir::separator() == QLatin1Char('\\') ? "\\" : "/";
    EXPECT_TRUE(bytes.contains(separator + "jsonModels.txt"));
    EXPECT_TRUE(bytes.contains(separator + "label-1" + separator + "label.json"));
}

TEST_F(ZipToolTest, SevenZipListsAndVerifiesTheArchive)
{
    if (sevenZip().isEmpty())
        GTEST_SKIP() << "7z is not installed";
    const Tree tree = makeBackupFolder();
    ASSERT_TRUE(ZipTool::zipFiles(archive, source, password).ok());

    QProcess test;
    test.start(sevenZip(), {QStringLiteral("t"), QStringLiteral("-p") + password, archive});
    ASSERT_TRUE(test.waitForFinished(60000));
    const QString testOutput = QString::fromUtf8(test.readAllStandardOutput());
    EXPECT_EQ(test.exitCode(), 0) << testOutput.toStdString();
    EXPECT_TRUE(testOutput.contains(QStringLiteral("Everything is Ok")));

    QProcess list;
    list.start(sevenZip(), {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p") + password, archive});
    ASSERT_TRUE(list.waitForFinished(60000));
    const QString listing = QString::fromUtf8(list.readAllStandardOutput());
    // One such line per file proves that no entry was left stored or unencrypted.
    EXPECT_EQ(listing.count(QStringLiteral("Method = AES-256 Deflate")), qsizetype(tree.size()));
    for (const auto& [path, content] : tree) {
        SCOPED_TRACE(path.toStdString());
        // 7z prints the CRC as eight upper-case digits, so the number is padded with zeros: the
        // empty file has CRC 0 and is looked up as 00000000.
        EXPECT_TRUE(listing.contains(QStringLiteral("CRC = %1").arg(crcOf(content), 8, 16, QLatin1Char('0')).toUpper()));
    }

    QProcess wrong;
    // Puts "wrong" in front of the real password. A failure here shows that the success above came
    // from the password.
    wrong.start(sevenZip(), {QStringLiteral("t"), QStringLiteral("-pwrong") + password, archive});
    ASSERT_TRUE(wrong.waitForFinished(60000));
    EXPECT_NE(wrong.exitCode(), 0);
}

TEST_F(ZipToolTest, ReadsArchivesOfOtherPrograms)
{
    if (sevenZip().isEmpty())
        GTEST_SKIP() << "7z is not installed";
    const Tree tree = makeBackupFolder();
    // 7z writes WinZip AES entries as AE-2 (CRC 0, the authentication code protects the data),
    // deflated or stored, and the old ZIP password scheme.
    const struct {
        const char* name;
        QStringList options;
    } kinds[] = {
        {"AES-256 deflate", {QStringLiteral("-mem=AES256")}},
        {"AES-256 stored", {QStringLiteral("-mem=AES256"), QStringLiteral("-mx=0")}},
        {"AES-128", {QStringLiteral("-mem=AES128")}},
        {"ZipCrypto", {QStringLiteral("-mem=ZipCrypto")}},
    };
    int kind = 0;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const QString other = dir.filePath(QStringLiteral("other-%1.zip").arg(++kind));
        QProcess pack;
        // Packing "." from inside the source makes 7z store names relative to it, without the
        // leading separator our own archives have.
        pack.setWorkingDirectory(source);
        pack.start(sevenZip(), QStringList{QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-p") + password}
                                   + k.options + QStringList{other, QStringLiteral(".")});
        ASSERT_TRUE(pack.waitForFinished(60000));
        ASSERT_EQ(pack.exitCode(), 0);
        const QString into = dir.filePath(QStringLiteral("from-%1").arg(kind));
        const ZipTool::ZipResult result = ZipTool::unZipFile(into, other, password);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        // Names without a leading separator keep their first character.
        EXPECT_EQ(readTree(into), tree);

        const QString wrong = dir.filePath(QStringLiteral("wrong-%1").arg(kind));
        EXPECT_FALSE(ZipTool::unZipFile(wrong, other, password + "x").ok());
        // The folder was made for this call alone, so a wrong password must not leave even an
        // empty one.
        EXPECT_FALSE(QFileInfo::exists(wrong));

        // A changed byte inside an entry's content is found, by the authentication code or the CRC.
        QByteArray flipped = readFile(other);
        // The first match is the name in the local header, which stands right before the entry's
        // data. 4000 bytes further is past the rest of the header and well inside about 300 KiB of
        // content.
        const qsizetype inside = flipped.indexOf("background.png") + 4000;
        // Flipping one bit always changes the byte, whatever it was; writing a fixed value could
        // by chance leave it as it was.
        flipped[inside] = char(flipped[inside] ^ 0x40);
        const QString damaged = dir.filePath(QStringLiteral("damaged-%1.zip").arg(kind));
        writeFile(damaged, flipped);
        const QString fromDamaged = dir.filePath(QStringLiteral("damaged-%1").arg(kind));
        EXPECT_FALSE(ZipTool::unZipFile(fromDamaged, damaged, password).ok());
        EXPECT_FALSE(QFileInfo::exists(fromDamaged));
    }
}

// Covers both sides of the clean-up: folders the call made go away again, while a target that was
// already there keeps its files and even its empty folders.
TEST_F(ZipToolTest, AFailedUnpackRemovesWhatItMade)
{
    makeBackupFolder();
    ASSERT_TRUE(ZipTool::zipFiles(archive, source, password).ok());

    // The target and its missing parent were made by the call: both go again.
    EXPECT_FALSE(ZipTool::unZipFile(target, archive, password + QStringLiteral("x")).ok());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("restore"))));

    // A target that was there stays, with what it held, and without the call's folders.
    QDir().mkpath(target + QStringLiteral("/mine"));
    // The file lies in label-1, a folder the archive also writes into. Clean-up must therefore go
    // by what the call made, not remove every folder named by the archive.
    writeFile(target + QStringLiteral("/label-1/kept.txt"), "kept");
    EXPECT_FALSE(ZipTool::unZipFile(target, archive, password + QStringLiteral("x")).ok());
    QByteArray flipped = readFile(archive);
    const qsizetype inside = flipped.indexOf("background.png") + 4000;
    flipped[inside] = char(flipped[inside] ^ 0x40);
    const QString damaged = dir.filePath(QStringLiteral("damaged.zip"));
    writeFile(damaged, flipped);
    // A wrong password may fail before anything is written. The damaged entry fails while contents
    // are being unpacked, so this call also tests the removal of files.
    EXPECT_FALSE(ZipTool::unZipFile(target, damaged, password).ok());
    EXPECT_EQ(readTree(target), (Tree{{QStringLiteral("label-1/kept.txt"), QByteArray("kept")}}));
    QStringList folders;
    QDirIterator it(target, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(QDir(target).relativeFilePath(it.next()));
    // The iterator promises no order, so the names are sorted before comparing. label-2 is missing
    // from the result because only the call had made it.
    folders.sort();
    EXPECT_EQ(folders, (QStringList{QStringLiteral("label-1"), QStringLiteral("mine")}));
}

TEST_F(ZipToolTest, PackingNeedsAFolderAndLeavesAnEarlierArchiveOnFailure)
{
    // With nothing to pack, no file may appear at the archive's path.
    EXPECT_FALSE(ZipTool::zipFiles(archive, dir.filePath(QStringLiteral("missing")), password).ok());
    EXPECT_FALSE(QFileInfo::exists(archive));

    // A write that fails half-way (the disk full, here a bound on file sizes) fails the backup;
    // what was at the path stays.
    makeBackupFolder();
    writeFile(archive, "old");
    {
        // The sample folder holds 300 KiB of random bytes, which cannot be deflated to 64 KiB, so
        // the bound is sure to be hit while the archive is being written.
        const FileSizeBound bound(64 * 1024);
        EXPECT_FALSE(ZipTool::zipFiles(archive, source, password).ok());
    }
    EXPECT_EQ(readFile(archive), QByteArray("old"));
    // The failed attempt must not leave its partial file beside the archive either.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
}

TEST_F(ZipToolTest, ReplacesAnExistingArchiveAndPacksAnEmptyFolder)
{
    writeFile(archive, "not an archive");
    // A source without files is not an error: it gives a valid archive that unpacks to nothing.
    QDir().mkpath(source);
    ASSERT_TRUE(ZipTool::zipFiles(archive, source, password).ok());
    const ZipTool::ZipResult result = ZipTool::unZipFile(target, archive, password);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(readTree(target).empty());

    // The archive of the empty folder is now in place, so this second packing replaces a real
    // archive.
    makeBackupFolder();
    ASSERT_TRUE(ZipTool::zipFiles(archive, source, password).ok());
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
}

// Most cases put a harmless entry in front of the bad one. Skipping just the bad entry would still
// leave that first file behind, so the empty tree below proves that the archive is refused as a
// whole.
TEST_F(ZipToolTest, HostileArchivesFailAsAWhole)
{
    const QByteArray ok("fine");
    const struct {
        const char* name;
        QList<RawZipEntry> entries;
    } cases[] = {
        {"traversal /", {{"/ok.txt", ok}, {"../evil.txt", "x"}}},
        {"traversal \\", {{"/ok.txt", ok}, {"..\\evil.txt", "x"}}},
        {"nested traversal /", {{"/ok.txt", ok}, {"/a/../../evil.txt", "x"}}},
        {"nested traversal \\", {{"/ok.txt", ok}, {"\\a\\..\\..\\evil.txt", "x"}}},
        {"absolute /", {{"/ok.txt", ok}, {"//evil.txt", "x"}}},
        {"absolute \\", {{"/ok.txt", ok}, {"\\\\server\\share\\evil.txt", "x"}}},
        {"drive letter", {{"/ok.txt", ok}, {"C:\\evil.txt", "x"}}},
        {"drive letter after separator", {{"/ok.txt", ok}, {"/C:/evil.txt", "x"}}},
        {"empty name", {{"/ok.txt", ok}, {"/", "x"}}},
        {"link", {{"/ok.txt", ok}, {"/link", "/etc/passwd", true}}},
        {"zip bomb", {{"/ok.txt", ok}, {"/bomb.bin", QByteArray(64 << 20, '\0')}}},
        {"one file over its bound", {{"/ok.txt", ok}, {"/big.bin", QByteArray(3 << 19, '\0')}}},
        {"files together over the total",
         {{"/a.bin", QByteArray(900 << 10, '\0')}, {"/b.bin", QByteArray(900 << 10, '\0')}, {"/c.bin", QByteArray(900 << 10, '\0')}}},
        {"too many entries", {{"/1", ok}, {"/2", ok}, {"/3", ok}, {"/4", ok}, {"/5", ok}}},
        // One path spelt twice: the later entry would silently replace the first.
        {"same path, other separators", {{"/F/x", ok}, {"\\F\\x", "y"}}},
        {"same path with /./", {{"/F/x", ok}, {"/F/./x", "y"}}},
        {"same path with //", {{"/F/x", ok}, {"/F//x", "y"}}},
        {"same path without the leading separator", {{"/F/x", ok}, {"F/x", "y"}}},
        {"second list file", {{"/jsonModels.txt", "{}"}, {"\\jsonModels.txt", "{}"}}},
        {"folder entry over a file", {{"/F", ok}, {"/F/", ""}}},
    };
    // The bounds are set so that the size cases differ: big.bin has 1.5 MiB, over the 1 MiB for
    // one file but under the 2 MiB total. The three files of 900 KiB each pass the file bound and
    // together make about 2.6 MiB, over the total. Five entries exceed the four allowed.
    ZipTool::UnzipLimits limits;
    limits.maxTotalBytes = 2 << 20;
    limits.maxFileBytes = 1 << 20;
    limits.maxEntries = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString hostile = dir.filePath(QStringLiteral("hostile.zip"));
        writeRawArchive(hostile, c.entries);
        // All cases share one target, so anything a refused archive left behind would also show in
        // the cases after it.
        const ZipTool::ZipResult result = ZipTool::unZipFile(target, hostile, password, limits);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(readTree(target).empty());
        EXPECT_TRUE(nothingOutsideTarget());
        // These are the places that one and two steps up from restore/target lead to.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("evil.txt"))));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("restore/evil.txt"))));
    }
}

TEST_F(ZipToolTest, DamagedOrWronglyLockedArchivesAreErrors)
{
    makeBackupFolder();
    ASSERT_TRUE(ZipTool::zipFiles(archive, source, password).ok());
    const QByteArray good = readFile(archive);

    EXPECT_FALSE(ZipTool::unZipFile(target, archive, password + QStringLiteral("x")).ok());
    // An empty password must be an error for encrypted entries, not a way to get their raw bytes.
    EXPECT_FALSE(ZipTool::unZipFile(target, archive, QString()).ok());
    EXPECT_FALSE(ZipTool::unZipFile(target, dir.filePath(QStringLiteral("missing.zip")), password).ok());

    const QString damaged = dir.filePath(QStringLiteral("damaged.zip"));
    // A ZIP file's directory stands at its end, so the first half has the entries but nothing that
    // lists them.
    writeFile(damaged, good.left(good.size() / 2));
    EXPECT_FALSE(ZipTool::unZipFile(target, damaged, password).ok());

    // A changed byte inside the encrypted content fails the authentication code.
    QByteArray flipped = good;
    const qsizetype inside = good.indexOf("background.png") + 4000;
    flipped[inside] = char(flipped[inside] ^ 0x40);
    writeFile(damaged, flipped);
    const ZipTool::ZipResult result = ZipTool::unZipFile(target, damaged, password);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(readTree(target).empty()) << "files written before the damaged entry are removed";
    EXPECT_FALSE(QFileInfo::exists(target)) << "and so are the folders the call made";
}

// The recorded size is what a reader can check before unpacking, so the content must also be held
// to it while it is inflated. No limits are passed here: the mismatch alone has to cause the
// refusal.
TEST_F(ZipToolTest, ContentLargerThanRecordedIsRefused)
{
    // One deflated megabyte of zeros recorded as 100 bytes in both headers.
    const QString lying = dir.filePath(QStringLiteral("lying.zip"));
    writeRawArchive(lying, {{"/big.bin", QByteArray(1 << 20, '\0')}});
    QByteArray bytes = readFile(lying);
    // Overwrites the four little-endian bytes of an uncompressed size at the given position.
    const auto setSize = [&](qsizetype at) { qToLittleEndian<quint32>(100, bytes.data() + at); };
    // The only entry starts at byte 0, so its header offset is also the file offset. The
    // uncompressed size is at byte 22 of a local header and at byte 24 of a central one.
    setSize(22);                          // local header
    setSize(bytes.indexOf("PK\x01\x02") + 24);  // central header
    writeFile(lying, bytes);
    EXPECT_FALSE(ZipTool::unZipFile(target, lying, password).ok());
    EXPECT_TRUE(readTree(target).empty());
}

TEST_F(ZipToolTest, DirectoryOfMoreThan65535EntriesIsReadFromTheZip64Records)
{
    // Stored empty entries keep this quick; the count alone makes the writer use Zip64.
    const QString big = dir.filePath(QStringLiteral("many.zip"));
    int code = 0;
    zip_t* writer = zip_open(QFile::encodeName(big).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(writer, nullptr);
    // The plain end record counts entries in 16 bits, up to 65,535; this is the first count that
    // does not fit.
    const int count = 65'536;
    for (int i = 0; i < count; ++i) {
        // A null buffer of length 0 is a valid empty source. Once zip_file_add succeeds, the
        // archive owns the source, so it is not freed here.
        zip_source_t* source = zip_source_buffer(writer, nullptr, 0, 0);
        const zip_int64_t index = zip_file_add(writer, QByteArray("/f" + QByteArray::number(i)).constData(), source, 0);
        ASSERT_GE(index, 0);
        zip_set_file_compression(writer, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // libzip writes the file only on closing, so it can be read back only after this succeeds.
    ASSERT_EQ(zip_close(writer), 0);

    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ZipDirectory::Directory directory = ZipDirectory::read(file);
    ASSERT_TRUE(directory.ok()) << directory.error.toStdString();
    EXPECT_TRUE(directory.zip64);
    // Must stop the test on failure, since first() and last() below need a list that is not empty.
    ASSERT_EQ(directory.entries.size(), count);
    // The first entry starts the file, and a later one must lie behind it, so offsets are really
    // read for each entry.
    EXPECT_EQ(directory.entries.first().localOffset, 0);
    EXPECT_GT(directory.entries.last().localOffset, directory.entries.first().localOffset);
}

TEST_F(ZipToolTest, BackupOfMoreThan65535FilesIsZip64AndRestores)
{
    // One file more than a plain zip directory can count. Without a password: the count is the
    // directory's matter, and the key derivation of 65,536 encrypted entries, written, tested and
    // read, took minutes; the encrypted entries are proven by the cases above.
    // In memory: 131,072 small files made, restored and removed.
    QTemporaryDir inMemory(inMemoryTemporaryDir(QStringLiteral("qv-zip64")));
    ASSERT_TRUE(inMemory.isValid());
    // These three names hide the fixture's paths on purpose of the test's own folder: everything
    // below works in inMemory, not in dir.
    const QString source = inMemory.filePath(QStringLiteral("Backup"));
    const QString target = inMemory.filePath(QStringLiteral("restore/target"));
    const QString archive = inMemory.filePath(QStringLiteral("backup.zip"));
    const int count = 65'536;
    Tree tree;
    for (int i = 0; i < count; ++i) {
        // Dividing by 1000 spreads the files over 66 folders, label-0 to label-65, with at most
        // 1000 in each. The content holds the number, so files that were swapped would show in the
        // comparison.
        const QString path = QStringLiteral("label-%1/%2.json").arg(i / 1000).arg(i);
        const QByteArray content = "{\"n\":" + QByteArray::number(i) + "}";
        tree[path] = content;
        writeFile(source + QLatin1Char('/') + path, content);
    }
    const ZipTool::ZipResult packed = ZipTool::zipFiles(archive, source, QString());
    ASSERT_TRUE(packed.ok()) << packed.error.toStdString();

    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ZipDirectory::Directory directory = ZipDirectory::read(file);
    ASSERT_TRUE(directory.ok()) << directory.error.toStdString();
    EXPECT_TRUE(directory.zip64);
    EXPECT_EQ(directory.entries.size(), count);
    // Closed before 7z and the unpacker open the same archive.
    file.close();

    if (!sevenZip().isEmpty()) {
        QProcess test;
        test.start(sevenZip(), {QStringLiteral("t"), archive});
        ASSERT_TRUE(test.waitForFinished(300'000));
        const QString output = QString::fromUtf8(test.readAllStandardOutput());
        EXPECT_EQ(test.exitCode(), 0) << output.right(2000).toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("Files: %1").arg(count))) << output.right(500).toStdString();
    }

    const ZipTool::ZipResult restored = ZipTool::unZipFile(target, archive, QString());
    ASSERT_TRUE(restored.ok()) << restored.error.toStdString();
    EXPECT_EQ(readTree(target), tree);
}

namespace {

// The archive with a second copy of its directory after the first, one of the two with the
// uncompressed size `largeSize` of one entry lowered to `smallSize`; with `smallLocal` its
// local header claims the small size too.
QByteArray withTwoDirectories(const QByteArray& archive, bool largeFirst, quint32 largeSize, quint32 smallSize,
                              bool smallLocal = false)
{
    // Searched from the back because the end record is the last one in the file. It holds the
    // directory's length at byte 12 and its offset at byte 16.
    const qsizetype end = archive.lastIndexOf("PK\x05\x06");
    const quint32 size = qFromLittleEndian<quint32>(archive.constData() + end + 12);
    const quint32 offset = qFromLittleEndian<quint32>(archive.constData() + end + 16);
    const QByteArray large = archive.mid(offset, size);
    QByteArray small = large;
    // Steps from one central header signature to the next and lowers only the entry recorded with
    // largeSize. No byte is added or removed, so both directories keep the same length.
    for (qsizetype at = small.indexOf("PK\x01\x02"); at >= 0; at = small.indexOf("PK\x01\x02", at + 4)) {
        if (qFromLittleEndian<quint32>(small.constData() + at + 24) == largeSize)
            qToLittleEndian<quint32>(smallSize, small.data() + at + 24);
    }
    QByteArray entries = archive.left(offset);
    // Without smallLocal the condition is false at once, and the local headers keep the large
    // size.
    for (qsizetype at = entries.indexOf("PK\x03\x04"); smallLocal && at >= 0; at = entries.indexOf("PK\x03\x04", at + 4)) {
        if (qFromLittleEndian<quint32>(entries.constData() + at + 22) == largeSize)
            qToLittleEndian<quint32>(smallSize, entries.data() + at + 22);
    }
    // Copies the original end record and changes only the directory offset, and sets the comment
    // length to 0. Count and length can stay, since both directories have the same entries and the
    // same size.
    const auto endRecord = [&](qsizetype at) {
        QByteArray record = archive.mid(end, 22);
        qToLittleEndian<quint32>(quint32(at), record.data() + 16);
        qToLittleEndian<quint16>(0, record.data() + 20);
        return record;
    };
    const QByteArray first = largeFirst ? large : small;
    const QByteArray second = largeFirst ? small : large;
    QByteArray out = entries + first + endRecord(offset);
    // out.size() is taken before anything is appended, so it is the position at which the second
    // directory will start.
    out += second + endRecord(out.size());
    return out;
}

// The same two directories, one named by a Zip64 end record and the other by the plain end
// record after it: libzip reads the Zip64 one (here with the small size, as the local headers
// say), a reader of the plain record the other.
QByteArray withZip64AndPlainDirectories(const QByteArray& archive, quint32 largeSize, quint32 smallSize)
{
    const qsizetype end = archive.lastIndexOf("PK\x05\x06");
    const quint16 count = qFromLittleEndian<quint16>(archive.constData() + end + 10);
    const quint32 size = qFromLittleEndian<quint32>(archive.constData() + end + 12);
    const quint32 offset = qFromLittleEndian<quint32>(archive.constData() + end + 16);
    // Small directory first and small local headers, so that the directory named by the Zip64
    // record agrees with them.
    const QByteArray twice = withTwoDirectories(archive, false, largeSize, smallSize, true);
    // Entries, the small directory, its end record, the large directory, its end record.
    const QByteArray entries = twice.left(offset);
    const QByteArray small = twice.mid(offset, size);
    // Skips the small directory and the 22 bytes of its end record. Neither of the two end records
    // is kept: the directories are joined directly below.
    const QByteArray large = twice.mid(offset + size + 22, size);
    QByteArray out = entries + small + large;
    // A Zip64 end record without extra data has 56 bytes. Its own length field leaves out the
    // signature and itself, 12 bytes, hence 44. Disk numbers stay zero, and the offset at byte 48
    // names the small directory.
    QByteArray record(56, '\0');
    qToLittleEndian<quint32>(0x06064b50, record.data());
    qToLittleEndian<quint64>(44, record.data() + 4);
    qToLittleEndian<quint16>(45, record.data() + 12);
    qToLittleEndian<quint16>(45, record.data() + 14);
    qToLittleEndian<quint64>(count, record.data() + 24);
    qToLittleEndian<quint64>(count, record.data() + 32);
    qToLittleEndian<quint64>(size, record.data() + 40);
    qToLittleEndian<quint64>(offset, record.data() + 48);
    QByteArray locator(20, '\0');
    qToLittleEndian<quint32>(0x07064b50, locator.data());
    // The locator comes right after the Zip64 record and tells where that record starts, which is
    // the end of what has been put together so far.
    qToLittleEndian<quint64>(quint64(out.size()), locator.data() + 8);
    qToLittleEndian<quint32>(1, locator.data() + 16);
    QByteArray plainEnd = archive.mid(end, 22);
    // The large directory follows the small one directly, so it starts at offset + size; the plain
    // end record is pointed there.
    qToLittleEndian<quint32>(quint32(offset + size), plainEnd.data() + 16);
    return out + record + locator + plainEnd;
}

} // namespace

TEST_F(ZipToolTest, AnArchiveWithASecondDirectoryIsRefusedInBoundedTime)
{
    // AE-2 entries are read by our own reader: the sizes libzip checks must be the ones it uses.
    const QString plain = dir.filePath(QStringLiteral("one.zip"));
    writeRawArchive(plain, {{"/jsonModels.txt", "{}"}, {"/big.bin", QByteArray(8 << 20, '\0')}},
                 password.toUtf8().constData());
    const QByteArray bytes = readFile(plain);
    ZipTool::UnzipLimits limits;
    // The 8 MiB entry is over this 1 MiB bound, but its false size of 100 bytes is under it. A
    // reader that checked one directory and unpacked by the other would let the large content
    // through.
    limits.maxTotalBytes = 1 << 20;

    const QByteArray junkBeforeEnd = [&] {
        // The directory the end record names, then bytes before the end record.
        const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
        // The end record still names the right offset and length, but the directory no longer
        // reaches up to it.
        return bytes.left(end) + QByteArray(46, 'j') + bytes.mid(end);
    }();
    const struct {
        const char* name;
        QByteArray archive;
    } cases[] = {
        {"large sizes first", withTwoDirectories(bytes, true, 8 << 20, 100)},
        {"small sizes first", withTwoDirectories(bytes, false, 8 << 20, 100)},
        // libzip takes the directory its local headers agree with, our reader the last one.
        {"small sizes first, small local headers", withTwoDirectories(bytes, false, 8 << 20, 100, true)},
        {"large sizes first, small local headers", withTwoDirectories(bytes, true, 8 << 20, 100, true)},
        {"a Zip64 directory and a plain one", withZip64AndPlainDirectories(bytes, 8 << 20, 100)},
        {"bytes between directory and end record", junkBeforeEnd},
        {"bytes after the end record", bytes + "trailing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString hostile = dir.filePath(QStringLiteral("two.zip"));
        writeFile(hostile, c.archive);
        QElapsedTimer timer;
        timer.start();
        const ZipTool::ZipResult result = ZipTool::unZipFile(target, hostile, password, limits);
        EXPECT_FALSE(result.ok());
        // Inflating far beyond the bound before refusing would cost time even if nothing stayed on
        // disk; the generous limit leaves room for slow machines.
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_FALSE(QFileInfo::exists(target));
        // The same bytes from memory must be refused as well, again without leaving a folder.
        EXPECT_FALSE(ZipTool::unZipBuffer(target, c.archive, password, limits).ok());
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // The archive itself is fine within its bounds.
    EXPECT_TRUE(ZipTool::unZipFile(target, plain, password).ok());
}

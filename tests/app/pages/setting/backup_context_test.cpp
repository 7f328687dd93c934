// The program's own backup context, as every build makes it: the archive it writes is deflate
// under WinZip AES-256, vendor version AE-1, in the central directory and in every local header,
// and restores; an archive that an earlier build wrote without a password restores as well.
#include "pages/setting/backup/backup_context.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/setting/backup/backup_restore.h"
#include "support/backup_library.h"
#include "support/clock_wait.h"
#include "support/fake_clock.h"
#include "tool/zip/zip_directory.h"

#include <zip.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

using namespace BackupRestore;

namespace {

// The WinZip AES extra field (0x9901) of a header's extra block: (vendor version, strength,
// method under the encryption), or nothing.
std::optional<std::tuple<int, int, int>> aesField(const QByteArray& extra)
{
    // Each record is a two-byte id, a two-byte size and then that many bytes of data,
    // little-endian. The loop goes on only while a whole four-byte record header is left, so an
    // empty block gives nullopt.
    for (qsizetype at = 0; at + 4 <= extra.size();) {
        const auto* p = reinterpret_cast<const uchar*>(extra.constData() + at);
        const quint16 id = qFromLittleEndian<quint16>(p);
        const quint16 size = qFromLittleEndian<quint16>(p + 2);
        // The seven data bytes are the version (2), the vendor letters (2), the strength (1) and
        // the method (2), hence offsets 4, 8 and 9 from the record's start. The last condition
        // keeps the reads inside the block when the stated size runs past its end.
        if (id == 0x9901 && size >= 7 && at + 4 + size <= extra.size())
            return std::make_tuple(int(qFromLittleEndian<quint16>(p + 4)), int(p[8]), int(qFromLittleEndian<quint16>(p + 9)));
        // Other records are stepped over by header plus data: one of size 5 moves on 9 bytes. A
        // size that runs past the end simply ends the loop.
        at += 4 + size;
    }
    return std::nullopt;
}

// Gives each test an empty database and a context that uses the program's own password but keeps
// its files under a temporary folder. Members declared later are destroyed first, so the context
// goes before the database, and the database before its folder.
class DefaultBackupContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("data"));
        ASSERT_TRUE(db.initDB(data).ok());
        // The password every build of the program uses.
        context = backupContextIn(data, db, defaultBackupContext().password);
        // Beside the data folder, not in it, so the archive never lies among the files being
        // backed up.
        archive = dir.filePath(QStringLiteral("backup.zip"));
    }

    void addLabel(const QString& name) { addLocalLabel(context, makeTemplateModel(name)); }

    // recove answers through a callback, so the fake clock is moved on in steps of 100 until the
    // answer is there. If none comes, the expectation fails and a default result is returned
    // instead of reading an empty optional.
    RestoreResult restore(const QString& path)
    {
        std::optional<RestoreResult> result;
        recove(path, context, &guard, [&](const RestoreResult& r) { result = r; });
        EXPECT_TRUE(advanceUntil(clock, 100, [&] { return result.has_value(); }, 60000));
        return result.value_or(RestoreResult{});
    }

    FakeClock clock;
    QObject guard;
    QTemporaryDir dir;
    HiveManager db;
    BackupContext context;
    QString archive;
};

} // namespace

TEST_F(DefaultBackupContextTest, TheBuildsArchiveIsAe1EncryptedAndRestores)
{
    ASSERT_EQ(context.password.size(), 1);
    addLabel(QStringLiteral("one"));
    addLabel(QStringLiteral("two"));
    std::optional<BackupResult> written;
    backup(archive, context, &guard, [&](const BackupResult& r) { written = r; });
    ASSERT_TRUE(advanceUntil(clock, 100, [&] { return written.has_value(); }, 60000));
    ASSERT_TRUE(written && written->ok()) << (written ? written->error.toStdString() : "no answer");

    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ZipDirectory::Directory directory = ZipDirectory::read(file);
    ASSERT_TRUE(directory.ok()) << directory.error.toStdString();
    // One list of labels, plus template.json and preview.png for each of the two labels: five
    // entries.
    ASSERT_EQ(directory.entries.size(), 1 + 2 * 2);
    // Reading the directory has moved the file position; the bytes must start at 0 because
    // localOffset is used below as an index into them.
    ASSERT_TRUE(file.seek(0));
    const QByteArray bytes = file.readAll();
    for (const ZipDirectory::Entry& entry : directory.entries) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_EQ(entry.flags & 1, 1) << "marked encrypted";
        // Method 99 only marks the entry as AES-encrypted; the real compression method is in the
        // AES extra field, checked as aesMethod. Strength 3 stands for a 256-bit key.
        EXPECT_EQ(entry.method, 99);
        EXPECT_EQ(entry.aesVersion, 1);
        EXPECT_EQ(entry.aesStrength, 3);
        EXPECT_EQ(entry.aesMethod, ZIP_CM_DEFLATE);
        EXPECT_NE(entry.crc, 0u) << "AE-1 keeps the CRC";
        // The local header says the same as the central one.
        ASSERT_LE(entry.localOffset + 30, bytes.size());
        // A local header has 30 fixed bytes: signature at 0, flags at 6, method at 8, name length
        // at 26 and extra length at 28. The name and the extra block follow, so with a 15-byte
        // name the extra block starts 45 bytes after the header does.
        const auto* local = reinterpret_cast<const uchar*>(bytes.constData() + entry.localOffset);
        ASSERT_EQ(qFromLittleEndian<quint32>(local), 0x04034b50u);
        EXPECT_EQ(qFromLittleEndian<quint16>(local + 6) & 1, 1);
        EXPECT_EQ(qFromLittleEndian<quint16>(local + 8), 99);
        const int nameLength = qFromLittleEndian<quint16>(local + 26);
        const int extraLength = qFromLittleEndian<quint16>(local + 28);
        const auto aes = aesField(bytes.mid(entry.localOffset + 30 + nameLength, extraLength));
        ASSERT_TRUE(aes.has_value());
        EXPECT_EQ(*aes, std::make_tuple(1, 3, int(ZIP_CM_DEFLATE)));
    }

    const RestoreResult restored = restore(archive);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::restored) << restored.error.toStdString();
    EXPECT_EQ(restored.restored, 2);
    // Restoring adds copies and keeps the originals: two labels stored at first plus two restored.
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 4);
}

TEST_F(DefaultBackupContextTest, AnUnencryptedArchiveOfAnEarlierBuildStillRestores)
{
    TemplateModel label = makeTemplateModel(QStringLiteral("plain"));
    const QByteArray folder = "0123456789abcdef0123456789abcdef01234567";
    const QByteArray json = templateModelToJson(label).toUtf8();
    // The list maps a folder to a string that itself holds JSON, so dump() is needed to quote and
    // escape it: {"a":1} is stored as "{\"a\":1}". The key must equal the folder used in the entry
    // names below.
    const QByteArray list = "{\"" + folder + "\":" + QByteArray::fromStdString(nlohmann::json(json.toStdString()).dump()) + "}";
    const QList<std::pair<QByteArray, QByteArray>> entries{
        {"/jsonModels.txt", list}, {"/" + folder + "/template.json", json}, {"/" + folder + "/preview.png", labelPreview()}};
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close.
        // The entries list must therefore outlive that call.
        zip_source_t* source = zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
        ASSERT_GE(zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8), 0) << zip_strerror(zip);
    }
    // The archive is written to disk here, so it must come before the restore.
    ASSERT_EQ(zip_close(zip), 0);

    const RestoreResult restored = restore(archive);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::restored) << restored.error.toStdString();
    const QList<TemplateModel> all = db.templates().getAllTemplateModel();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().name, QStringLiteral("Restore_plain"));
}

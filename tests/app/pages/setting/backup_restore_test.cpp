/*
 * Runs backups and restores of a label library end to end and checks what they leave in the
 * database, on disk and in the archive. The fixture sets up a database, a data folder and a
 * BackupContext in a temporary directory; its helpers start an operation, advance a fake clock
 * until the callback delivers an answer, and return that answer. Tests pick a case by changing the
 * shared context (password, limits, working folder) or by writing an archive by hand. Two of them
 * also measure how long the event loop stands still while the work runs.
 */
#include "pages/setting/backup/backup_restore.h"

#include "common/log/llog.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "support/backup_library.h"
#include "support/clock_wait.h"
#include "support/fake_clock.h"
#include "support/peak_memory.h"
#include "support/test_files.h"
#include "support/zip_archives.h"
#include "tool/file/file_tool_ex.h"
#include "tool/id/random_sha1.h"
#include "tool/zip/zip_directory.h"
#include "tool/zip/zip_tool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <optional>

using namespace BackupRestore;

namespace {

// The caller must have seen that sevenZip() is not empty, as the tests do. Only standard output is
// returned; success or failure is in exitCode alone.
QString runSevenZip(const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.start(sevenZip(), arguments);
    // This blocks for up to 60 seconds. The exit code and the output below are read after it, once
    // the process has had its time to end.
    process.waitForFinished(60000);
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// SetUp gives this password to the context, so archives written by hand with it open in a restore.
// The "wrong password" case uses another one.
const char* kPassword = "k";

// The longest wait, in real time, between two turns of the UI thread's event loop while the
// probe lives: a stall of the window shows up as one long gap.
class StallProbe {
public:
    // While the loop runs freely, ticks come about 5 ms apart. If something holds the thread for
    // 300 ms, no tick can run in that time and the next one records a gap of at least 300 ms.
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(5);
    }
    // The extra tick closes the gap that is still open. Without it, a stall that lasts until the
    // measured call returns would be missed if no timer event followed it.
    qint64 longestMs()
    {
        tick();
        return m_longest.count();
    }

private:
    using Clock = std::chrono::steady_clock;
    // Measures with a steady clock, so neither the fixture's fake clock nor a change of the system
    // time affects the result. The cast drops fractions: a gap of 5.9 ms counts as 5.
    void tick()
    {
        const Clock::time_point now = Clock::now();
        m_longest = std::max(m_longest, std::chrono::duration_cast<std::chrono::milliseconds>(now - m_last));
        m_last = now;
    }

    QTimer m_timer;
    // Starts at construction, so the time before the first timer event counts as a gap too.
    Clock::time_point m_last = Clock::now();
    std::chrono::milliseconds m_longest{0};
};

// Each test gets a fresh fixture, with its own folder and an empty library. Members are destroyed
// in reverse order of declaration, so db goes before dir and the folder outlives the database that
// lives in it.
class BackupRestoreTest : public ::testing::Test {
protected:
    // The database must be open before the context is built on it. The out folder stands beside
    // the data folder, not inside it; archive only names a path there, and no file exists at it
    // yet.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath(QStringLiteral("data"));
        ASSERT_TRUE(db.initDB(data).ok());
        context = backupContextIn(data, db, QString::fromLatin1(kPassword));
        archive = dir.filePath(QStringLiteral("out/backup.zip"));
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
    }

    // Any id but 0 also sets userId to 77, so addLabel("x", 1000) gives a label with id 1000 and
    // userId 77, while the default leaves both at 0. Use the returned model for later comparisons:
    // it carries the localDirectoryName under which the files lie.
    TemplateModel addLabel(const QString& name, qint64 id = 0)
    {
        TemplateModel label = makeTemplateModel(name);
        label.id = id;
        label.userId = id ? 77 : 0;
        return addLocalLabel(context, label);
    }

    // The files and the archive are written on workers: the answer comes through the event loop.
    BackupResult runBackup(int timeoutMs = 60000)
    {
        // Stays empty until the callback fills it, which is also the condition the wait ends on.
        // If the wait runs out, the test is marked as failed and the caller gets the text "no
        // answer".
        std::optional<BackupResult> result;
        backup(archive, context, &guard, [&](const BackupResult& r) { result = r; });
        EXPECT_TRUE(advanceUntil(clock, 100, [&] { return result.has_value(); }, timeoutMs));
        return result.value_or(BackupResult{QStringLiteral("no answer")});
    }

    // The unpacking runs on a worker: the answer comes through the event loop, never at once.
    RestoreResult runRestore(const QString& path, int timeoutMs = 60000)
    {
        // The check straight after recove proves that the callback does not run inside the call:
        // had it done so, this would already hold a value.
        std::optional<RestoreResult> result;
        recove(path, context, &guard, [&](const RestoreResult& r) { result = r; });
        EXPECT_FALSE(result.has_value());
        EXPECT_TRUE(advanceUntil(clock, 100, [&] { return result.has_value(); }, timeoutMs));
        return result.value_or(RestoreResult{});
    }

    // Reads the records from the database at each call. Label folders on disk are not looked at,
    // so tests that care about both check the folders as well.
    QList<TemplateModel> labels() { return db.templates().getAllTemplateModel(); }

    // Every file under the temporary folder that lies outside the data folder and the archives.
    QStringList strayFiles()
    {
        // Hidden and system files are included so that leftover dot files show up. The prefixes
        // end in a slash, so a file in a sibling such as "data2/" counts as stray while "data/x"
        // does not. Empty folders are not reported.
        QStringList stray;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.startsWith(data + QLatin1Char('/')) && !path.startsWith(dir.filePath(QStringLiteral("out/"))))
                stray.append(path);
        }
        return stray;
    }

    // Waiting moves this clock on, and restored labels are expected to take their time stamps from
    // it.
    FakeClock clock;
    QObject guard;
    // In memory: a label of 50,000 files restored from the disk took minutes while other
    // programs wrote to it.
    QTemporaryDir dir{inMemoryTemporaryDir(QStringLiteral("qv-backup"))};
    QString data;
    HiveManager db;
    BackupContext context;
    QString archive;
};

} // namespace

// The restore adds copies next to the originals instead of replacing them: 5 labels become 10, and
// a second round, which packs all 10, makes 20.
TEST_F(BackupRestoreTest, BackupThenRestoreAddsEveryLabelAgainAsANewLabel)
{
    QList<TemplateModel> originals;
    for (int i = 0; i < 5; ++i)
        originals.append(addLabel(QStringLiteral("label %1").arg(i), 1000 + i));
    const BackupResult backedUp = runBackup();
    ASSERT_TRUE(backedUp.ok()) << backedUp.error.toStdString();
    ASSERT_TRUE(QFileInfo::exists(archive));
    // The Backup folder keeps the archive's content until the next backup.
    EXPECT_TRUE(QFileInfo::exists(context.backupRoot + QStringLiteral("/jsonModels.txt")));

    // The check by an independent program is left out on machines without 7-Zip; the rest of the
    // test does not depend on it.
    if (!sevenZip().isEmpty()) {
        int code = 0;
        const QString tested = runSevenZip({QStringLiteral("t"), QStringLiteral("-p") + kPassword, archive}, &code);
        EXPECT_EQ(code, 0) << tested.toStdString();
        const QString listing = runSevenZip({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p") + kPassword, archive}, &code);
        // One entry for the list file plus template.json and preview.png for each of the 5 labels
        // makes 11, and each must be encrypted.
        EXPECT_EQ(listing.count(QStringLiteral("Method = AES-256 Deflate")), 1 + 2 * 5);
        EXPECT_TRUE(listing.contains(QStringLiteral("Path = /jsonModels.txt")));
    }

    // Taken before the restore, so that each copy's time stamp can be checked from both sides: not
    // earlier than this, not later than the clock afterwards.
    const qint64 now = clock.nowMs();
    const RestoreResult restored = runRestore(archive);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::restored) << restored.error.toStdString();
    EXPECT_EQ(restored.restored, 5);
    const QList<TemplateModel> all = labels();
    ASSERT_EQ(all.size(), 10);
    for (const TemplateModel& original : originals) {
        SCOPED_TRACE(original.name.toStdString());
        // The copy is found by its prefixed name, because its folder name is new and its id equals
        // that of the original, so neither tells which record is the copy.
        const auto copy = std::find_if(all.begin(), all.end(),
                                       [&](const TemplateModel& m) { return m.name == QStringLiteral("Restore_") + original.name; });
        ASSERT_NE(copy, all.end());
        // A folder name of its own keeps the copy from writing over the files of the original,
        // which is still in the library.
        EXPECT_NE(copy->localDirectoryName, original.localDirectoryName);
        EXPECT_TRUE(isLabelFolderName(copy->localDirectoryName));
        EXPECT_EQ(copy->id, original.id);
        EXPECT_EQ(copy->userId, original.userId);
        // The id and userId are carried over from the original, but the localUUID must be blank in
        // the copy.
        EXPECT_TRUE(copy->localUUID.isEmpty());
        EXPECT_GE(copy->updateTimeStamp, now);
        EXPECT_LE(copy->updateTimeStamp, clock.nowMs());
        EXPECT_EQ(copy->ribbonData, original.ribbonData);
        const QString folder = context.localRoot + QLatin1Char('/') + copy->localDirectoryName;
        // The file must match the new record, with its new name, folder and time stamp. The
        // template.json from the archive would still describe the original and fail here.
        EXPECT_EQ(readFile(folder + QStringLiteral("/template.json")), templateModelToJson(*copy).toUtf8());
        EXPECT_EQ(readFile(folder + QStringLiteral("/preview.png")), labelPreview());
    }
    // The restore's working folder must be gone after success, unlike the Backup folder, which
    // stays.
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));

    // A restored label restored again carries the prefix twice.
    ASSERT_TRUE(runBackup().ok());
    // The new archive replaces the first one and holds all 10 labels: 5 originals and 5 copies.
    ASSERT_EQ(runRestore(archive).restored, 10);
    const QList<TemplateModel> twice = labels();
    EXPECT_EQ(twice.size(), 20);
    EXPECT_TRUE(std::any_of(twice.begin(), twice.end(),
                            [](const TemplateModel& m) { return m.name == QStringLiteral("Restore_Restore_label 0"); }));
}

// A label whose element list does not read travels through a backup and a restore as it was
// stored: the list file, its template.json and the restored record hold the same text.
TEST_F(BackupRestoreTest, ALabelWhoseElementsDoNotReadIsBackedUpAndRestoredUnchanged)
{
    // These texts are not valid element lists, so any step that parses and rewrites them would
    // fail or change them. The third has a million opening brackets, which would exhaust the stack
    // of a parser that recurses once per level.
    const struct {
        const char* name;
        QString ribbonData;
    } cases[] = {
        {"closing bracket missing", QStringLiteral("[{\"data\": \"{}\", \"position\": 0, \"type\": 1}")},
        {"trailing comma", QStringLiteral("[{\"data\": \"{}\", \"position\": 0, \"type\": 1},]")},
        {"nested a million deep", QString(1'000'000, QLatin1Char('[')) + QString(1'000'000, QLatin1Char(']'))},
        {"5 MiB of garbage", QString(5 * 1024 * 1024, QLatin1Char('#'))},
    };
    QList<TemplateModel> originals;
    for (const auto& c : cases) {
        TemplateModel label = makeTemplateModel(QString::fromLatin1(c.name));
        label.ribbonData = c.ribbonData;
        originals.append(addLocalLabel(context, label));
    }
    ASSERT_TRUE(runBackup().ok());
    const QByteArray listText = readFile(context.backupRoot + QStringLiteral("/jsonModels.txt"));
    // With exceptions turned off, a failed parse yields a discarded value, which is_object() then
    // reports as false instead of ending the test with a throw.
    const nlohmann::json list = nlohmann::json::parse(listText.toStdString(), nullptr, false);
    ASSERT_TRUE(list.is_object());
    for (const TemplateModel& original : originals) {
        SCOPED_TRACE(original.name.toStdString());
        const std::string folder = original.localDirectoryName.toStdString();
        ASSERT_TRUE(list.contains(folder));
        // The list maps each folder name to a string that itself holds the label's JSON, so the
        // text is decoded twice: once as a list member and once as a label.
        const ModelResult<TemplateModel> listed = templateModelFromJson(QString::fromStdString(list[folder].get<std::string>()));
        ASSERT_TRUE(listed.ok());
        EXPECT_EQ(listed->ribbonData, original.ribbonData);
        // Compares the two files byte for byte, so even a change of spacing made while copying
        // would show.
        EXPECT_EQ(readFile(context.backupRoot + QLatin1Char('/') + original.localDirectoryName + QStringLiteral("/template.json")),
                  readFile(context.localRoot + QLatin1Char('/') + original.localDirectoryName + QStringLiteral("/template.json")));
    }
    ASSERT_EQ(runRestore(archive).restored, int(std::size(cases)));
    const QList<TemplateModel> all = labels();
    for (const TemplateModel& original : originals) {
        SCOPED_TRACE(original.name.toStdString());
        const auto copy = std::find_if(all.begin(), all.end(),
                                       [&](const TemplateModel& m) { return m.name == QStringLiteral("Restore_") + original.name; });
        ASSERT_NE(copy, all.end());
        EXPECT_EQ(copy->ribbonData, original.ribbonData);
    }
}

// An empty library is not an error in either direction: the list is an object without members, and
// restoring it counts as success with 0 labels.
TEST_F(BackupRestoreTest, AnEmptyLibraryBacksUpAnEmptyList)
{
    ASSERT_TRUE(runBackup().ok());
    EXPECT_EQ(readFile(context.backupRoot + QStringLiteral("/jsonModels.txt")), QByteArray("{}"));
    const RestoreResult restored = runRestore(archive);
    EXPECT_EQ(restored.outcome, RestoreResult::Outcome::restored);
    EXPECT_EQ(restored.restored, 0);
    EXPECT_TRUE(labels().isEmpty());
}

TEST_F(BackupRestoreTest, AnArchiveOfTheWindowsProgramRestores)
{
    // Entries named with backslashes, as an installation on Windows writes them.
    TemplateModel label = makeTemplateModel(QStringLiteral("from windows"));
    // 40 lowercase hex digits, the form that isLabelFolderName accepts for a list member.
    const QByteArray folder = "0123456789abcdef0123456789abcdef01234567";
    // Dumping the label text as a JSON string adds the quotes and escapes, so it can stand as the
    // member's value.
    const QByteArray list = "{\"" + folder + "\":" + QByteArray::fromStdString(nlohmann::json(templateModelToJson(label).toStdString()).dump()) + "}";
    writeRawArchive(archive,
                    {{"\\jsonModels.txt", list},
                     {"\\" + folder + "\\template.json", templateModelToJson(label).toUtf8()},
                     {"\\" + folder + "\\preview.png", labelPreview()}},
                    kPassword);
    const RestoreResult restored = runRestore(archive);
    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::restored) << restored.error.toStdString();
    // The library was empty before, so the single record can only come from the archive.
    ASSERT_EQ(labels().size(), 1);
    EXPECT_EQ(labels().first().name, QStringLiteral("Restore_from windows"));
    EXPECT_EQ(readFile(context.localRoot + QLatin1Char('/') + labels().first().localDirectoryName + QStringLiteral("/preview.png")),
              labelPreview());
}

// The cases run one after another on the same empty library. A case that left a label or a file
// behind would also make the following ones fail, so SCOPED_TRACE names the case.
TEST_F(BackupRestoreTest, HostileOrDamagedArchivesAddNothing)
{
    const QByteArray folder = "0123456789abcdef0123456789abcdef01234567";
    const QByteArray labelText = templateModelToJson(makeTemplateModel(QStringLiteral("x"))).toUtf8();
    const QByteArray labelValue = QByteArray::fromStdString(nlohmann::json(labelText.toStdString()).dump());
    // Puts the member name in as it is, without escaping, so that names such as ".." or an empty
    // one reach the list unchanged.
    const auto listOf = [&](const QByteArray& member) { return "{\"" + member + "\":" + labelValue + "}"; };
    const QList<RawZipEntry> good{{"/jsonModels.txt", listOf(folder)}, {"/" + folder + "/template.json", labelText}};

    // make writes the archive at the given path. limit may be empty; if set, it lowers the
    // context's limits for that one case.
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        std::function<void(BackupContext&)> limit;
    };
    const QList<Case> cases{
        {"wrong password", [&](const QString& p) { writeRawArchive(p, good, "other"); }, {}},
        {"tampered authentication code",
         [&](const QString& p) {
             writeRawArchive(p, good, kPassword);
             QByteArray bytes = readFile(p);
             // The first entry's data ends with its 10-byte code, just before the next header.
             const qsizetype next = bytes.indexOf("PK\x03\x04", 4);
             // The search starts at offset 4 to pass over the first entry's own signature at
             // offset 0, so next is where the second entry begins and the byte before it ends the
             // first entry's code. XOR with a value other than zero changes the byte whatever it
             // was.
             bytes[next - 1] = char(bytes[next - 1] ^ 0x55);
             writeFile(p, bytes);
         },
         {}},
        {"not a zip archive", [&](const QString& p) { writeFile(p, "just text"); }, {}},
        {"climbing name", [&](const QString& p) { writeRawArchive(p, good + QList<RawZipEntry>{{"\\..\\..\\x", "x"}}, kPassword); }, {}},
        {"absolute name", [&](const QString& p) { writeRawArchive(p, good + QList<RawZipEntry>{{"//etc/x", "x"}}, kPassword); }, {}},
        {"drive letter", [&](const QString& p) { writeRawArchive(p, good + QList<RawZipEntry>{{"C:\\x", "x"}}, kPassword); }, {}},
        {"link", [&](const QString& p) { writeRawArchive(p, good + QList<RawZipEntry>{{"/l", "/etc", true}}, kPassword); }, {}},
        {"duplicate names",
         [&](const QString& p) {
             // The archive is first written with a name that differs in its last letter, then
             // patched. Both names have the same length, so offsets and sizes stay valid, and
             // replace changes the name in the entry's header and in the central directory alike.
             writeRawArchive(p, good + QList<RawZipEntry>{{"/jsonModels.txu", "{}"}}, kPassword);
             QByteArray bytes = readFile(p);
             bytes.replace("jsonModels.txu", "jsonModels.txt");
             writeFile(p, bytes);
         },
         {}},
        {"second list file spelt with a backslash",
         [&](const QString& p) { writeRawArchive(p, good + QList<RawZipEntry>{{"\\jsonModels.txt", "{}"}}, kPassword); },
         {}},
        {"one label file spelt twice",
         [&](const QString& p) {
             // The entry differs from the one in good only by its separators, so both name the
             // same file once backslashes are read as slashes.
             writeRawArchive(p, good + QList<RawZipEntry>{{"\\" + folder + "\\template.json", "{}"}}, kPassword);
         },
         {}},
        {"member \"..\"", [&](const QString& p) { writeRawArchive(p, {{"/jsonModels.txt", listOf("..")}}, kPassword); }, {}},
        {"member \"\"", [&](const QString& p) { writeRawArchive(p, {{"/jsonModels.txt", listOf("")}}, kPassword); }, {}},
        {"member \"../x\"", [&](const QString& p) { writeRawArchive(p, {{"/jsonModels.txt", listOf("../x")}}, kPassword); }, {}},
        {"member not 40 hex digits",
         [&](const QString& p) { writeRawArchive(p, {{"/jsonModels.txt", listOf(folder.toUpper())}}, kPassword); },
         {}},
        {"one label named twice in the list",
         [&](const QString& p) {
             // Written out as text because a JSON object built in memory would hold the name only
             // once.
             const QByteArray twice = "{\"" + folder + "\":" + labelValue + ",\"" + folder + "\":" + labelValue + "}";
             writeRawArchive(p, {{"/jsonModels.txt", twice}, good[1]}, kPassword);
         },
         {}},
        {"no list file", [&](const QString& p) { writeRawArchive(p, {good[1]}, kPassword); }, {}},
        {"empty list file", [&](const QString& p) { writeRawArchive(p, {{"/jsonModels.txt", ""}}, kPassword); }, {}},
        {"list not an object", [&](const QString& p) { writeRawArchive(p, {{"/jsonModels.txt", "[1]"}}, kPassword); }, {}},
        {"value not label JSON",
         [&](const QString& p) { writeRawArchive(p, {{"/jsonModels.txt", "{\"" + folder + "\":\"[]\"}"}}, kPassword); },
         {}},
        {"zip bomb",
         [&](const QString& p) { writeRawArchive(p, good + QList<RawZipEntry>{{"/big", QByteArray(4 << 20, '\0')}}, kPassword); },
         [](BackupContext& c) { c.restoreLimits.maxTotalBytes = 1 << 20; }},
        {"too many entries",
         [&](const QString& p) {
             // The 2 entries of good and 200 small ones make 202, above the limit of 100 set for
             // this case.
             QList<RawZipEntry> many = good;
             for (int i = 0; i < 200; ++i)
                 many.append({"/f" + QByteArray::number(i), {}, false, false});
             writeRawArchive(p, many, kPassword);
         },
         [](BackupContext& c) { c.restoreLimits.maxEntries = 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("out/hostile.zip"));
        c.make(path);
        // A copy of the context is kept and put back after the run, so a lowered limit does not
        // carry over to the next case.
        const BackupContext kept = context;
        if (c.limit)
            c.limit(context);
        const RestoreResult result = runRestore(path);
        context = kept;
        EXPECT_EQ(result.outcome, RestoreResult::Outcome::failed);
        EXPECT_FALSE(result.error.isEmpty());
        // A refused archive must leave no trace in four places: the database, the label folders,
        // the working folder and the rest of the temporary directory.
        EXPECT_TRUE(labels().isEmpty());
        EXPECT_TRUE(QDir(context.localRoot).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
        EXPECT_EQ(strayFiles(), QStringList());
    }
}

TEST_F(BackupRestoreTest, LabelsWithoutUsableFilesAreLeftOutAndNamed)
{
    const TemplateModel kept = addLabel(QStringLiteral("kept"));
    const TemplateModel gone = addLabel(QStringLiteral("gone"));
    const TemplateModel bad = addLabel(QStringLiteral("bad preview"));
    // Only the folder goes; the record stays in the database, so the label is still listed in the
    // backup but has no files.
    FileToolEX::deleteDirectory(context.localRoot + QLatin1Char('/') + gone.localDirectoryName);
    // The file exists but does not hold a PNG image, so the label fails for its content and not
    // for a missing file.
    writeFile(context.localRoot + QLatin1Char('/') + bad.localDirectoryName + QStringLiteral("/preview.png"), "<svg/>");
    ASSERT_TRUE(runBackup().ok());

    const RestoreResult restored = runRestore(archive);
    EXPECT_EQ(restored.outcome, RestoreResult::Outcome::partial);
    EXPECT_EQ(restored.restored, 1);
    // Compared as sets, since the order in which the failed labels are reported does not matter
    // here.
    EXPECT_EQ(QSet<QString>(restored.failedNames.begin(), restored.failedNames.end()),
              (QSet<QString>{QStringLiteral("gone"), QStringLiteral("bad preview")}));
    // Only the usable label was added, and only its folder was made.
    EXPECT_EQ(labels().size(), 4);
    // The folder of "gone" was deleted, so two of the original three remain, and the restored copy
    // of "kept" makes three.
    EXPECT_EQ(QDir(context.localRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
}

TEST_F(BackupRestoreTest, ALabelOfManyFilesRestoresWithoutStallingTheWindow)
{
    // One label of 50,000 small files, packed by the program's zip tool. Plain: a key derivation
    // for each of 50,000 encrypted entries would make the archive slow to build.
    constexpr int kFiles = 50'000;
    const QString packed = dir.filePath(QStringLiteral("packed"));
    const QString folder = randomSHA1();
    const TemplateModel label = makeTemplateModel(QStringLiteral("many files"));
    const QByteArray labelText = templateModelToJson(label).toUtf8();
    // The packed folder is laid out by hand like a backup's working folder: the list at the top
    // and one folder per label, named by its member in the list.
    writeFile(packed + QStringLiteral("/jsonModels.txt"),
              "{\"" + folder.toLatin1() + "\":" + QByteArray::fromStdString(nlohmann::json(labelText.toStdString()).dump()) + "}");
    writeFile(packed + QLatin1Char('/') + folder + QStringLiteral("/template.json"), labelText);
    writeFile(packed + QLatin1Char('/') + folder + QStringLiteral("/preview.png"), labelPreview());
    for (int i = 0; i < kFiles; ++i) {
        QFile file(packed + QLatin1Char('/') + folder + QStringLiteral("/part%1.bin").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(i));
    }
    const ZipTool::ZipResult zipped = ZipTool::zipFiles(archive, packed, QString());
    ASSERT_TRUE(zipped.ok()) << zipped.error.toStdString();
    // From here on the archive is the only source of the files.
    FileToolEX::deleteDirectory(packed);
    context.password.clear();

    // Created only now, so that building the files and the archive is not measured. The 300-second
    // limit below bounds the whole restore, while the 200 ms bound applies to each single gap.
    StallProbe probe;
    const RestoreResult restored = runRestore(archive, 300'000);
    EXPECT_LT(probe.longestMs(), 200) << "the window stood still";

    ASSERT_EQ(restored.outcome, RestoreResult::Outcome::restored) << restored.error.toStdString();
    EXPECT_EQ(restored.restored, 1);
    const QList<TemplateModel> all = labels();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.first().name, QStringLiteral("Restore_many files"));
    const QString restoredFolder = context.localRoot + QLatin1Char('/') + all.first().localDirectoryName;
    // The 50,000 parts plus template.json and preview.png.
    EXPECT_EQ(QDir(restoredFolder).entryList(QDir::Files).size(), kFiles + 2);
    EXPECT_EQ(readFile(restoredFolder + QStringLiteral("/part49999.bin")), QByteArray("49999"));
    EXPECT_EQ(readFile(restoredFolder + QStringLiteral("/template.json")), templateModelToJson(all.first()).toUtf8());
    EXPECT_EQ(QDir(context.localRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
}

TEST_F(BackupRestoreTest, ALargeLibraryBacksUpWithoutStallingTheWindow)
{
    // A library as large as the users' who saw the window stand still, and one label of many
    // files: the folder copies and the archive grow with either.
    constexpr int kLabels = 2016;
    constexpr int kFiles = 3000;
    // Ids start at 1 because addLabel treats 0 as a label without a user.
    for (int i = 0; i < kLabels; ++i)
        addLabel(QStringLiteral("label %1").arg(i), i + 1);
    const TemplateModel many = addLabel(QStringLiteral("many files"));
    const QString manyFolder = context.localRoot + QLatin1Char('/') + many.localDirectoryName;
    for (int i = 0; i < kFiles; ++i)
        writeFile(manyFolder + QStringLiteral("/part%1.bin").arg(i), QByteArray::number(i));

    StallProbe probe;
    const BackupResult result = runBackup(300'000);
    // Read right after the backup returns, so that neither the printing nor reading the archive
    // below counts as a stall.
    const qint64 stall = probe.longestMs();
    std::cout << "longest stall of the window during the backup: " << stall << " ms" << std::endl;
    EXPECT_LT(stall, 200) << "the window stood still";
    ASSERT_TRUE(result.ok()) << result.error.toStdString();

    // Everything went into the archive: the list, and every file of every label folder.
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ZipDirectory::Directory directory = ZipDirectory::read(file);
    ASSERT_TRUE(directory.ok()) << directory.error.toStdString();
    QSet<QByteArray> names;
    for (const ZipDirectory::Entry& entry : directory.entries)
        names.insert(entry.name);
    // 1 list, 2 files for each of 2016 labels, 3000 parts and the 2 files of the large label make
    // 7035. Names are collected in a set, so an entry written twice would not hide a missing one.
    EXPECT_EQ(names.size(), 1 + 2 * kLabels + kFiles + 2);
    EXPECT_TRUE(names.contains("/jsonModels.txt"));
    EXPECT_TRUE(names.contains("/" + many.localDirectoryName.toLatin1() + "/part2999.bin"));
    EXPECT_TRUE(names.contains("/" + labels().first().localDirectoryName.toLatin1() + "/preview.png"));
}

TEST_F(BackupRestoreTest, AFailedBackupLeavesAnEarlierArchiveUntouched)
{
    addLabel(QStringLiteral("one"));
    // Not a real archive, just a content that no backup would produce, so any write to the file
    // shows.
    writeFile(archive, "old");
    const struct {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        // The working folder cannot be made: a file stands where its parent should be.
        {"no working folder",
         [&] {
             writeFile(dir.filePath(QStringLiteral("blocked")), "x");
             context.backupRoot = dir.filePath(QStringLiteral("blocked/Backup"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BackupContext kept = context;
        c.breakIt();
        const BackupResult result = runBackup();
        context = kept;
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(readFile(archive), QByteArray("old"));
        // No unfinished archive may remain beside the old one either.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files), QStringList{QStringLiteral("backup.zip")});
    }

    // The archive's own write fails half-way, as on a full disk.
    std::optional<BackupResult> result;
    // Called directly instead of through runBackup, because the test has to step in between the
    // copying of the files and the packing.
    backup(archive, context, &guard, [&](const BackupResult& r) { result = r; });
    // The working copy is made a second before the archive is packed.
    const TemplateModel one = labels().first();
    const QString copied = context.backupRoot + QLatin1Char('/') + one.localDirectoryName + QStringLiteral("/preview.png");
    // Waiting for the complete preview.png in the working copy puts the failure in the right
    // place: with the bound set earlier, the copying could fail first and the archive would never
    // be written.
    ASSERT_TRUE(advanceUntil(clock, 100, [&] { return readFile(copied) == labelPreview(); }, 60000));
    {
        // The bound lasts only for this block, so it no longer applies when the checks below run.
        const FileSizeBound bound(1024);
        ASSERT_TRUE(advanceUntil(clock, 100, [&] { return result.has_value(); }, 60000));
    }
    EXPECT_FALSE(result->ok());
    EXPECT_EQ(readFile(archive), QByteArray("old"));
}

// A full disk met on the way (the journal, the list, the copies, the archive): the backup is
// refused as a full disk, an earlier archive stays, and nothing it made is left: no unfinished
// archive beside the chosen path, no working copy, no journal.
TEST_F(BackupRestoreTest, ABackupRefusedOnAFullDiskLeavesNothingBehind)
{
    for (int i = 0; i < 3; ++i)
        addLabel(QStringLiteral("label %1").arg(i));
    // A backup with room: the earlier archive, and the sizes the full disk is met between.
    ASSERT_TRUE(runBackup().ok());
    const QByteArray earlier = readFile(archive);
    const qint64 list = QFileInfo(context.backupRoot + QStringLiteral("/jsonModels.txt")).size();
    // The bounds move the failure along the way: 0 leaves no room for any content, list + 16 lets
    // a list file of the earlier size through, and the last is one byte short of the earlier
    // archive.
    for (const qint64 bound : {qint64(0), qint64(200), list + 16, qint64(earlier.size()) - 1}) {
        SCOPED_TRACE(bound);
        std::optional<BackupResult> result;
        {
            // Set before the backup starts, unlike in the test above, so that it also covers the
            // first files written.
            const FileSizeBound full(bound);
            backup(archive, context, &guard, [&](const BackupResult& r) { result = r; });
            ASSERT_TRUE(advanceUntil(clock, 100, [&] { return result.has_value(); }, 60000));
        }
        EXPECT_FALSE(result->ok());
        EXPECT_TRUE(result->diskFull()) << result->error.toStdString();
        EXPECT_EQ(readFile(archive), earlier);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString(),
                  "backup.zip");
        // An empty text is also what a missing folder gives, so the folder itself may remain or be
        // gone, as long as nothing is in it.
        EXPECT_EQ(QDir(context.backupRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(' ')).toStdString(),
                  "");
        EXPECT_FALSE(QFileInfo::exists(context.backupJournal));
    }
    // With room again the backup goes through and keeps its working copy.
    ASSERT_TRUE(runBackup().ok());
    EXPECT_TRUE(QFileInfo::exists(context.backupRoot + QStringLiteral("/jsonModels.txt")));
    EXPECT_FALSE(QFileInfo::exists(context.backupJournal));
}

TEST_F(BackupRestoreTest, WithoutABackupPasswordTheArchiveIsPlainAndRestoresEitherWay)
{
    addLabel(QStringLiteral("one"), 5);
    addLabel(QStringLiteral("two"), 6);
    context.password.clear();
    const BackupResult backedUp = runBackup();
    ASSERT_TRUE(backedUp.ok()) << backedUp.error.toStdString();
    EXPECT_FALSE(anyEntryEncrypted(archive)) << "not encrypted";
    if (!sevenZip().isEmpty()) {
        int code = 0;
        const QString listing = runSevenZip({QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p"), archive}, &code);
        EXPECT_EQ(code, 0);
        // One list and two files for each of the 2 labels make 5. An encrypted entry would read
        // "Method = AES-256 Deflate" and not be counted.
        EXPECT_EQ(listing.count(QStringLiteral("Method = Deflate")), 1 + 2 * 2);
        EXPECT_EQ(listing.count(QStringLiteral("Encrypted = +")), 0);
    }
    // This build and one with a password both read it.
    EXPECT_EQ(runRestore(archive).restored, 2);
    // The same plain archive is read again, now with a password set. It still holds the first 2
    // labels, so this adds 2 and not 4: 2 + 2 + 2 = 6.
    context.password = QString::fromLatin1(kPassword);
    EXPECT_EQ(runRestore(archive).restored, 2);
    EXPECT_EQ(labels().size(), 6);

    // An encrypted archive needs the password it was written with.
    ASSERT_TRUE(runBackup().ok());
    // The backup just made is encrypted, since the password was set for it. Clearing it now must
    // make the restore fail and leave the 6 labels as they are.
    context.password.clear();
    EXPECT_EQ(runRestore(archive).outcome, RestoreResult::Outcome::failed);
    EXPECT_EQ(labels().size(), 6);
}

TEST_F(BackupRestoreTest, AnOversizedListIsRefusedUnreadAndNeverLogged)
{
    // 64 MiB and one byte of blanks around "{}" pack into a few hundred kilobytes.
    QByteArray list(64 * 1024 * 1024 + 1, ' ');
    // With the braces at both ends the list is valid JSON for an empty library, so its size is the
    // only reason to refuse it.
    list[0] = '{';
    list[list.size() - 1] = '}';
    writeRawArchive(archive, {{"/jsonModels.txt", list}}, kPassword);
    // Drops the test's own 64 MiB before the baseline is taken.
    list.clear();
    QStringList lines;
    llog().logger().setPassEvents(true);
    llog().logger().setSink([&](LogLevel, const QString& line) { lines.append(line); });
    resetPeak();
    const double before = peakMiB();
    const RestoreResult result = runRestore(archive);
    const double grown = peakMiB() - before;
    // The sink writes to the local lines, so it has to be removed before the test ends and before
    // the lines are looked at.
    llog().logger().setSink({});
    EXPECT_EQ(result.outcome, RestoreResult::Outcome::failed);
    // The reason is checked too, because a restore that failed for something else would also
    // report failed.
    EXPECT_TRUE(result.error.contains(QStringLiteral("larger"))) << result.error.toStdString();
    // Holding the whole list would take at least 64 MiB, twice this bound, so a growth below it
    // means the list was not loaded in full.
    EXPECT_LT(grown, 32.0) << "the list was read";
    for (const QString& line : std::as_const(lines))
        EXPECT_LT(line.size(), 4096);
    EXPECT_TRUE(labels().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
}

TEST_F(BackupRestoreTest, OneFileBeyondTheLargestABackupHoldsIsRefused)
{
    const QByteArray folder = "0123456789abcdef0123456789abcdef01234567";
    // The preview is 3 MiB of zeros, which pack small, against a limit of 2 MiB for one file. The
    // bound therefore has to apply to the unpacked size.
    writeRawArchive(archive, {{"/jsonModels.txt", "{}"}, {"/" + folder + "/preview.png", QByteArray(3 << 20, '\0')}}, kPassword);
    context.restoreLimits.maxFileBytes = 2 << 20;
    const RestoreResult result = runRestore(archive);
    EXPECT_EQ(result.outcome, RestoreResult::Outcome::failed);
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
    // The program's own bound sits far above its largest file and far below the total.
    EXPECT_GE(BackupContext{}.restoreLimits.maxFileBytes, int64_t(128) << 20);
    // Checked on a fresh BackupContext, since the fixture's own limit was lowered above. The bound
    // for one file is at most an eighth of the total.
    EXPECT_LE(BackupContext{}.restoreLimits.maxFileBytes, BackupContext{}.restoreLimits.maxTotalBytes / 8);
}

TEST(BackupRestoreNames, FileAndFolderNames)
{
    // The text after the last dot must be exactly "zip" in lower case. A name without a dot counts
    // as a whole, so "/a/zip" passes, while a dot in a folder name does not help "/a.zip/backup".
    const QList<std::pair<QString, bool>> files{
        {QStringLiteral("/a/backup.zip"), true}, {QStringLiteral("/a/backup.ZIP"), false},
        {QStringLiteral("/a/b.tar.zip"), true},  {QStringLiteral("/a/.zip"), true},
        {QStringLiteral("/a/zip"), true},        {QStringLiteral("/a.zip/backup"), false},
        {QStringLiteral("/a/backup.zip.txt"), false},
    };
    for (const auto& [path, accepted] : files)
        EXPECT_EQ(isBackupFileName(path), accepted) << path.toStdString();
    // Exactly 40 lowercase hex digits pass. The refused names include 39 and 41 digits, and 39
    // digits with a line break, which is 40 characters long and so would get past a check of the
    // length alone.
    const QList<std::pair<QString, bool>> folders{
        {QStringLiteral("0123456789abcdef0123456789abcdef01234567"), true},
        {QStringLiteral("0123456789ABCDEF0123456789abcdef01234567"), false},
        {QStringLiteral("0123456789abcdef0123456789abcdef0123456"), false},
        {QStringLiteral("0123456789abcdef0123456789abcdef012345678"), false},
        {QStringLiteral("0123456789abcdef0123456789abcdef0123456\n"), false},
        {QStringLiteral(".."), false},
        {QString(), false},
    };
    for (const auto& [name, accepted] : folders)
        EXPECT_EQ(isLabelFolderName(name), accepted) << name.toStdString();
}

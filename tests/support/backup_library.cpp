/*
 * Builds a label library on disk and in the database, and stages restores that were cut off. A
 * label's folder and its database row are tied together by localDirectoryName, which also tells
 * restored labels from earlier ones. A cut-off restore is made by running a real one to its end on
 * the fake clock, then removing what would not have existed yet at the chosen point.
 */
#include "support/backup_library.h"

#include "manager/database/hive_manager.h"
#include "pages/setting/backup/backup_restore.h"
#include "pages/setting/backup/restore_journal.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "support/test_images.h"
#include "tool/file/file_tool_ex.h"
#include "tool/id/random_sha1.h"
#include "tool/zip/zip_tool.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSet>

#include <gtest/gtest.h>

BackupContext backupContextIn(const QString& data, HiveManager& db, const QString& password)
{
    BackupContext context;
    // Kept as a pointer, so the database has to outlive the context.
    context.db = &db;
    context.localRoot = data + QStringLiteral("/TemplateLocal");
    context.backupRoot = data + QStringLiteral("/Backup");
    context.restoreRoot = data + QStringLiteral("/tmpBackup");
    context.restoreJournal = data + QStringLiteral("/restoreJournal.json");
    context.backupJournal = data + QStringLiteral("/backupJournal.json");
    context.password = password;
    context.restorePrefix = [] { return QStringLiteral("Restore"); };
    context.reloadLocal = [] {};
    QDir().mkpath(context.localRoot);
    return context;
}

QByteArray labelPreview()
{
    return pngBytes(QSize(8, 6), Qt::blue);
}

TemplateModel addLocalLabel(const BackupContext& context, TemplateModel label)
{
    // Set before the JSON is written, so that the JSON, the folder and the row carry the same
    // name. The caller's own label stays unchanged; use the returned one.
    label.localDirectoryName = randomSHA1();
    const QString folder = context.localRoot + QLatin1Char('/') + label.localDirectoryName;
    writeFile(folder + QStringLiteral("/template.json"), templateModelToJson(label).toUtf8());
    writeFile(folder + QStringLiteral("/preview.png"), labelPreview());
    EXPECT_TRUE(context.db->templates().addTemplateModel(label));
    return label;
}

const char* restoreCutName(RestoreCut cut)
{
    switch (cut) {
    case RestoreCut::unpacking:
        return "while unpacking";
    case RestoreCut::copying:
        return "while copying the second label";
    case RestoreCut::adding:
        return "after the first record";
    case RestoreCut::ending:
        return "after the last record";
    }
    // Reached only by a value outside the enum.
    return "";
}

// The journal is written again after the full restore: with no names for a cut while unpacking,
// with the name of every restored label for the later cuts. Then files and records are taken away
// to match the cut.
QStringList leaveCutOffRestore(const BackupContext& context, FakeClock& clock, const QString& archive, RestoreCut cut)
{
    HiveTemplateModelEx store = context.db->templates();
    QSet<QString> before;
    for (const TemplateModel& label : store.getAllTemplateModel())
        before.insert(label.localDirectoryName);
    std::optional<BackupRestore::RestoreResult> result;
    QObject guard;
    BackupRestore::recove(archive, context, &guard, [&](const BackupRestore::RestoreResult& r) { result = r; });
    // Each try moves the fake clock 100 ms; the 60000 ms limit is real time.
    EXPECT_TRUE(advanceUntil(clock, 100, [&] { return result.has_value(); }, 60000));
    EXPECT_TRUE(result && result->outcome == BackupRestore::RestoreResult::Outcome::restored);
    QStringList made;
    // Folder names absent from the earlier snapshot belong to this restore. They keep the store's
    // order, and the cuts below take made[0] as the first label and made[1] as the second.
    for (const TemplateModel& label : store.getAllTemplateModel()) {
        if (!before.contains(label.localDirectoryName))
            made.append(label.localDirectoryName);
    }
    EXPECT_GE(made.size(), 3);
    // EXPECT_GE does not stop the function, and the cuts need a first, a second and at least one
    // later label.
    if (made.size() < 3)
        return made;

    // The journal as the restore keeps it until its end.
    EXPECT_EQ(RestoreJournal::write(context, cut == RestoreCut::unpacking ? QStringList() : made), QString());
    const auto folder = [&](const QString& name) { return context.localRoot + QLatin1Char('/') + name; };
    // Takes away the row but not the folder; the name alone is enough to find the record.
    const auto dropRecord = [&](const QString& name) {
        TemplateModel record;
        record.localDirectoryName = name;
        EXPECT_TRUE(store.deleteTemplateModel(record));
    };
    switch (cut) {
    // Nothing is wound back: files and records stay, and the rewritten journal is what marks the
    // restore as unfinished.
    case RestoreCut::ending:
        break;
    case RestoreCut::adding:
        // With three labels the records of the second and third go; the files of all three stay.
        for (qsizetype i = 1; i < made.size(); ++i)
            dropRecord(made[i]);
        break;
    case RestoreCut::copying:
        for (const QString& name : made)
            dropRecord(name);
        // With three labels the third folder goes, the first stays whole and the second loses its
        // JSON below.
        for (qsizetype i = 2; i < made.size(); ++i)
            FileToolEX::deleteDirectory(folder(made[i]));
        // The second label's preview is in, its record's JSON not yet.
        EXPECT_TRUE(QFile::remove(folder(made[1]) + QStringLiteral("/template.json")));
        // Puts the unpacked archive back, since the copying was still reading from it.
        EXPECT_TRUE(ZipTool::unZipFile(context.restoreRoot, archive, context.password).ok());
        break;
    case RestoreCut::unpacking:
        for (const QString& name : made) {
            dropRecord(name);
            FileToolEX::deleteDirectory(folder(name));
        }
        // The list file comes first in an archive; one label's files are not out yet.
        EXPECT_TRUE(ZipTool::unZipFile(context.restoreRoot, archive, context.password).ok());
        // If there is no subfolder the name falls back to "none"; an empty name would make the
        // path point at the restore folder itself.
        FileToolEX::deleteDirectory(context.restoreRoot + QLatin1Char('/')
                                    + QDir(context.restoreRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0, QStringLiteral("none")));
        break;
    }
    return made;
}

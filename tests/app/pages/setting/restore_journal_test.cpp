// A restore the program did not live to finish, met at the next start: whatever point it was
// cut off at, the start takes it back whole, empties the unpacked archive, says so once, and the
// same restore run again adds every label once.
#include "pages/setting/backup/restore_journal.h"

#include "manager/database/hive_manager.h"
#include "manager/database/orphan_label_folders.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/setting/backup/backup_restore.h"
#include "support/backup_library.h"
#include "support/clock_wait.h"
#include "support/fake_clock.h"
#include "support/test_files.h"
#include "tool/file/file_tool_ex.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace BackupRestore;

namespace {

class RestoreJournalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath(QStringLiteral("data"));
        archive = dir.filePath(QStringLiteral("backup.zip"));
        reopen();
    }

    // The program ended and started again: the store opened as the start-up opens it, with a
    // cut-off restore taken back before the library's folders are settled.
    std::optional<OrphanLabelFolders> restart(int* told)
    {
        db.reset();
        db.emplace();
        context = backupContextIn(data, *db, QStringLiteral("k"));
        return openLocalStore(*db, data, context.localRoot, [](const hive::HiveError& why) { ADD_FAILURE() << why.message.toStdString(); },
                              [&] { *told += RestoreJournal::takeBackCutOff(context) ? 1 : 0; });
    }

    void reopen()
    {
        db.reset();
        db.emplace();
        ASSERT_TRUE(db->initDB(data).ok());
        context = backupContextIn(data, *db, QStringLiteral("k"));
    }

    RestoreResult runRestore()
    {
        std::optional<RestoreResult> result;
        QObject guard;
        recove(archive, context, &guard, [&](const RestoreResult& r) { result = r; });
        EXPECT_TRUE(advanceUntil(clock, 100, [&] { return result.has_value(); }, 60000));
        return result.value_or(RestoreResult{});
    }

    QStringList names()
    {
        QStringList names;
        for (const TemplateModel& label : db->templates().getAllTemplateModel())
            names.append(label.name);
        names.sort();
        return names;
    }

    QStringList folders() { return QDir(context.localRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    FakeClock clock;
    QTemporaryDir dir;
    QString data;
    QString archive;
    std::optional<HiveManager> db;
    BackupContext context;
};

} // namespace

TEST_F(RestoreJournalTest, ACutOffRestoreIsTakenBackAtStartAndRunsAgainOnce)
{
    // Two labels of the library's own, and a backup of three others made elsewhere.
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    {
        HiveManager other;
        ASSERT_TRUE(other.initDB(elsewhere).ok());
        const BackupContext from = backupContextIn(elsewhere, other, QStringLiteral("k"));
        for (const char* name : {"a", "b", "c"})
            addLocalLabel(from, makeTemplateModel(QString::fromLatin1(name)));
        std::optional<BackupResult> written;
        QObject guard;
        backup(archive, from, &guard, [&](const BackupResult& r) { written = r; });
        ASSERT_TRUE(advanceUntil(clock, 100, [&] { return written.has_value(); }, 60000));
        ASSERT_TRUE(written->ok()) << written->error.toStdString();
    }
    addLocalLabel(context, makeTemplateModel(QStringLiteral("mine 1")));
    addLocalLabel(context, makeTemplateModel(QStringLiteral("mine 2")));
    const QStringList own = names();
    const QStringList ownFolders = folders();
    const QStringList restored{QStringLiteral("Restore_a"), QStringLiteral("Restore_b"), QStringLiteral("Restore_c")};
    QStringList all = own + restored;
    all.sort();

    for (const RestoreCut cut : {RestoreCut::unpacking, RestoreCut::copying, RestoreCut::adding, RestoreCut::ending}) {
        SCOPED_TRACE(restoreCutName(cut));
        leaveCutOffRestore(context, clock, archive, cut);

        int told = 0;
        const std::optional<OrphanLabelFolders> settled = restart(&told);
        ASSERT_TRUE(settled.has_value());
        // None of the cut-off restore stays, nothing of it passes for the user's own work.
        EXPECT_EQ(told, 1);
        EXPECT_EQ(names(), own);
        EXPECT_EQ(folders(), ownFolders);
        EXPECT_EQ(settled->adopted, 0);
        EXPECT_EQ(settled->recovered, 0);
        EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
        EXPECT_FALSE(QFileInfo::exists(context.restoreJournal));
        EXPECT_FALSE(QFileInfo::exists(recoveredLabelFolder(context.localRoot)));

        // Told once: the next start finds nothing.
        told = 0;
        ASSERT_TRUE(restart(&told).has_value());
        EXPECT_EQ(told, 0);
        EXPECT_EQ(names(), own);

        // The same restore again brings each label once, and ends with nothing to take back.
        const RestoreResult again = runRestore();
        EXPECT_EQ(again.outcome, RestoreResult::Outcome::restored) << again.error.toStdString();
        EXPECT_EQ(names(), all);
        EXPECT_EQ(folders().size(), own.size() + restored.size());
        EXPECT_FALSE(QFileInfo::exists(context.restoreJournal));
        EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
        ASSERT_TRUE(restart(&told).has_value());
        EXPECT_EQ(told, 0);
        EXPECT_EQ(names(), all);

        // Back to the library of the user's own for the next cut.
        for (const TemplateModel& label : db->templates().getAllTemplateModel()) {
            if (restored.contains(label.name)) {
                ASSERT_TRUE(db->templates().deleteTemplateModel(label));
                FileToolEX::deleteDirectory(context.localRoot + QLatin1Char('/') + label.localDirectoryName);
            }
        }
    }
}

TEST_F(RestoreJournalTest, AnUnpackedArchiveLeftWithoutAJournalIsOnlyEmptied)
{
    // What a restore of an earlier build left after a list it could not read.
    const TemplateModel mine = addLocalLabel(context, makeTemplateModel(QStringLiteral("mine")));
    writeFile(context.restoreRoot + QStringLiteral("/jsonModels.txt"), "");
    writeFile(context.restoreRoot + QLatin1Char('/') + mine.localDirectoryName + QStringLiteral("/template.json"), "{}");
    int told = 0;
    ASSERT_TRUE(restart(&told).has_value());
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
    EXPECT_EQ(names(), QStringList{QStringLiteral("mine")});
    EXPECT_EQ(readFile(context.localRoot + QLatin1Char('/') + mine.localDirectoryName + QStringLiteral("/preview.png")), labelPreview());
}

// A restore the program did not live to finish, met by the real start-up: the labels it had
// copied are taken out again, its unpacked archive goes, the user is told once, and the same
// restore run again brings each label once.
#include "app/journeys/journey_app.h"

#include "common/clock/clock.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/setting/backup/backup_context.h"
#include "pages/setting/backup/backup_restore.h"
#include "support/backup_library.h"
#include "support/clock_wait.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kTold = QStringLiteral("The last restore was interrupted.");

int shownTimes(QWidget& window, const QString& part)
{
    int shown = 0;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(part))
            ++shown;
    }
    return shown;
}

QStringList libraryNames()
{
    QStringList names;
    for (const TemplateModel& label : hiveDB().templates().getAllTemplateModel())
        names.append(label.name);
    names.sort();
    return names;
}

} // namespace

TEST(RestoreCutOffJourney, TheStartTakesBackACutOffRestoreAndSaysSoOnce)
{
    QString archive;
    QStringList own;
    QStringList cutOff;
    JourneyApp::Options options;
    options.beforeStart = [&](const QString& library) {
        const QString data = QFileInfo(library).absolutePath();
        archive = QFileInfo(data).absolutePath() + QStringLiteral("/backup.zip");
        // An earlier run of the program: a library of its own, backed up, then a restore of
        // that backup ended by force while it copied the second label.
        // The program's clock is the journey's fake one already.
        auto* clock = dynamic_cast<FakeClock*>(&appClock());
        ASSERT_NE(clock, nullptr);
        HiveManager db;
        ASSERT_TRUE(db.initDB(data).ok());
        BackupContext context = defaultBackupContext();
        context.db = &db;
        context.restorePrefix = [] { return QStringLiteral("Restore"); };
        for (const char* name : {"Shelf", "Bin", "Box"})
            own.append(addLocalLabel(context, makeTemplateModel(QString::fromLatin1(name))).name);
        own.sort();
        std::optional<BackupRestore::BackupResult> written;
        QObject guard;
        BackupRestore::backup(archive, context, &guard, [&](const BackupRestore::BackupResult& r) { written = r; });
        ASSERT_TRUE(advanceUntil(*clock, 100, [&] { return written.has_value(); }, 60000));
        ASSERT_TRUE(written->ok());
        cutOff = leaveCutOffRestore(context, *clock, archive, RestoreCut::copying);
        ASSERT_TRUE(QFileInfo::exists(context.restoreRoot));
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());
    const BackupContext context = defaultBackupContext();

    EXPECT_EQ(libraryNames(), own);
    for (const QString& folder : cutOff)
        EXPECT_FALSE(QFileInfo::exists(context.localRoot + QLatin1Char('/') + folder)) << folder.toStdString();
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
    EXPECT_FALSE(QFileInfo::exists(context.restoreJournal));
    EXPECT_EQ(shownTimes(app.window(), kTold), 1);
    app.shot(QStringLiteral("restore-cut-off"));

    // The same restore again: each label of the backup once more, beside the library's own.
    std::optional<BackupRestore::RestoreResult> result;
    QObject guard;
    BackupRestore::recove(archive, context, &guard, [&](const BackupRestore::RestoreResult& r) { result = r; });
    ASSERT_TRUE(advanceUntil(app.clock(), 100, [&] { return result.has_value(); }, 60000));
    EXPECT_EQ(result->outcome, BackupRestore::RestoreResult::Outcome::restored) << result->error.toStdString();
    QStringList twice;
    for (const QString& name : own)
        twice << name << context.restorePrefix() + QLatin1Char('_') + name;
    twice.sort();
    EXPECT_EQ(libraryNames(), twice);
    EXPECT_EQ(QDir(context.localRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2 * own.size());
    EXPECT_FALSE(QFileInfo::exists(context.restoreRoot));
    EXPECT_FALSE(QFileInfo::exists(context.restoreJournal));
    // Said once: the toast has gone and nothing repeats it.
    app.advance(10000);
    EXPECT_EQ(shownTimes(app.window(), kTold), 0);
}

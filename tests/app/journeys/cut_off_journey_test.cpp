// A save and a backup the program did not live to finish, met by the real start-up: each is
// killed inside its write (the first write past a bound ends the process, as a kill or a power
// cut ends it), and the next start leaves the label's folder and record saying the same, and
// nothing of the backup beside the archive or in its working copy.
#include "app/journeys/journey_app.h"

#include "common/clock/clock.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/edit_template_view_model.h"
#include "pages/edit/provider/save/edit_template_view_model_save_ex.h"
#include "pages/setting/backup/backup_context.h"
#include "pages/setting/backup/backup_restore.h"
#include "support/backup_library.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "support/test_images.h"
#include "tool/file/file_tool.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A picture that does not compress: its PNG is far larger than any label file.
QByteArray noisePng(int seed)
{
    QImage picture(400, 240, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    return pngBytes(picture);
}

FakeClock& programClock()
{
    auto* clock = dynamic_cast<FakeClock*>(&appClock());
    EXPECT_NE(clock, nullptr);
    return *clock;
}

// The preview of the label's second save, the one it did not live to finish.
QByteArray changedPreview()
{
    return noisePng(1);
}

LabelSaveContext saveContextOver(HiveManager& db)
{
    LabelSaveContext context = defaultLabelSaveContext();
    context.db = &db;
    context.reloadLocal = {};
    context.fetchPreview = {};
    return context;
}

BackupContext backupContextOver(HiveManager& db)
{
    BackupContext context = defaultBackupContext();
    context.db = &db;
    context.reloadLocal = {};
    return context;
}

// The folder the user chose for the backups, beside the data folder.
QString chosenFolder()
{
    return QFileInfo(fileTool().appDataSaveDirectoryPath()).absolutePath() + QStringLiteral("/chosen");
}

QString chosenArchive()
{
    return chosenFolder() + QStringLiteral("/backup.zip");
}

std::optional<BackupRestore::BackupResult> runBackup(const BackupContext& context)
{
    QObject guard;
    std::optional<BackupRestore::BackupResult> result;
    BackupRestore::backup(chosenArchive(), context, &guard, [&](const BackupRestore::BackupResult& r) { result = r; });
    advanceUntil(programClock(), 100, [&] { return result.has_value(); }, 60000);
    return result;
}

// In a case run by killedInsideWrite: the program's folders and database as the parent left
// them, over the data folder it handed over.
void openEarlierRun(const QString& data, HiveManager& db)
{
    fileTool().configDirectory();
    ASSERT_EQ(fileTool().appDataSaveDirectoryPath(), data);
    ASSERT_TRUE(db.initDB(data).ok());
}

QString names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(' '));
}

} // namespace

TEST(CutOffJourney, ASaveKilledInsideItsWriteLeavesFolderAndRecordAgreeingAtTheNextStart)
{
    using namespace EditTemplateViewModelSaveEX;
    QString folder;
    JourneyApp::Options options;
    options.beforeStart = [&](const QString&) {
        // An earlier run of the program: a label saved, changed and saved again, that second
        // save, in a program of its own, killed while it wrote the preview, after the label file.
        const QString data = fileTool().appDataSaveDirectoryPath();
        qint64 json = 0;
        {
            HiveManager db;
            ASSERT_TRUE(db.initDB(data).ok());
            const LabelSaveContext context = saveContextOver(db);
            auto holder = std::make_shared<EditTemplateViewModel>(makeTemplateModel(QStringLiteral("Shelf")));
            std::optional<SaveResult> first;
            saveTemplateToDB(holder, {QStringLiteral("[]"), pngBytes(QSize(400, 240), Qt::red), std::nullopt},
                             [&](const SaveResult& r) { first = r; }, context);
            programClock().advance(1000);
            ASSERT_TRUE(first && first->ok());
            folder = first->model->localDirectoryName;
            json = QFileInfo(context.localRoot + QLatin1Char('/') + folder + QStringLiteral("/template.json")).size();
        }
        ASSERT_GT(changedPreview().size(), 4 * json);
        EXPECT_TRUE(killedInsideWrite(2 * json, QStringLiteral("CutOffJourneyChild.SaveTheChangedLabel"), data));
        // The kill came between the label file and its record.
        HiveManager db;
        ASSERT_TRUE(db.initDB(data).ok());
        const QString written = QString::fromUtf8(readFile(fileTool().templateDirPath() + QLatin1Char('/') + folder + QStringLiteral("/template.json")));
        ASSERT_TRUE(written.contains(QStringLiteral("Shelf, changed")));
        ASSERT_EQ(db.templates().getTemplateModel(folder)->name, QStringLiteral("Shelf"));
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());

    const QList<TemplateModel> stored = hiveDB().templates().getAllTemplateModel();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front().localDirectoryName, folder);
    EXPECT_EQ(stored.front().name, QStringLiteral("Shelf, changed"));
    const QString label = fileTool().templateDirPath() + QLatin1Char('/') + folder;
    EXPECT_EQ(templateModelToJson(stored.front()).toStdString(), readFile(label + QStringLiteral("/template.json")).toStdString());
    EXPECT_EQ(names(label).toStdString(), "preview.png template.json");
    EXPECT_FALSE(QFileInfo::exists(saveJournalPath()));
}

TEST(CutOffJourney, ABackupKilledWhileItPacksLeavesNothingBehindAtTheNextStart)
{
    QString out;
    QByteArray earlier;
    JourneyApp::Options options;
    options.beforeStart = [&](const QString&) {
        // An earlier run: a library of three labels with large previews, backed up once, then
        // backed up again into the same file, in a program of its own, and killed while it packed
        // the archive.
        const QString data = fileTool().appDataSaveDirectoryPath();
        out = chosenFolder();
        QDir().mkpath(out);
        QString backupRoot;
        {
            HiveManager db;
            ASSERT_TRUE(db.initDB(data).ok());
            const BackupContext context = backupContextOver(db);
            backupRoot = context.backupRoot;
            for (int i = 0; i < 3; ++i) {
                const TemplateModel label = addLocalLabel(context, makeTemplateModel(QStringLiteral("Shelf %1").arg(i)));
                writeFile(context.localRoot + QLatin1Char('/') + label.localDirectoryName + QStringLiteral("/preview.png"), noisePng(i));
            }
            const std::optional<BackupRestore::BackupResult> first = runBackup(context);
            ASSERT_TRUE(first && first->ok());
        }
        earlier = readFile(chosenArchive());
        EXPECT_TRUE(killedInsideWrite(earlier.size() / 2, QStringLiteral("CutOffJourneyChild.BackUpTheLibraryAgain"), data));
        // What the killed backup left: its unfinished archive and a full working copy.
        ASSERT_GT(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 1) << names(out).toStdString();
        ASSERT_FALSE(QDir(backupRoot).isEmpty());
    };
    JourneyApp app(options);
    ASSERT_TRUE(app.started());

    const BackupContext context = defaultBackupContext();
    EXPECT_EQ(names(out).toStdString(), "backup.zip");
    EXPECT_EQ(readFile(out + QStringLiteral("/backup.zip")), earlier);
    EXPECT_EQ(names(context.backupRoot).toStdString(), "");
    EXPECT_FALSE(QFileInfo::exists(context.backupJournal));
    EXPECT_EQ(hiveDB().templates().getAllTemplateModel().size(), 3);
}

// The earlier runs' last steps, each in a program of its own that the parent case above starts
// and that the first write past the parent's bound ends; run on their own, they have nothing to do.

TEST(CutOffJourneyChild, SaveTheChangedLabel)
{
    using namespace EditTemplateViewModelSaveEX;
    const QString data = killedInsideWriteFolder();
    if (data.isEmpty())
        GTEST_SKIP() << "run by CutOffJourney.ASaveKilledInsideItsWrite…";
    FakeClock clock;
    HiveManager db;
    ASSERT_NO_FATAL_FAILURE(openEarlierRun(data, db));
    const QList<TemplateModel> stored = db.templates().getAllTemplateModel();
    ASSERT_EQ(stored.size(), 1);
    auto holder = std::make_shared<EditTemplateViewModel>(stored.front());
    TemplateModel changed = holder->getLastState();
    changed.name = QStringLiteral("Shelf, changed");
    holder->updateModel(changed);
    const QByteArray preview = changedPreview();
    boundWritesHere();
    saveTemplateToDB(holder, {QStringLiteral("[]"), preview, std::nullopt}, [](const SaveResult&) {}, saveContextOver(db));
    clock.advance(1000);
}

TEST(CutOffJourneyChild, BackUpTheLibraryAgain)
{
    const QString data = killedInsideWriteFolder();
    if (data.isEmpty())
        GTEST_SKIP() << "run by CutOffJourney.ABackupKilledWhileItPacks…";
    FakeClock clock;
    HiveManager db;
    ASSERT_NO_FATAL_FAILURE(openEarlierRun(data, db));
    boundWritesHere();
    runBackup(backupContextOver(db));
}

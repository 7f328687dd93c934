/*
 * Drives the backup dialog as a user would, by clicking its cards, with the file choosers replaced
 * by classes that return a preset answer. A click leads to a backup or restore on workers behind
 * the loading overlay; the tests move the fake clock on until the overlay closes, then check
 * dialogs, toasts, files and the database. The fixture opens two dialogs, so a count of two means
 * no notice, and a third is a notice or another backup dialog. An answer must be set before the
 * click that asks for it.
 */
#include "pages/setting/backup/backup_dialog.h"

#include "../../widget/kit_fixture.h"
#include "manager/database/hive_manager.h"
#include "support/backup_library.h"
#include "support/clock_wait.h"
#include "pages/edit/label_export/save_file_dialog.h"
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/provider/save/label_save_context.h"
#include "pages/setting/backup/backup_context.h"
#include "pages/setting/backup/backup_card.h"
#include "pages/setting/backup/open_file_dialog.h"
#include "tool/file/file_tool_ex.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QTest>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

// Returns the preset answer without opening a window. An empty answer, which is the initial state,
// acts as a cancelled choice.
struct AnsweringSaveDialog : SaveFileDialog {
    std::optional<QString> answer;
    std::optional<QString> askPath(const QString&, const QString&) override { return answer; }
};

struct AnsweringOpenDialog : OpenFileDialog {
    std::optional<QString> answer;
    std::optional<QString> askPath() override { return answer; }
};

// Opens a backup dialog over a library with one label. The choosers are shared with the dialogs,
// so a test can change an answer after the dialog has been built, and can hand the same choosers
// to a further dialog.
class BackupDialogTest : public KitFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("data"));
        ASSERT_TRUE(db.initDB(data).ok());
        context = backupContextIn(data, db, QStringLiteral("k"));
        // Counts the reloads, so a test can tell that the library is reloaded once, and only after
        // the restore has finished.
        context.reloadLocal = [this] { ++reloads; };
        addLocalLabel(context, makeTemplateModel(QStringLiteral("one")));

        // The settings dialog the backup dialog opens over, then the backup dialog itself.
        service->showDialog(new QWidget);
        dialog = new BackupDialog(context, saveDialog, openDialog);
        service->showDialog(publicDialogWidget(dialog, QStringLiteral("setting_BackupRecovery")));
    }

    QString archive() const { return dir.filePath(QStringLiteral("backup.zip")); }

    // Searches only the topmost dialog, so the notice must be the last one opened. It returns
    // straight after the click, because that click closes dialogs and the buttons still in the
    // list may no longer exist.
    void tapCheckFile()
    {
        QWidget* notice = service->dialogContent(service->dialogTags().last());
        for (AppButton* button : notice->findChildren<AppButton*>()) {
            if (button->args().title == QStringLiteral("button_checkFile"))
                return button->click();
        }
        FAIL() << "no check button";
    }

    QTemporaryDir dir;
    HiveManager db;
    BackupContext context;
    int reloads = 0;
    std::shared_ptr<AnsweringSaveDialog> saveDialog = std::make_shared<AnsweringSaveDialog>();
    std::shared_ptr<AnsweringOpenDialog> openDialog = std::make_shared<AnsweringOpenDialog>();
    BackupDialog* dialog = nullptr;
};

} // namespace

TEST_F(BackupDialogTest, BackupThenRestoreEndsInTheReloadedLibrary)
{
    saveDialog->answer = archive();
    QTest::mouseClick(dialog->backupCard(), Qt::LeftButton);
    EXPECT_TRUE(service->loadingOpen());
    // The files and the archive are written on workers while the loading overlay covers the window.
    ASSERT_TRUE(advanceUntil(clock, 100, [&] { return !service->loadingOpen(); }, 30000));
    // The settings dialog, the backup dialog and the success notice.
    ASSERT_EQ(service->dialogTags().size(), 3);
    const QWidget* notice = service->dialogContent(service->dialogTags().last());
    const QList<QLabel*> texts = notice->findChildren<QLabel*>();
    // The notice names the folder that holds the archive, not the archive itself.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](QLabel* l) { return l->text() == dir.path(); }));
    ASSERT_TRUE(QFile::exists(archive()));
    // Closes the backup notice, so that the count of three after the restore can only come from a
    // new one.
    service->dismiss();

    // The unpacking runs on a worker while the loading overlay covers the window.
    openDialog->answer = archive();
    QTest::mouseClick(dialog->restoreCard(), Qt::LeftButton);
    EXPECT_TRUE(service->loadingOpen());
    EXPECT_EQ(reloads, 0);
    ASSERT_TRUE(advanceUntil(clock, 100, [&] { return !service->loadingOpen(); }, 30000));
    EXPECT_EQ(reloads, 1);
    // The original label and its restored copy.
    EXPECT_EQ(db.templates().getAllTemplateModel().size(), 2);
    ASSERT_EQ(service->dialogTags().size(), 3);
    // Its button leaves the notice, the backup dialog and the settings dialog.
    tapCheckFile();
    clock.advance(1000);
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST_F(BackupDialogTest, CancelledOrRefusedChoices)
{
    QTest::mouseClick(dialog->backupCard(), Qt::LeftButton);  // save dialog cancelled
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_EQ(service->dialogTags().size(), 2);

    // This choice is refused at once with a toast, and both dialogs stay open. A cancelled open
    // dialog, further down, closes the backup dialog without a further check, unlike a cancelled
    // save dialog, which leaves both open.
    openDialog->answer = dir.filePath(QStringLiteral("backup.ZIP"));
    QTest::mouseClick(dialog->restoreCard(), Qt::LeftButton);
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_EQ(service->toastCount(), 1);
    EXPECT_EQ(service->dialogTags().size(), 2);

    openDialog->answer.reset();  // open dialog cancelled: the backup dialog closes
    QTest::mouseClick(dialog->restoreCard(), Qt::LeftButton);
    clock.advance(1000);
    EXPECT_EQ(service->dialogTags().size(), 1);
}

TEST_F(BackupDialogTest, AFailedBackupSaysSo)
{
    // The parent folders do not exist, so the archive cannot be created there.
    saveDialog->answer = dir.filePath(QStringLiteral("no/such/folder/backup.zip"));
    QTest::mouseClick(dialog->backupCard(), Qt::LeftButton);
    ASSERT_TRUE(advanceUntil(clock, 100, [&] { return !service->loadingOpen(); }, 30000));
    EXPECT_EQ(service->toastCount(), 1);
    EXPECT_EQ(service->dialogTags().size(), 2);  // no success notice
}

// A disk of 64 KiB, mounted while it lives; `ok()` false where mounting is not allowed.
class SmallDisk {
public:
    // The folder must exist before it can serve as a mount point. Its encoded name is kept because
    // the destructor needs it again to unmount.
    explicit SmallDisk(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=64k") == 0;
        // errno is read straight after the failed mount, before another call can change it.
        if (!m_mounted)
            m_error = std::strerror(errno);
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the mount out of the tree even if a file on it is still open, where a
        // plain unmount would fail as busy.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ok() const { return m_mounted; }
    const char* error() const { return m_error; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    const char* m_error = "";
};

TEST_F(BackupDialogTest, ABackupOntoAFullDiskSaysTheDiskIsFull)
{
    const QString stick = dir.filePath(QStringLiteral("stick"));
    // A local object, so it is unmounted before the fixture's temporary folder is removed.
    const SmallDisk disk(stick);
    if (!disk.ok())
        GTEST_SKIP() << "cannot mount a small disk here: " << disk.error();
    // A label with 256 KiB of noise, which no compression makes fit.
    const TemplateModel label = db.templates().getAllTemplateModel().first();
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    // Fills 262144 / 4 = 65536 words. The fixed seed gives the same noise on every run.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // Placed in the label's own folder, so that the backup picks it up with the label.
    QFile file(context.localRoot + QLatin1Char('/') + label.localDirectoryName + QStringLiteral("/noise.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(noise), noise.size());
    // Closing flushes the buffered bytes, so the backup's worker finds the whole file.
    file.close();

    // A backup writes twice, first a working copy under backupRoot and then the archive. Each case
    // puts one of the two on the small disk and leaves the other on the normal one, so both
    // failures are covered.
    const struct {
        const char* what;
        QString archive;
        QString backupRoot;
    } cases[] = {
        {"the archive's disk", stick + QStringLiteral("/backup.zip"), context.backupRoot},
        {"the working copy's disk", archive(), stick + QStringLiteral("/Backup")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Changed on a copy, so the fixture's context keeps its own backupRoot for the rest of the
        // test.
        BackupContext onDisk = context;
        onDisk.backupRoot = c.backupRoot;
        auto* backupDialog = new BackupDialog(onDisk, saveDialog, openDialog);
        service->showDialog(publicDialogWidget(backupDialog, QStringLiteral("setting_BackupRecovery")));
        saveDialog->answer = c.archive;
        QTest::mouseClick(backupDialog->backupCard(), Qt::LeftButton);
        ASSERT_TRUE(advanceUntil(clock, 100, [&] { return !service->loadingOpen(); }, 10000));
        // The two dialogs of the fixture and the one opened in this round.
        EXPECT_EQ(service->dialogTags().size(), 3);  // no success notice
        ASSERT_EQ(service->toastCount(), 1);
        const QLabel* toast = service->toastContents().front()->findChild<QLabel*>();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text(), kitText(QStringLiteral("diskFull")));
        // The comparison above would hold for whatever text the key gives; this one pins the
        // wording itself.
        EXPECT_TRUE(toast->text().contains(QStringLiteral("disk is full"))) << toast->text().toStdString();
        EXPECT_FALSE(QFile::exists(c.archive));
        // Lets the toast expire, and the next line closes this round's dialog, so the next case
        // again starts with two dialogs and no toast.
        clock.advance(OverlayService::kToastLifeMs);
        service->dismiss();
        FileToolEX::deleteDirectory(stick + QStringLiteral("/Backup"));
    }
}

TEST_F(BackupDialogTest, WithoutABackupPasswordTheCardSaysTheArchiveIsPlain)
{
    EXPECT_EQ(dialog->backupCard()->textKey(), QStringLiteral("backup_text"));
    // The fixture's dialog was checked first, while the password was still set; the plain wording
    // is checked on a new dialog built from the changed context.
    context.password.clear();
    auto* plain = new BackupDialog(context, saveDialog, openDialog);
    service->showDialog(publicDialogWidget(plain, QStringLiteral("setting_BackupRecovery")));
    EXPECT_EQ(plain->backupCard()->textKey(), QStringLiteral("backup_text_unencrypted"));
    EXPECT_TRUE(kitText(plain->backupCard()->textKey()).contains(QStringLiteral("not encrypted")));
    // With QV_SCREENSHOT_DIR set, the dialog as the user sees it.
    if (const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !shots.isEmpty())
        service->window()->grab().save(shots + QStringLiteral("/backup_dialog_plain.png"));

    // And it backs up: the archive restores.
    saveDialog->answer = archive();
    QTest::mouseClick(plain->backupCard(), Qt::LeftButton);
    ASSERT_TRUE(advanceUntil(clock, 100, [&] { return !service->loadingOpen(); }, 30000));
    EXPECT_EQ(service->toastCount(), 0);
    ASSERT_TRUE(QFile::exists(archive()));
}

// The hook set through setLocalLabelsReload is reached by calling reloadLocal on the program's
// default context. No database or dialog is needed.
TEST(BackupContext, TheProgramsContextReloadsTheLocalLibraryAfterARestore)
{
    int reloads = 0;
    setLocalLabelsReload([&reloads] { ++reloads; });
    const BackupContext context = defaultBackupContext();
    ASSERT_TRUE(context.reloadLocal);
    context.reloadLocal();
    EXPECT_EQ(reloads, 1);
    // The hook is kept outside this test and refers to the local counter, so it must be cleared
    // before the counter goes out of scope.
    setLocalLabelsReload({});
}

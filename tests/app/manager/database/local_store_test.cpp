// Opening the local data at start-up: a folder the program cannot use is reported, and
// label folders a killed save left without their record are adopted or cleared.
#include "manager/database/orphan_label_folders.h"

#include "manager/database/box/box_file.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/models/base/template_model.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Gives each test a temporary folder and collects the messages that openLocalStore reports through
// its callback.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The other paths are built on this folder, so a test must not go on without it.
        ASSERT_TRUE(dir.isValid());
    }
    // The callback holds a pointer to the fixture and appends to notices, so it may not outlive
    // the test.
    std::function<void(const hive::HiveError&)> notice()
    {
        return [this](const hive::HiveError& why) { notices.append(why.message); };
    }

    QString folderOf(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QStringList notices;
};

// Label folders are named with 40 hex digits. These differ in the first digit only, while a folder
// named otherwise, such as "notes" below, is left alone.
const QString kOrphan = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
const QString kDamaged = QStringLiteral("1123456789abcdef0123456789abcdef01234567");
const QString kEmpty = QStringLiteral("2123456789abcdef0123456789abcdef01234567");

} // namespace

TEST_F(LocalStoreTest, AFolderTheProgramCannotUseIsReportedWithItsReason)
{
    // make() runs inside the loop, not when the table is built, so each case prepares its folder
    // just before it is opened. A fileSizeBound of -1 means no bound; 0 lets no file grow at all.
    const struct {
        const char* what;
        std::function<QString()> make;  // the data folder
        qint64 fileSizeBound;
    } cases[] = {
        {"a file where the folder should be",
         [&] {
             // With a plain file at this path the data folder cannot be created.
             writeFile(folderOf(QStringLiteral("blocked")), "x");
             return folderOf(QStringLiteral("blocked"));
         },
         -1},
        {"a database file over 2 GiB",
         [&] {
             const QString data = folderOf(QStringLiteral("large"));
             {
                 // The manager must be gone before the file is resized and opened again, because
                 // it holds its boxes locked.
                 HiveManager first;
                 EXPECT_TRUE(first.initDB(data).ok());
             }
             // Any one box will do: a single file that is too large must stop the opening.
             QDirIterator it(data, {QStringLiteral("*.hive")}, QDir::Files, QDirIterator::Subdirectories);
             EXPECT_TRUE(it.hasNext());
             QFile box(it.next());
             // Sparse: no disk space is used.
             EXPECT_TRUE(box.resize((qint64(2) << 30) + 1));
             return data;
         },
         -1},
        {"no room for the first file (a full disk)", [&] { return folderOf(QStringLiteral("full")); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        const QString data = c.make();
        HiveManager db;
        bool opened = true;
        // The bound lasts as long as its object, so it covers the opening and has ended before the
        // checks.
        if (c.fileSizeBound >= 0) {
            const FileSizeBound bound(c.fileSizeBound);
            opened = openLocalStore(db, data, data + QStringLiteral("/TemplateLocal"), notice()).has_value();
        } else {
            opened = openLocalStore(db, data, data + QStringLiteral("/TemplateLocal"), notice()).has_value();
        }
        EXPECT_FALSE(opened);
        // One failure gives exactly one notice, and the notice must have a text.
        ASSERT_EQ(notices.size(), 1);
        EXPECT_FALSE(notices.first().isEmpty());
    }
}

TEST_F(LocalStoreTest, AFullDiskIsCalledAFullDisk)
{
    // On Linux /dev/full can be opened, but each write to it fails with "no space left", which
    // tests a full disk without filling one.
    hive::Result<hive::FileHandle> full = hive::boxfile::open(QStringLiteral("/dev/full"), O_WRONLY);
    if (!full)
        GTEST_SKIP() << "no /dev/full";
    const hive::Status written = hive::boxfile::writeAt(full.value(), "x", 1, 0);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().message.contains(QStringLiteral("The disk is full"))) << written.error().message.toStdString();
}

// A file past the bound keeps its size and the bound, for the notice to say in the user's words.
TEST_F(LocalStoreTest, AFileTooLargeForABoxSaysItsSizeAndTheBound)
{
    const QString path = dir.filePath(QStringLiteral("large.hive"));
    writeFile(path, QByteArray(5000, 'x'));
    hive::Result<hive::FileHandle> file = hive::boxfile::open(path, O_RDONLY);
    ASSERT_TRUE(file);
    // The file has 5000 bytes and the bound is 4096, so it is refused whole, not cut off at the
    // bound.
    const hive::Result<QByteArray> read = hive::boxfile::readAll(file.value(), 4096);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().fileBytes, 5000);
    EXPECT_EQ(read.error().maxFileBytes, 4096);
    // No system call failed, so there is no system error to pass on; the refusal is the reader's
    // own.
    EXPECT_EQ(read.error().osError, 0);
}

// A folder whose label cannot be read is the user's work all the same (copied in by hand, one
// field we cannot read, or no regular template.json at all): it is moved aside whole, once.
TEST_F(LocalStoreTest, LabelFoldersWithoutARecordAreAdoptedOrMovedAside)
{
    const QString data = folderOf(QStringLiteral("data"));
    const QString local = data + QStringLiteral("/TemplateLocal");
    const QString recovered = data + QStringLiteral("/Recovered");
    // The folder for recovered labels lies beside TemplateLocal, not in it, so a later start does
    // not come across the moved folders again.
    EXPECT_EQ(recoveredLabelFolder(local), recovered);
    // This label has both a folder and a record, so it must come through both starts untouched.
    // The block below closes the manager, which frees the locks for the next one.
    TemplateModel kept = makeTemplateModel(QStringLiteral("Saved"));
    kept.localDirectoryName = QStringLiteral("3123456789abcdef0123456789abcdef01234567");
    {
        HiveManager first;
        ASSERT_TRUE(first.initDB(data).ok());
        ASSERT_TRUE(first.templates().addTemplateModel(kept));
    }
    const auto in = [&](const QString& folder, const char* file) { return local + QLatin1Char('/') + folder + QLatin1Char('/') + QLatin1String(file); };
    writeFile(in(kept.localDirectoryName, "template.json"), templateModelToJson(kept).toUtf8());
    // What a save killed between its files and its record leaves.
    writeFile(in(kOrphan, "template.json"), templateModelToJson(makeTemplateModel(QStringLiteral("Unacknowledged"))).toUtf8());
    writeFile(in(kOrphan, "preview.png"), "png");
    // Copied in by hand: one field of the wrong kind.
    QByteArray damaged = templateModelToJson(makeTemplateModel(QStringLiteral("By hand"))).toUtf8();
    // Turns "width":N into "width":"wide","was":N. The text is still valid JSON and only the kind
    // of one field is wrong.
    damaged.replace("\"width\":", "\"width\":\"wide\",\"was\":");
    writeFile(in(kDamaged, "template.json"), damaged);
    writeFile(in(kDamaged, "preview.png"), "hand png");
    writeFile(in(kDamaged, "picture.jpg"), "jpg");
    // A FIFO in place of template.json: reading it would wait for a writer for ever.
    const QString kPipe = QStringLiteral("4123456789abcdef0123456789abcdef01234567");
    // mkfifo does not create parent folders, so this one has to exist first.
    QDir().mkpath(local + QLatin1Char('/') + kPipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(in(kPipe, "template.json")).constData(), 0600), 0);
    // An empty folder holds no work to keep: it is removed and appears in neither count.
    QDir().mkpath(local + QLatin1Char('/') + kEmpty);
    writeFile(local + QStringLiteral("/notes/keep.txt"), "not a label folder");

    // The first start settles the folders and the second must find nothing to do, while the state
    // checked below is the same after both.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        HiveManager db;
        const std::optional<OrphanLabelFolders> settled = openLocalStore(db, data, local, notice());
        ASSERT_TRUE(settled.has_value());
        EXPECT_TRUE(notices.isEmpty());
        // Told once: the next start finds nothing more to move.
        EXPECT_EQ(settled->recovered, start == 0 ? 2 : 0);
        EXPECT_EQ(settled->adopted, start == 0 ? 1 : 0);
        const QList<TemplateModel> labels = db.templates().getAllTemplateModel();
        ASSERT_EQ(labels.size(), 2);
        const std::optional<TemplateModel> adopted = db.templates().getTemplateModel(kOrphan);
        ASSERT_TRUE(adopted.has_value());
        EXPECT_EQ(adopted->name, QStringLiteral("Unacknowledged"));
        EXPECT_EQ(adopted->localStorageType, 0);
        // The record of an adopted label must have a localUUID.
        EXPECT_FALSE(adopted->localUUID.isEmpty());
        EXPECT_EQ(readFile(in(kOrphan, "preview.png")), QByteArray("png"));
        EXPECT_FALSE(QFileInfo::exists(local + QLatin1Char('/') + kDamaged));
        EXPECT_EQ(readFile(recovered + QLatin1Char('/') + kDamaged + QStringLiteral("/template.json")), damaged);
        EXPECT_EQ(readFile(recovered + QLatin1Char('/') + kDamaged + QStringLiteral("/preview.png")), QByteArray("hand png"));
        EXPECT_EQ(readFile(recovered + QLatin1Char('/') + kDamaged + QStringLiteral("/picture.jpg")), QByteArray("jpg"));
        // Exactly the three files written above: the unreadable label, its preview and the picture
        // next to it.
        EXPECT_EQ(QDir(recovered + QLatin1Char('/') + kDamaged).entryList(QDir::Files).size(), 3);
        EXPECT_FALSE(QFileInfo::exists(local + QLatin1Char('/') + kPipe));
        // The pipe is only looked up, never read, as reading would block. It exists but is no
        // regular file, so it was moved as it is.
        EXPECT_FALSE(QFileInfo(recovered + QLatin1Char('/') + kPipe + QStringLiteral("/template.json")).isFile());
        EXPECT_TRUE(QFileInfo::exists(recovered + QLatin1Char('/') + kPipe + QStringLiteral("/template.json")));
        EXPECT_FALSE(QFileInfo::exists(local + QLatin1Char('/') + kEmpty));
        EXPECT_EQ(readFile(local + QStringLiteral("/notes/keep.txt")), QByteArray("not a label folder"));
        EXPECT_TRUE(db.templates().checkHasTemplateModel(kept.localDirectoryName));
    }
}

TEST_F(LocalStoreTest, AFolderMovedAsideTwiceKeepsBothCopies)
{
    const QString data = folderOf(QStringLiteral("data"));
    const QString local = data + QStringLiteral("/TemplateLocal");
    // Each round plants a folder of the same name and opens the store, which moves it aside. The
    // manager ends with the round and frees its locks for the next.
    for (const QByteArray& text : {QByteArray("first"), QByteArray("second")}) {
        writeFile(local + QLatin1Char('/') + kDamaged + QStringLiteral("/template.json"), text);
        HiveManager db;
        ASSERT_TRUE(openLocalStore(db, data, local, notice()).has_value());
    }
    EXPECT_EQ(readFile(data + QStringLiteral("/Recovered/") + kDamaged + QStringLiteral("/template.json")), QByteArray("first"));
    // The name is taken by then, so the second copy gets "-1" added and the first is not
    // overwritten.
    EXPECT_EQ(readFile(data + QStringLiteral("/Recovered/") + kDamaged + QStringLiteral("-1/template.json")), QByteArray("second"));
}

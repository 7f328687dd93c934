/*
 * Tests HiveManager from start-up on: the box files it creates, values that must survive a reopen,
 * damaged boxes and a folder already in use. The fixture supplies only the folder; each test makes
 * its own manager, because some must plant a file before initDB and others open the same folder
 * twice. An open manager holds its boxes locked, so the first one sits in an inner block wherever
 * a second has to succeed.
 */
#include "manager/database/box/crc32.h"
#include "manager/database/hive_manager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtEndian>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using hive::HiveValue;

namespace {

// File names are in lower case, while the code asks for a box by its mixed-case name, as in
// keyValueBox. Each box has a .hive data file and a .lock file.
const char* const kBoxFiles[] = {"keyvaluebox", "usermodelbox", "templatebox", "templatehistorybox", "templatesharebox",
                                 "lastopenbox", "lastopenlabelbox", "printerbox", "excelmodelbox",
                                 "materiadatamodelbox", "resourcemodelbox"};

} // namespace

class HiveManagerTest : public ::testing::Test {
protected:
    QString dbFile(const QString& name) const { return dir.path() + QStringLiteral("/Database/") + name; }
    // Maps each data file's name to its full content, so that two starts can be compared byte for
    // byte. Lock files are left out.
    std::map<QString, QByteArray> dataFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(dir.path() + QStringLiteral("/Database")).entryList({QStringLiteral("*.hive")})) {
            QFile f(dbFile(name));
            f.open(QIODevice::ReadOnly);
            files[name] = f.readAll();
        }
        return files;
    }
    QTemporaryDir dir;
};

TEST_F(HiveManagerTest, FirstStartCreatesElevenBoxesAndASecondChangesNothing)
{
    std::map<QString, QByteArray> first;
    {
        HiveManager db;
        ASSERT_TRUE(db.initDB(dir.path()).ok());
        for (const char* name : kBoxFiles) {
            EXPECT_TRUE(QFile::exists(dbFile(QLatin1String(name) + QStringLiteral(".hive")))) << name;
            EXPECT_TRUE(QFile::exists(dbFile(QLatin1String(name) + QStringLiteral(".lock")))) << name;
        }
        // The one entry of a new settings box is the template size history, stored as an empty
        // list.
        EXPECT_EQ(db.database()->box(QStringLiteral("keyValueBox"))->count(), 1);
        EXPECT_EQ(db.keyValue().getValue(HiveManager::kTemplateSizeHistory), HiveValue(QStringList()));
        EXPECT_EQ(db.users().getUserModel(), UserModel{});
        EXPECT_FALSE(db.users().getUserModel().isSignedIn());
        first = dataFiles();
        EXPECT_EQ(first.size(), 11u);
    }
    HiveManager again;
    ASSERT_TRUE(again.initDB(dir.path()).ok());
    // Opening existing boxes must not write the defaults again, or the files would differ.
    EXPECT_EQ(dataFiles(), first);
}

TEST_F(HiveManagerTest, SettingsAndTheSignedInUser)
{
    UserModel user;
    user.id = 5;
    user.accessToken = QStringLiteral("tok-0123456789");
    user.isSubscribe = 1;
    {
        HiveManager db;
        ASSERT_TRUE(db.initDB(dir.path()).ok());
        // A stored null is not the same as a missing key: the first reads as an empty HiveValue,
        // the second as std::nullopt.
        ASSERT_TRUE(db.keyValue().addKeyValue(QStringLiteral("n"), HiveValue()));
        EXPECT_TRUE(db.keyValue().hasValue(QStringLiteral("n")));
        EXPECT_EQ(db.keyValue().getValue(QStringLiteral("n")), HiveValue());
        EXPECT_EQ(db.keyValue().getValue(QStringLiteral("absent")), std::nullopt);
        ASSERT_TRUE(db.users().updataUserModel(user));
        EXPECT_EQ(db.users().getUserModel(), user);
    }
    // The token may not appear in clear text in the box. The key that opens it lies one level up,
    // outside the Database folder.
    QFile file(dbFile(QStringLiteral("usermodelbox.hive")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("tok-0123456789"));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/token.key")));

    // A new manager has to open the token with the key file left by the previous one.
    HiveManager db;
    ASSERT_TRUE(db.initDB(dir.path()).ok());
    EXPECT_EQ(db.users().getUserModel(), user);
    ASSERT_TRUE(db.users().deleteUserModel());
    EXPECT_EQ(db.users().getUserModel(), UserModel{});
}

TEST_F(HiveManagerTest, PrinterModelsAndTheLastUsedOne)
{
    HiveManager db;
    ASSERT_TRUE(db.initDB(dir.path()).ok());
    PrinterInfoModel m;
    m.deviceName = QStringLiteral("Q1");
    // The last used printer is kept apart from the list of models, so setting it adds nothing to
    // the list.
    ASSERT_TRUE(db.printers().setLastUsePrinter(m));
    EXPECT_TRUE(db.printers().getAllPrinterInfoModels().isEmpty());
    EXPECT_EQ(db.printers().getLastUsePrinter(), m);

    PrinterInfoModel first = m, second = m, other = m;
    first.dpi = 203;
    second.dpi = 300;
    other.deviceName = QStringLiteral("A0");
    // Models are keyed by device name: the second "Q1" (300 dpi) replaces the first (203 dpi), and
    // "A0" is listed ahead of it. Three go in, two come out.
    ASSERT_TRUE(db.printers().addPrinterInfoModels({first, other, second}));
    EXPECT_EQ(db.printers().getAllPrinterInfoModels(), (QList<PrinterInfoModel>{other, second}));
}

TEST_F(HiveManagerTest, UndecodableBoxIsSetAsideAndStartUpGoesOn)
{
    // No manager has run yet, so the folder must be made before the file can be planted.
    QDir().mkpath(dir.path() + QStringLiteral("/Database"));
    // A frame with a correct checksum holding a record kind nobody registered.
    QByteArray bad = QByteArray::fromHex("0c000000010162") + QByteArray(1, char(250));
    // The checksum covers the 8 bytes before it; with its own 4 bytes the frame is 12 long, the 0c
    // in its length field.
    const quint32 crc = hive::crc32(bad.constData(), bad.size());
    bad.append(reinterpret_cast<const char*>(&crc), 4);
    {
        // The block closes the file, which flushes it before the manager reads it.
        QFile f(dbFile(QStringLiteral("templatebox.hive")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bad);
    }
    HiveManager db;
    ASSERT_TRUE(db.initDB(dir.path()).ok());
    EXPECT_TRUE(db.templates().getAllTemplateModel().isEmpty());
    // The bad file is renamed, not deleted, and the box starts empty in its place.
    const QStringList kept = QDir(dir.path() + QStringLiteral("/Database")).entryList({QStringLiteral("templatebox.hive.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    QFile f(dbFile(kept.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bad);
}

TEST_F(HiveManagerTest, DeeplyNestedRecordsAreSetAsideAndStartUpGoesOn)
{
    QDir().mkpath(dir.path() + QStringLiteral("/Database"));
    // One checksum-correct frame under key "b": a time of day (type 201, stored as 233) whose
    // ignored field 2 holds a time of day, and so on, 100,000 levels deep (300 KB); each record
    // alone is shallow.
    QByteArray value;
    // Each round adds 3 bytes: the record kind (e9 is 233), a field count of 1 and field number 2.
    // The closing e900 is a record without fields, so the value is 300,002 bytes long.
    for (int i = 0; i < 100'000; ++i)
        value += QByteArray::fromHex("e90102");
    value += QByteArray::fromHex("e900");
    QByteArray bad = QByteArray::fromHex("00000000010162") + value;
    // The length is filled in over the four zero bytes once the size is known, and before the
    // checksum, which covers it too.
    const quint32 size = quint32(bad.size() + 4);
    qToLittleEndian<quint32>(size, bad.data());
    const quint32 crc = hive::crc32(bad.constData(), bad.size());
    bad.append(reinterpret_cast<const char*>(&crc), 4);
    {
        QFile f(dbFile(QStringLiteral("keyvaluebox.hive")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bad);
    }
    QElapsedTimer timer;
    timer.start();
    HiveManager db;
    ASSERT_TRUE(db.initDB(dir.path()).ok());
    // One call per level could exhaust the stack, and rescanning the rest at each level would take
    // far too long; the time limit catches the second.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(db.keyValue().hasValue(QStringLiteral("b")));
    const QStringList kept = QDir(dir.path() + QStringLiteral("/Database")).entryList({QStringLiteral("keyvaluebox.hive.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    QFile f(dbFile(kept.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bad);
}

TEST_F(HiveManagerTest, BoxHeldElsewhereEndsStartUp)
{
    // The first manager must stay alive here, since its locks are what the second runs into. A
    // locked box ends start-up, unlike a damaged one, which is set aside.
    HiveManager first;
    ASSERT_TRUE(first.initDB(dir.path()).ok());
    HiveManager second;
    const hive::Status s = second.initDB(dir.path());
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().kind, hive::HiveError::Kind::Locked);
}

/*
 * Runs the label stores of a HiveManager on a temporary folder: saved labels, print history,
 * shares and last used labels, and the text form in which saved labels are backed up and restored.
 * The fixture opens the database before each test, and the tests then call the stores through it.
 * Several checks compare the size of a box file before and after a call, because a refused or
 * needless write must not add a byte. The restore tests need only text, since
 * convertJsonToMapModel is static and returns its result instead of storing it.
 */
#include "manager/database/hive_manager.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class HiveLabelStoresTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a database that did
    // not open.
    void SetUp() override { ASSERT_TRUE(db.initDB(dir.path()).ok()); }
    qint64 fileSize(const char* box) const
    {
        // QFile::size() is 0 for a missing file too, so 0 means that nothing was stored, not that
        // the file exists.
        return QFile(dir.path() + QStringLiteral("/Database/") + QLatin1String(box) + QStringLiteral(".hive")).size();
    }
    // An empty folder gives a label that the template and history stores must refuse but the share
    // store accepts.
    static TemplateModel label(const QString& folder, const QString& name = QStringLiteral("L"))
    {
        TemplateModel m = makeTemplateModel(name);
        m.device = QStringLiteral("Q1");
        m.localDirectoryName = folder;
        return m;
    }
    QTemporaryDir dir;
    HiveManager db;
};

TEST_F(HiveLabelStoresTest, LocalLabelsNeedAFolderName)
{
    EXPECT_FALSE(db.templates().addTemplateModel(label(QString())));
    EXPECT_FALSE(db.templateHistory().addTemplateHistoryModel(label(QString())));
    EXPECT_EQ(fileSize("templatebox"), 0);
    EXPECT_EQ(fileSize("templatehistorybox"), 0);

    const TemplateModel a = label(QStringLiteral("b-folder"), QStringLiteral("A"));
    // An update must not insert: the label is not stored yet, so this has to come before the add
    // below.
    EXPECT_FALSE(db.templates().updataTemplateModel(a));
    EXPECT_EQ(fileSize("templatebox"), 0);
    ASSERT_TRUE(db.templates().addTemplateModel(a));
    ASSERT_TRUE(db.templates().checkHasTemplateModel(QStringLiteral("b-folder")));
    TemplateModel renamed = a;
    renamed.name = QStringLiteral("A2");
    ASSERT_TRUE(db.templates().updataTemplateModel(renamed));
    EXPECT_EQ(db.templates().getTemplateModel(QStringLiteral("b-folder")), renamed);

    // Deleting a label that is not stored counts as success, and the unchanged size shows that
    // nothing was written for it.
    const qint64 before = fileSize("templatebox");
    EXPECT_TRUE(db.templates().deleteTemplateModel(label(QStringLiteral("not-stored"))));
    EXPECT_EQ(fileSize("templatebox"), before);
    ASSERT_TRUE(db.templates().deleteTemplateModel(renamed));
    EXPECT_FALSE(db.templates().checkHasTemplateModel(QStringLiteral("b-folder")));
}

TEST_F(HiveLabelStoresTest, FailedWriteIsReportedAndNothingChanges)
{
    // A folder name the file format cannot hold as a key.
    const TemplateModel tooLong = label(QString(256, QLatin1Char('f')));
    // 256 one-byte characters are one more than a single length byte can count (255).
    EXPECT_FALSE(db.templates().addTemplateModel(tooLong));
    // The listing must agree with the file: a label whose write failed may not linger in memory
    // until the next start.
    EXPECT_TRUE(db.templates().getAllTemplateModel().isEmpty());
    EXPECT_EQ(fileSize("templatebox"), 0);
}

TEST_F(HiveLabelStoresTest, HistoryAndSharesAndListingsInKeyOrder)
{
    // Added as z, then B, but listed by key: "B" sorts before "z", so the second one added comes
    // first.
    ASSERT_TRUE(db.templateHistory().addTemplateHistoryModel(label(QStringLiteral("z"))));
    ASSERT_TRUE(db.templateHistory().addTemplateHistoryModel(label(QStringLiteral("B"))));
    const QList<TemplateModel> history = db.templateHistory().getAllTemplateHistoryModel();
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].localDirectoryName, QStringLiteral("B"));

    TemplateModel shared = label(QString());
    ASSERT_TRUE(db.templateShares().addTemplateShareModel(shared));
    EXPECT_EQ(db.templateShares().getAllTemplateShareModel().size(), 1);
    const qint64 before = fileSize("templatesharebox");
    TemplateModel other = shared;
    // Shares are told apart by localShareID. With only that field changed the delete matches
    // nothing, still succeeds and leaves the file as it was.
    other.localShareID = QStringLiteral("nope");
    ASSERT_TRUE(db.templateShares().deleteTemplateShareModel(other));
    EXPECT_EQ(fileSize("templatesharebox"), before);
    ASSERT_TRUE(db.templateShares().deleteTemplateShareModel(shared));
    EXPECT_TRUE(db.templateShares().getAllTemplateShareModel().isEmpty());
}

TEST_F(HiveLabelStoresTest, SaveKeyOfLastUsedLabels)
{
    TemplateModel m = label(QString());
    m.device = QStringLiteral("ABC");
    m.paperType = 1;
    m.width = 50;
    m.height = 30;
    m.rotation = 90;
    m.paperCode = QString();
    // Without a paper code the key is the MD5 of device, paper type, width, height and rotation
    // joined without separators: "ABC" + "1" + "50.0" + "30.0" + "90". Whole sizes keep their
    // ".0".
    const QString expected =
        QString::fromLatin1(QCryptographicHash::hash("ABC150.030.090", QCryptographicHash::Md5).toHex());
    EXPECT_EQ(HiveLastOpenLabelEx::saveKey(m), expected);
    TemplateModel turned = m;
    turned.rotation = 0;
    EXPECT_NE(HiveLastOpenLabelEx::saveKey(turned), expected);
    // A paper code is the key by itself, so the changed width has no effect.
    TemplateModel coded = m;
    coded.paperCode = QStringLiteral("P-7");
    coded.width = 99;
    EXPECT_EQ(HiveLastOpenLabelEx::saveKey(coded), QStringLiteral("P-7"));
    // The fraction is kept, not rounded: "ABC" + "1" + "12.7" + "30.0" + "90".
    TemplateModel fraction = m;
    fraction.width = 12.7;
    EXPECT_EQ(HiveLastOpenLabelEx::saveKey(fraction),
              QString::fromLatin1(QCryptographicHash::hash("ABC112.730.090", QCryptographicHash::Md5).toHex()));

    ASSERT_TRUE(db.lastOpenLabels().addLastOpenLabelModel(m));
    // The name is not part of the save key, so this label replaces the first one and the list
    // holds a single entry.
    TemplateModel later = m;
    later.name = QStringLiteral("later");
    ASSERT_TRUE(db.lastOpenLabels().addLastOpenLabelModel(later));
    EXPECT_EQ(db.lastOpenLabels().getAllLastOpenLabelModel(), QList<TemplateModel>{later});
}

TEST_F(HiveLabelStoresTest, BackupMapRoundTrip)
{
    // The quotes are escaped once in the label's own text and again when that text becomes a
    // string in the outer object; the name must survive both. The labels are added in reverse key
    // order to show that the map is sorted.
    TemplateModel second = label(QStringLiteral("ffff"), QStringLiteral("second \"quoted\""));
    TemplateModel first = label(QStringLiteral("0000"), QStringLiteral("first"));
    first.localShareID = QStringLiteral("share");
    first.localHistoryPrintNum = 3;
    ASSERT_TRUE(db.templates().addTemplateModel(second));
    ASSERT_TRUE(db.templates().addTemplateModel(first));
    const HiveTemplateModelEx::BackupMap map = db.templates().convertModelToJsonString();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].first, QStringLiteral("0000"));
    EXPECT_EQ(map[0].second, templateModelToJson(first));
    EXPECT_FALSE(map[0].second.contains(QLatin1Char(' ')) && map[0].second.contains(QStringLiteral("\": ")));

    // The backup is one object with a member for each folder, whose value is the label's JSON as a
    // string, not as a nested object.
    Json object = Json::object();
    for (const auto& [folder, text] : map)
        object[JsonText::utf8(folder)] = JsonText::utf8(text);
    const auto restored = HiveTemplateModelEx::convertJsonToMapModel(JsonText::encode(object));
    ASSERT_TRUE(restored.ok()) << restored.error().message.toStdString();
    ASSERT_EQ(restored.value().size(), 2u);
    EXPECT_EQ(restored.value()[0].first, QStringLiteral("0000"));
    const TemplateModel& back = restored.value()[0].second;
    EXPECT_EQ(back.name, first.name);
    EXPECT_EQ(back.width, first.width);
    // The folder name, share ID and print count do not come back, although the saved label had
    // "0000", "share" and 3. The caller gets the folder from the first half of the pair.
    EXPECT_EQ(back.localDirectoryName, QString());
    EXPECT_EQ(back.localShareID, QString());
    EXPECT_EQ(back.localHistoryPrintNum, 0);
    EXPECT_EQ(restored.value()[1].second.name, second.name);
}

TEST_F(HiveLabelStoresTest, RestoreMapRefusesAnythingButLabelTexts)
{
    // An empty backup is valid and gives no labels, which callers must be able to tell from a
    // failure.
    const auto empty = HiveTemplateModelEx::convertJsonToMapModel(QStringLiteral("{}"));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().empty());
    // In turn: not an object, a member that is no string, a string that is no JSON, JSON that is
    // no label, and no JSON at all.
    for (const char* bad : {"[]", R"({"a":1})", R"({"a":"not json"})", R"({"a":"{}"})", "nope"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(HiveTemplateModelEx::convertJsonToMapModel(QString::fromUtf8(bad)).ok());
    }
}

TEST_F(HiveLabelStoresTest, RestoreMapRefusesALabelNamedTwice)
{
    const std::string text = JsonText::utf8(templateModelToJson(label(QString(), QStringLiteral("kept"))));
    // Dumps the text as a quoted and escaped JSON string, ready to be pasted in as a member's
    // value.
    const auto value = [](const std::string& labelText) { return Json(labelText).dump(); };
    // A key twice inside one label's own text is that label's business, not a second member.
    std::string keyTwiceInside = text;
    // Position 1 is just behind the opening brace, so "first" stands before the label's real name.
    // The later one, "kept", is expected to win.
    keyTwiceInside.insert(1, R"("name":"first",)");
    const struct {
        const char* what;
        std::string list;
        bool read;
    } cases[] = {
        {"two labels", R"({"a":)" + value(text) + R"(,"b":)" + value(text) + "}", true},
        {"one label twice", R"({"a":)" + value(text) + R"(,"a":)" + value(text) + "}", false},
        {"one label twice, apart", R"({"a":)" + value(text) + R"(,"b":)" + value(text) + R"(,"a":)" + value(text) + "}", false},
        {"one label twice, spelt apart", R"({"a":)" + value(text) + R"(,"\u0061":)" + value(text) + "}", false},
        {"a key twice inside a label's text", R"({"a":)" + value(keyTwiceInside) + R"(,"b":)" + value(text) + "}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = HiveTemplateModelEx::convertJsonToMapModel(QByteArray::fromStdString(c.list));
        ASSERT_EQ(read.ok(), c.read) << (read.ok() ? std::string() : read.error().message.toStdString());
        if (read.ok()) {
            ASSERT_EQ(read.value().size(), 2u);
            EXPECT_EQ(read.value()[0].second.name, QStringLiteral("kept"));
        } else {
            // The error must name the repetition as the reason; a general parse error is not
            // enough.
            EXPECT_TRUE(read.error().message.contains(QStringLiteral("twice"))) << read.error().message.toStdString();
        }
    }
}

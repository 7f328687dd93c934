/*
 * Tests the list of recently opened labels without any widget: how labels are keyed, ordered,
 * merged and counted, and which way an entry is opened again. Labels go in through addTemplate,
 * and results are read from the view model's state or from the temporary database beneath it. A
 * fake clock supplies the opening times, and a fake opener notes which call was made.
 */
#include "pages/last_open/provider/last_open_view_model.h"

#include "support/fake_clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Notes each call as a short text and reports success. The two calls that take a callback run it
// before they return, so a test can check the outcome straight away.
class FakeOpener : public LastOpenTemplateOpener {
public:
    bool openLocalTemplateWithID(const QString& folder) override { return record("local " + folder); }
    bool openLocalHistoryTemplateWithID(const QString& folder) override { return record("history " + folder); }
    void openCloudTemplateWithID(qint64 id, Done done) override { done(record("cloud " + QString::number(id))); }
    void openNetTemplateWithID(qint64 id, Done done) override { done(record("net " + QString::number(id))); }
    QStringList calls;

private:
    bool record(const QString& call)
    {
        calls.append(call);
        return true;
    }
};

// A label with nothing but a folder to identify it, so the folder name becomes its key.
TemplateModel localLabel(const QString& folder)
{
    TemplateModel m = makeTemplateModel(folder);
    m.localDirectoryName = folder;
    return m;
}

} // namespace

// The database has to be open before the view model is made from it. As vm is declared after db,
// the fixture lets go of it first when it is torn down.
class LastOpenViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.initDB(dir.path()).ok());
        vm = std::make_shared<LastOpenViewModel>(db);
    }
    QTemporaryDir dir;
    FakeClock clock;
    HiveManager db;
    std::shared_ptr<LastOpenViewModel> vm;
};

TEST_F(LastOpenViewModelTest, NewestTwentyNewestFirst)
{
    for (int i = 0; i < 25; ++i) {
        // One second between labels gives each its own opening time, so the order is certain.
        clock.advance(1000);
        vm->addTemplate(localLabel(QStringLiteral("f%1").arg(i)));
    }
    ASSERT_EQ(vm->state().size(), 20);
    EXPECT_EQ(vm->state().first().hiveID, QStringLiteral("f24"));
    EXPECT_EQ(vm->state().last().hiveID, QStringLiteral("f5"));
    // The state shows 20 entries but the database holds all 25. Removing f24 therefore moves f4 up
    // into the last place, and 24 remain stored.
    vm->deleteLastOpenModel(vm->state().first());
    ASSERT_EQ(vm->state().size(), 20);
    EXPECT_EQ(vm->state().last().hiveID, QStringLiteral("f4"));
    EXPECT_EQ(db.lastOpen().getAllLastOpenModel().size(), 24);
}

TEST_F(LastOpenViewModelTest, RecordingAgainKeepsOneEntryAndCountsPrints)
{
    const TemplateModel label = localLabel(QStringLiteral("f"));
    vm->addTemplate(label);
    const qint64 firstTime = vm->state().first().openTimeMillis;
    clock.advance(5000);
    TemplateModel renamed = label;
    renamed.name = QStringLiteral("renamed");
    // Same folder, same key: the entry is updated with the new name and time, not added a second
    // time. Opening without a print leaves the count at 0.
    vm->addTemplate(renamed);
    ASSERT_EQ(vm->state().size(), 1);
    EXPECT_EQ(vm->state().first().openTimeMillis, firstTime + 5000);
    EXPECT_EQ(vm->state().first().name, QStringLiteral("renamed"));
    EXPECT_EQ(vm->state().first().printNum, 0);

    TemplateModel printed = label;
    // For an ordinary label each recorded print count is added to the entry: 2 and then 3 make 5,
    // while the entry's own localHistoryPrintNum stays 0.
    printed.localHistoryPrintNum = 2;
    vm->addTemplate(printed);
    printed.localHistoryPrintNum = 3;
    vm->addTemplate(printed);
    EXPECT_EQ(vm->state().first().printNum, 5);
    EXPECT_EQ(vm->state().first().localHistoryPrintNum, std::optional<qint64>(0));

    // A history copy's entry is never summed.
    TemplateModel copy = localLabel(QStringLiteral("h"));
    copy.localHistoryPrintDevice = QStringLiteral("Printer");
    copy.localHistoryPrintNum = 4;
    vm->addTemplate(copy);
    // The second count replaces printNum, so it is 2 and not 6, while localHistoryPrintNum keeps
    // the 4 from the first time.
    copy.localHistoryPrintNum = 2;
    vm->addTemplate(copy);
    const std::optional<LastOpenModel> entry = db.lastOpen().getLastOpenModel(QStringLiteral("h"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->printNum, 2);
    EXPECT_EQ(entry->localHistoryPrintNum, std::optional<qint64>(4));
}

TEST_F(LastOpenViewModelTest, KeysAndUnsavedLabels)
{
    TemplateModel cloud = localLabel(QStringLiteral("folder"));
    cloud.id = 77;
    cloud.localShareID = QStringLiteral("s");
    // The server id comes first, then the share id; 0 counts as having no id.
    EXPECT_EQ(LastOpenViewModel::keyOf(cloud), QStringLiteral("77"));
    cloud.id = 0;
    EXPECT_EQ(LastOpenViewModel::keyOf(cloud), QStringLiteral("s"));

    // No id, no share id and no folder leave an empty key, and such a label is not recorded at
    // all.
    vm->addTemplate(localLabel(QString()));
    EXPECT_TRUE(vm->state().isEmpty());
    EXPECT_FALSE(db.lastOpen().checkHasLastOpenModel(QString()));

    // Fields are filled in from the weakest to the strongest, and each new one takes over as the
    // key: folder, localUUID, id, hiveID.
    LastOpenModel e(QStringLiteral("n"), 1, 1, QString(), QString());
    e.localDirectoryName = QStringLiteral("d");
    EXPECT_EQ(LastOpenViewModel::deleteKeyOf(e), QStringLiteral("d"));
    e.localUUID = QStringLiteral("u");
    EXPECT_EQ(LastOpenViewModel::deleteKeyOf(e), QStringLiteral("u"));
    e.id = 5;
    EXPECT_EQ(LastOpenViewModel::deleteKeyOf(e), QStringLiteral("5"));
    e.hiveID = QStringLiteral("h");
    EXPECT_EQ(LastOpenViewModel::deleteKeyOf(e), QStringLiteral("h"));
}

TEST_F(LastOpenViewModelTest, OpensEachKindItsOwnWay)
{
    const struct {
        qint64 id;
        qint64 userId;
        bool history;
        // A non-zero id decides first: with a userId the label is opened as cloud, without one as
        // net. With id 0 the userId plays no part, and a set printer tells history from local.
        const char* call;
    } cases[] = {{9, 0, false, "net 9"}, {9, 4, false, "cloud 9"}, {0, 4, true, "history d"}, {0, 0, false, "local d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        LastOpenModel e(QStringLiteral("n"), 1, 1, QString(), QStringLiteral("k"));
        e.id = c.id;
        e.userId = c.userId;
        e.localDirectoryName = QStringLiteral("d");
        if (c.history)
            e.localHistoryPrintDevice = QStringLiteral("P");
        // A new opener for each case, so the list must hold exactly the one expected call.
        FakeOpener opener;
        bool opened = false;
        vm->openLastTemplate(e, opener, [&opened](bool ok) { opened = ok; });
        EXPECT_TRUE(opened);
        EXPECT_EQ(opener.calls, QStringList{QLatin1String(c.call)});
    }
}

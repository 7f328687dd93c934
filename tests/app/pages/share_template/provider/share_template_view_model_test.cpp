/*
 * Checks the list of received shares that the view model keeps in step with the database. Every
 * test opens a fresh database in a temporary folder, builds the holder on it, and then adds or
 * deletes entries through the holder. The share code identifies an entry and the time stamp
 * decides its place, so the tests compare the names in the holder's state and the entries left in
 * the database.
 */
#include "pages/share_template/provider/share_template_view_model.h"

#include "manager/database/hive_manager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ShareTemplateViewModelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.initDB(dir.filePath(QStringLiteral("db"))).ok()); }

    // The code fills both localUUID and localShareID, as it does for a received share. Without a
    // name the code is used, so the lists below read as codes.
    static TemplateModel share(const QString& code, qint64 atMs, const QString& name = {})
    {
        TemplateModel label = makeTemplateModel(name.isEmpty() ? code : name);
        label.localUUID = code;
        label.localShareID = code;
        label.updateTimeStamp = atMs;
        return label;
    }

    static QStringList names(const QList<TemplateModel>& list)
    {
        QStringList out;
        for (const TemplateModel& label : list)
            out << label.name;
        return out;
    }

    QTemporaryDir dir;
    HiveManager db;
};

TEST_F(ShareTemplateViewModelTest, NewestFirstAndTheSameCodeAgainReplacesItsEntryAtTheTop)
{
    // The entries are stored out of order (2000, 3000, 1000), so the expected C, B, A must come
    // from sorting by time and not from the order of insertion.
    ASSERT_TRUE(db.templateShares().addTemplateShareModel(share(QStringLiteral("B"), 2000)));
    ASSERT_TRUE(db.templateShares().addTemplateShareModel(share(QStringLiteral("C"), 3000)));
    ASSERT_TRUE(db.templateShares().addTemplateShareModel(share(QStringLiteral("A"), 1000)));
    ShareTemplateViewModel holder(db);
    EXPECT_EQ(names(holder.state()), (QStringList{"C", "B", "A"}));

    int told = 0;
    state::Subscription watch = holder.watch([&](const QList<TemplateModel>&) { ++told; });
    EXPECT_TRUE(holder.addShare(share(QStringLiteral("A"), 4000, QStringLiteral("A again"))));
    // One call in all: starting to watch brings none, and replacing an entry tells watchers once,
    // not once for a removal and again for an insertion.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(names(holder.state()), (QStringList{"A again", "C", "B"}));
    EXPECT_EQ(db.templateShares().getAllTemplateShareModel().size(), 3);
}

TEST_F(ShareTemplateViewModelTest, DeleteRemovesTheEntryOfItsCodeOnly)
{
    ShareTemplateViewModel holder(db);
    holder.addShare(share(QStringLiteral("A"), 1000));
    holder.addShare(share(QStringLiteral("B"), 2000));
    // An unknown code leaves the list as it is, even though its time stamp is the newest.
    holder.deleteModel(share(QStringLiteral("UNKNOWN"), 5000));
    EXPECT_EQ(names(holder.state()), (QStringList{"B", "A"}));
    holder.deleteModel(holder.state().front());
    EXPECT_EQ(names(holder.state()), (QStringList{"A"}));
    holder.deleteModel(holder.state().front());
    EXPECT_TRUE(holder.state().isEmpty());
    EXPECT_TRUE(db.templateShares().getAllTemplateShareModel().isEmpty());
}

} // namespace

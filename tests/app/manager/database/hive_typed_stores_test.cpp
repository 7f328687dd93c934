/*
 * Stores, lists, finds and deletes entries of the resource, spreadsheet and material stores, on a
 * database the fixture opens in a temporary folder for each test. Attention goes to what
 * identifies an entry and to the order of listings.
 */
#include "manager/database/hive_manager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class HiveTypedStoresTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.initDB(dir.path()).ok()); }
    QTemporaryDir dir;
    HiveManager db;
};

TEST_F(HiveTypedStoresTest, FramesAndClipArtOfOneIdStayApart)
{
    // Both have id 3 and differ in the frame flag, so the store must tell entries apart by id and
    // flag together.
    const ResourceItem frame{3, QStringLiteral("f.png"), std::nullopt, true, 1};
    const ResourceItem clip{3, QStringLiteral("c.png"), std::nullopt, false, 2};
    const ResourceItem frame10{10, QStringLiteral("f10.png"), std::nullopt, true, 3};
    ASSERT_TRUE(db.resources().addResource(frame));
    ASSERT_TRUE(db.resources().addResource(clip));
    ASSERT_TRUE(db.resources().addResource(frame10));
    // The order is that of text, not of numbers: "10" comes before "3".
    EXPECT_EQ(db.resources().getAllResourceModel(true), (QList<ResourceItem>{frame10, frame}));
    EXPECT_EQ(db.resources().getAllResourceModel(false), QList<ResourceItem>{clip});
    EXPECT_EQ(db.resources().getResourceModel(3, false), clip);
    // Only the frame goes; the clip art with the same id must stay readable.
    ASSERT_TRUE(db.resources().deletResource(3, true));
    EXPECT_EQ(db.resources().getResourceModel(3, true), std::nullopt);
    EXPECT_EQ(db.resources().getResourceModel(3, false), clip);
    ASSERT_TRUE(db.resources().deletResource(3, false));
    EXPECT_TRUE(db.resources().getAllResourceModel(false).isEmpty());
}

TEST_F(HiveTypedStoresTest, SpreadsheetsAndMaterials)
{
    // Added as "b", then "a", and listed by hiveId.
    CloudExcelItem item;
    item.hiveId = QStringLiteral("b");
    item.isLocalFile = true;
    CloudExcelItem other = item;
    other.hiveId = QStringLiteral("a");
    ASSERT_TRUE(db.excel().addExcelItem(item));
    ASSERT_TRUE(db.excel().addExcelItem(other));
    EXPECT_EQ(db.excel().getAllExcelItemModel(), (QList<CloudExcelItem>{other, item}));
    EXPECT_EQ(db.excel().getCloudExcelItem(QStringLiteral("b")), item);
    ASSERT_TRUE(db.excel().deletExcelItem(QStringLiteral("b")));
    EXPECT_EQ(db.excel().getAllExcelItemModel().size(), 1);

    MateriaDataModel m;
    m.id = 5;
    // The material is looked up and deleted by text, "5", not by the integer id.
    m.localHistotyId = QStringLiteral("5");
    ASSERT_TRUE(db.materials().addMaterial(m));
    EXPECT_EQ(db.materials().getMateriaDataModel(QStringLiteral("5")), m);
    ASSERT_TRUE(db.materials().deletMaterial(QStringLiteral("5")));
    EXPECT_TRUE(db.materials().getAllMateriaDataModel().isEmpty());
}

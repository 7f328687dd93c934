/*
 * Checks that three catalogue records survive being written and read back, and how their adapters
 * treat incomplete or wrongly typed bodies. The round trips go through the fixture's registry in
 * both directions, while the failure cases feed it bodies assembled by hand from a type id and
 * index-value pairs.
 */
#include "adapter_test_support.h"

#include "pages/edit/models/net/cloud_excel_item.h"
#include "pages/edit/models/net/materia_data_model.h"
#include "pages/edit/models/net/resource_item.h"

using hive::HiveValue;

using CatalogueAdaptersTest = AdapterFixture;

TEST_F(CatalogueAdaptersTest, RoundTrips)
{
    CloudExcelItem excel;
    excel.userId = 4;
    excel.code = QStringLiteral("md5");
    excel.createTime = QStringLiteral("2024");
    excel.fileName = QStringLiteral("f.xlsx");
    excel.fileSize = 12;
    excel.id = 8;
    excel.originalName = QStringLiteral("Liste.xlsx");
    excel.size = 12345;
    excel.timestamp = 1700000000000;
    excel.isLocalFile = true;
    excel.hiveId = QStringLiteral("uuid");
    excel.select = true;
    excel.listViewId = QStringLiteral("lv");
    EXPECT_EQ(roundTrip(excel), excel);
    // An untouched record covers the fields that were given no value.
    EXPECT_EQ(roundTrip(CloudExcelItem{}), CloudExcelItem{});

    MateriaDataModel material;
    material.id = 3;
    material.width = 100;
    material.image = QStringLiteral("https://x/m.png");
    material.style = 2;
    material.localAddHistotyTime = 17;
    material.localHistotyId = QStringLiteral("3");
    EXPECT_EQ(roundTrip(material), material);

    ResourceItem frame{12, QStringLiteral("i.png"), QStringLiteral("1,2"), true, 99};
    EXPECT_EQ(roundTrip(frame), frame);
    // Missing type ids must come back as missing, not as an empty string.
    ResourceItem noTypes = frame;
    noTypes.typeIds.reset();
    EXPECT_EQ(roundTrip(noTypes), noTypes);
    // The first byte of a stored record is its type id.
    EXPECT_EQ(quint8(write(frame)[0]), 39);
}

TEST_F(CatalogueAdaptersTest, EmptyBodiesReadAsDefaultsOrFail)
{
    auto excel = read<CloudExcelItem>(body(37, {}));
    ASSERT_TRUE(excel);
    EXPECT_EQ(*excel, CloudExcelItem{});
    auto material = read<MateriaDataModel>(body(38, {}));
    ASSERT_TRUE(material);
    // An absent image reads as the literal text "String", not as an empty one.
    EXPECT_EQ(material->image, QStringLiteral("String"));
    // Unlike the two records above, this one cannot be read from an empty body.
    EXPECT_FALSE(read<ResourceItem>(body(39, {})));
    EXPECT_FALSE(read<MateriaDataModel>(body(38, {{5, 1}})));
    EXPECT_FALSE(read<CloudExcelItem>(body(37, {{9, 1}}))); // a number where a boolean belongs
}

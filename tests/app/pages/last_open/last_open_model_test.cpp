/*
 * Checks the record of a recently opened label: its defaults, its comparison by value and the
 * fields its JSON carries.
 */
#include "pages/last_open/model/last_open_model.h"

#include <gtest/gtest.h>

TEST(LastOpenModelTest, DefaultsEqualityAndJson)
{
    LastOpenModel e(QStringLiteral("n"), 50, 30, QStringLiteral("p"), QStringLiteral("k"));
    EXPECT_EQ(e.id, 0);
    EXPECT_EQ(e.printNum, 0);
    EXPECT_EQ(e.localHistoryPrintNum, std::nullopt);
    EXPECT_EQ(e.localHistoryPrintDevice, std::nullopt);
    EXPECT_TRUE(e.toString().startsWith(QStringLiteral("LastOpenModel(id: 0, userId: 0, name: n")));

    // copyWith changes the copy alone; one differing field makes the two unequal.
    LastOpenModel later = copyWith(e, [](LastOpenModel& m) { m.openTimeMillis = 5; });
    EXPECT_NE(later, e);
    EXPECT_EQ(later.hiveID, e.hiveID);

    later.localHistoryPrintDevice = QStringLiteral("x");
    later.localUUID = QStringLiteral("u");
    // The printer and localUUID set just above are missing from the JSON.
    EXPECT_EQ(JsonText::encode(later.toJson()),
              QStringLiteral(R"({"id":0,"userId":0,"name":"n","width":50.0,"height":30.0,"preview":"p","hiveID":"k"})"));
}

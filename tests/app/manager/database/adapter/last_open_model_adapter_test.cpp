/*
 * Checks that a last-opened entry round-trips with its optional fields unset and set, and that
 * reading fails when a required field is absent.
 */
#include "adapter_test_support.h"

#include "pages/last_open/model/last_open_model.h"

using hive::HiveValue;

using LastOpenModelAdapterTest = AdapterFixture;

TEST_F(LastOpenModelAdapterTest, RoundTripsAndKeepsItsRequiredFields)
{
    LastOpenModel e(QStringLiteral("n"), 50, 30, QStringLiteral("p"), QStringLiteral("key"));
    EXPECT_EQ(roundTrip(e), e);
    e.id = 9;
    e.userId = 4;
    e.printNum = 3;
    e.localHistoryPrintNum = 3;
    e.localHistoryPrintDevice = QStringLiteral("dev");
    e.openTimeMillis = 1700000000000;
    e.localUUID = QStringLiteral("u");
    e.localDirectoryName = QStringLiteral("d");
    e.localStorageType = 1;
    EXPECT_EQ(roundTrip(e), e);
    const QByteArray bytes = write(e);
    EXPECT_EQ(quint8(bytes[0]), 34);
    // The second byte counts the stored fields: the five constructor values plus the nine set
    // above make 14.
    EXPECT_EQ(quint8(bytes[1]), 14);

    EXPECT_FALSE(read<LastOpenModel>(body(34, {})));
    EXPECT_FALSE(read<LastOpenModel>(body(34, {{2, "n"}, {3, 1.0}, {4, 1.0}, {5, "p"}})));
    // Adding field 12 to the body refused above makes it readable, so that field is required.
    // Field 3 is now an integer, which still reads as the double 1.0.
    auto minimal = read<LastOpenModel>(body(34, {{2, "n"}, {3, 1}, {4, 2.0}, {5, "p"}, {12, "k"}}));
    ASSERT_TRUE(minimal);
    EXPECT_EQ(minimal->width, 1.0);
    EXPECT_EQ(minimal->localHistoryPrintNum, std::nullopt);
    EXPECT_EQ(minimal->localHistoryPrintDevice, std::nullopt);
}

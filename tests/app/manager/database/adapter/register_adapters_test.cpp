#include "adapter_test_support.h"

using RegisterAdaptersTest = AdapterFixture;

TEST_F(RegisterAdaptersTest, SecondRegistrationFailsAtItsFirstAdapter)
{
    for (quint32 stored = 32; stored <= 39; ++stored) {
        if (stored == 37 || stored == 38 || stored == 39)
            continue; // the catalogue records are not stored yet
        EXPECT_NE(registry.byStoredId(stored), nullptr) << stored;
    }
    const hive::Status again = registerAdapters(registry, protector);
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.error().message.contains(QLatin1String("typeId 2"))) << again.error().message.toStdString();
}

/*
 * Checks that the fixture's registry resolves each stored id from 32 to 39, and that registering
 * the adapters a second time is refused with an error naming typeId 5.
 */
#include "adapter_test_support.h"

using RegisterAdaptersTest = AdapterFixture;

TEST_F(RegisterAdaptersTest, AllEightKindsAndASecondRegistrationFailsAtTheFirst)
{
    for (quint32 stored = 32; stored <= 39; ++stored)
        EXPECT_NE(registry.byStoredId(stored), nullptr) << stored;
    const hive::Status again = registerAdapters(registry, protector);
    ASSERT_FALSE(again.ok());
    EXPECT_TRUE(again.error().message.contains(QLatin1String("typeId 5"))) << again.error().message.toStdString();
}

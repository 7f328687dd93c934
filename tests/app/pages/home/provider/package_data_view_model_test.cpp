/*
 * Drives the package information holder with a reader supplied by the test and a fake clock that
 * decides when the read happens. A holder starts out loading, calls its reader when the clock is
 * advanced, then settles in the data or error phase and tells its waiters. The last test calls the
 * real platform reader instead.
 */
#include "pages/home/provider/package_data_view_model.h"

#include "support/fake_clock.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(PackageDataViewModel, ReadsOnceAfterTheFirstReadAndTellsTheWaiters)
{
    FakeClock clock;
    int reads = 0;
    auto holder = std::make_shared<PackageDataViewModel>([&] {
        ++reads;
        return PackageInfo{QStringLiteral("Quorventa"), QStringLiteral("Quorventa_desktop"), QStringLiteral("1.2.0")};
    });
    EXPECT_EQ(holder->state().phase, PackageLoad::Phase::loading);
    EXPECT_EQ(holder->version(), QString());
    QStringList told;
    holder->whenLoaded([&](const PackageLoad& load) { told.append(load.info.version); });
    EXPECT_TRUE(told.isEmpty());
    // Advancing by zero is enough to run the deferred read. The first waiter is told here and the
    // second one, added after loading, straight away, which makes two entries.
    clock.advance(0);
    EXPECT_EQ(holder->state().phase, PackageLoad::Phase::data);
    EXPECT_EQ(holder->version(), QStringLiteral("1.2.0"));
    holder->whenLoaded([&](const PackageLoad& load) { told.append(load.info.version); });
    EXPECT_EQ(told, QStringList({QStringLiteral("1.2.0"), QStringLiteral("1.2.0")}));
    clock.advance(1000);
    EXPECT_EQ(reads, 1);
}

TEST(PackageDataViewModel, AnUnreadableInformationIsTheErrorState)
{
    FakeClock clock;
    auto holder = std::make_shared<PackageDataViewModel>([] { return std::nullopt; });
    std::optional<PackageLoad::Phase> told;
    holder->whenLoaded([&](const PackageLoad& load) { told = load.phase; });
    clock.advance(0);
    EXPECT_EQ(told, PackageLoad::Phase::error);
    EXPECT_EQ(holder->version(), QString());
}

TEST(PackageDataViewModel, ThisBuildsVersionLeavesOutTheBuildNumber)
{
    const std::optional<PackageInfo> info = platformPackageInfo();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->version.contains(QLatin1Char('+')));
    // Two dots means three parts, as in 1.2.0.
    EXPECT_EQ(info->version.count(QLatin1Char('.')), 2);
}

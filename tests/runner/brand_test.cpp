#include "runner/brand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

struct BrandCase {
    std::optional<const char*> appName;
    const char* icon;
    const char* title;
};

} // namespace

TEST(Brand, AppNameChoosesTitleAndIcon)
{
    const BrandCase cases[] = {
        {std::nullopt, "resources/quorventa_desktop.ico", "Quorventa"},
        {"Quorventa", "resources/quorventa_desktop.ico", "Quorventa"},
        {"Druma", "resources/druma_desktop.ico", "Druma"},
        {"druma", "resources/quorventa_desktop.ico", "Druma"},
        {"QUORVENTA", "resources/quorventa_desktop.ico", "Druma"},
        {"", "resources/quorventa_desktop.ico", "Druma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appName ? *c.appName : "(unset)");
        if (c.appName)
            setenv("APP_Name", *c.appName, 1);
        else
            unsetenv("APP_Name");
        const QString brand = runner::brandNameFromEnvironment();
        EXPECT_EQ(runner::iconFileForBrand(brand), QString::fromLatin1(c.icon));
        EXPECT_EQ(runner::titleForBrand(brand), QString::fromLatin1(c.title));
    }
    unsetenv("APP_Name");
}

/*
 * Checks the picking of a version number out of free text, and the system name and version read
 * from the running machine, which must be Linux.
 */
#include "common/web/platform_info.h"

#include <gtest/gtest.h>

TEST(PlatformInfo, VersionNumberInVersionText)
{
    // The first number wins, so the later 10.0 and 19045 are ignored.
    const std::pair<const char*, const char*> cases[] = {
        {"10.0.19045", "10.0.19045"},
        {"Version 7", "7"},
        {"Windows 10 Pro 10.0 (Build 19045)", "10"},
        {"Debian GNU/Linux 12 (bookworm)", "12"},
        {"", "未找到版本号"},
        {"no digits", "未找到版本号"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(versionNumberIn(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
    EXPECT_EQ(systemName(), QStringLiteral("linux"));
    EXPECT_NE(systemVersion(), QStringLiteral("未找到版本号"));
}

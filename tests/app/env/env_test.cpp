/*
 * Checks that reading the configuration prints one line each time and returns the values of the
 * build.
 */
#include "env/env.h"

#include <gtest/gtest.h>

TEST(Env, EveryReadOfTheConfigurationPrintsItsLine)
{
    testing::internal::CaptureStdout();
    const EnvConfig first = Env::_getEnvConfig();
    const EnvConfig second = Env::_getEnvConfig();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line = std::string("name : ") + env::build::brandName + "   当前设置运行模式 "
                             + (isRelease ? "release" : "debug") + " \n";
    // Two reads must print the line twice: a result kept from the first read, with no second
    // print, would fail here.
    EXPECT_EQ(out, line + line);
    EXPECT_EQ(first.name, QString::fromUtf8(env::build::brandName));
    EXPECT_EQ(first.baseUrl, second.baseUrl);
    EXPECT_EQ(first.release, isRelease);
    EXPECT_EQ(kIsQuorventa, first.name == QLatin1String("Quorventa"));
}

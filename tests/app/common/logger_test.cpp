/*
 * Checks the line a logger composes from a tag and a message, the level passed along with it, and
 * the filter that can silence it. Each test replaces the sink with a lambda that stores or counts
 * the calls, so the result is read from memory.
 */
#include "common/log/llog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Line {
    LogLevel level;
    QString text;
};

} // namespace

TEST(Logger, ComposesTagsAndLevels)
{
    LLog log(true);
    std::vector<Line> lines;
    log.logger().setSink([&](LogLevel level, const QString& text) { lines.push_back({level, text}); });
    // A tag is set in brackets before the message; with no tag or an empty one a single blank
    // stands there.
    log.w(QStringLiteral("添加模型成功"), QStringLiteral("hive"));
    log.d(QStringLiteral("plain"));
    log.t(QStringLiteral("traced"), QString());
    log.e(QStringLiteral("broken"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_EQ(lines[0].text, QStringLiteral("【hive】添加模型成功"));
    EXPECT_EQ(lines[1].text, QStringLiteral(" plain"));
    EXPECT_EQ(lines[2].text, QStringLiteral(" traced")) << "an empty tag gives the one-blank prefix";
    EXPECT_EQ(lines[3].level, LogLevel::Error);

    // The timing logger composes its lines by the same rule.
    LLogTime timing(true);
    std::vector<Line> timed;
    timing.logger().setSink([&](LogLevel level, const QString& text) { timed.push_back({level, text}); });
    timing.t(QStringLiteral("裁剪完成"));
    timing.d(QStringLiteral("finishBlock"), QStringLiteral("djs"));
    ASSERT_EQ(timed.size(), 2u);
    EXPECT_EQ(timed[0].text, QStringLiteral(" 裁剪完成"));
    EXPECT_EQ(timed[1].text, QStringLiteral("【djs】finishBlock"));
}

TEST(Logger, ReleaseFilterLetsNothingThrough)
{
    // Built with false, the logger does not call its sink at all, not even for an error.
    LLog log(false);
    int count = 0;
    log.logger().setSink([&](LogLevel, const QString&) { ++count; });
    log.d(QStringLiteral("a"));
    log.w(QStringLiteral("b"), QStringLiteral("hive"));
    log.e(QStringLiteral("c"));
    EXPECT_EQ(count, 0);
}

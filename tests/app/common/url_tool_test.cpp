/*
 * Checks which addresses and folders may be handed to the system to open. A launcher that records
 * each address and answers as told replaces the real one, so nothing is opened, and an empty
 * record proves that a request was stopped before it.
 */
#include "common/web/url_tool.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UrlToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UrlTool::setLauncher([this](const QString& address) {
            launched << address;
            return accept;
        });
    }
    // The launcher refers to this fixture, which is destroyed after each test, so it must not stay
    // installed.
    void TearDown() override { UrlTool::setLauncher(nullptr); }

    QStringList launched;
    bool accept = true;
};

} // namespace

TEST_F(UrlToolTest, OpensOnlyWebAddresses)
{
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/help", true},
        {"http://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The record grows with every launch; clearing it lets each case count its own.
        launched.clear();
        const auto error = UrlTool::openURL(QString::fromLatin1(c.address));
        EXPECT_EQ(!error.has_value(), c.opens);
        EXPECT_EQ(launched.size(), c.opens ? 1 : 0);
        if (error)
            EXPECT_EQ(*error, QStringLiteral("Could not launch ") + QString::fromLatin1(c.address));
    }
}

TEST_F(UrlToolTest, RefusedLaunchIsAnError)
{
    // The address itself is allowed; the error comes from the launcher's answer.
    accept = false;
    EXPECT_EQ(UrlTool::openURL(QStringLiteral("https://example.com")), QStringLiteral("Could not launch https://example.com"));
}

TEST_F(UrlToolTest, OpensOnlyFoldersOfTheProgram)
{
    QTemporaryDir root;
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(root.path()).mkpath("Backup"));
    const QStringList roots = {root.path()};

    UrlTool::openExplorer(root.filePath("Backup"), roots);
    ASSERT_EQ(launched.size(), 1);
    EXPECT_TRUE(launched[0].startsWith("file://"));

    launched.clear();
    UrlTool::openExplorer(outside.path(), roots);
    // This path starts with the root's text but leads to the folder above it, so comparing
    // beginnings is not enough. The next one lies inside the root but does not exist.
    UrlTool::openExplorer(root.filePath("Backup/../.."), roots);
    UrlTool::openExplorer(root.filePath("missing"), roots);
    EXPECT_TRUE(launched.isEmpty());
}

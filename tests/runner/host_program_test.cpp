// Starts the real host program and reads what it prints.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the program until `expected` appears on its output (or it ends), then stops it.
QString runUntil(const QString& workingDir, const QString& appName, const QString& expected)
{
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    if (appName.isNull())
        env.remove("APP_Name");
    else
        env.insert("APP_Name", appName);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), {});
    QString output;
    while (!output.contains(expected) && process.waitForReadyRead(10000))
        output += QString::fromUtf8(process.readAllStandardOutput());
    process.kill();
    process.waitForFinished();
    return output;
}

} // namespace

TEST(HostProgram, PrintsTheBrandLine)
{
    EXPECT_TRUE(runUntil(QStringLiteral(QV_BUNDLE_DIR), QString(), "xxxxxtitle: Quorventa\n").contains("xxxxxtitle: Quorventa\n"));
    EXPECT_TRUE(runUntil(QStringLiteral(QV_BUNDLE_DIR), "Druma", "xxxxxtitle: Druma\n").contains("xxxxxtitle: Druma\n"));
}

TEST(HostProgram, IconMissingFromAnotherWorkingDirectory)
{
    QTemporaryDir elsewhere;
    const QString output = runUntil(elsewhere.path(), QString(), "Failed to load icon: ");
    EXPECT_TRUE(output.contains("Failed to load icon: 2\n")) << output.toStdString();
}

TEST(HostProgram, NoDisplayIsReportedPlainly)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), {});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("needs a graphical display"));
}

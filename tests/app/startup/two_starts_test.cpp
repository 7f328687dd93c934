// Starts the real program twice under a display: the second start hands its arguments to the
// first and ends with 0 before opening a window.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Points home, data, cache and runtime folders into the temporary folder, which keeps the user's
// own files out of the test. Both starts must get the same folder to count as the same user's
// program.
QProcessEnvironment programEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform chosen for the test process, such as offscreen, must not pass to the program,
    // which is to run on the display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    return env;
}

TEST(TwoStarts, SecondHandsOverAndExitsWithZero)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    QProcess first;
    first.setProcessEnvironment(programEnvironment(home));
    first.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray firstOutput;
    // Collects output whenever the event loop runs, so the waits below must be qWaitFor() calls.
    QObject::connect(&first, &QProcess::readyRead, [&] { firstOutput += first.readAll(); });
    first.start(QStringLiteral(QV_PROGRAM), {QStringLiteral("first")});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The second start waits until the first has printed this, a sign that its startup is under
    // way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstOutput.contains("scaleUIFactor"); }, 20000)) << firstOutput.toStdString();

    QProcess second;
    second.setProcessEnvironment(programEnvironment(home));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(QV_PROGRAM), {QStringLiteral("--open"), QStringLiteral("a b.json")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    // An exit code has meaning only after a normal exit, so that is checked first.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QByteArray secondOutput = second.readAll();
    // The second process must end before it reaches the step that prints this.
    EXPECT_FALSE(secondOutput.contains("configDirectory")) << secondOutput.toStdString();

    // The path with a space arrives as one argument.
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstOutput.contains("[--open, a b.json]"); }, 10000))
        << firstOutput.toStdString();
    // Taking over the arguments must not end the first process.
    EXPECT_EQ(first.state(), QProcess::Running);
    const QString data = home.filePath(QStringLiteral("data/Quorventa/quorventa_desktop"));
    EXPECT_TRUE(QDir(data).exists(QStringLiteral("TemplateLocal")));
    EXPECT_TRUE(QDir(data).exists(QStringLiteral("Database")));

    first.terminate();
    // Asks politely first and kills after ten seconds, so no program is left running.
    if (!first.waitForFinished(10000))
        first.kill();
}

} // namespace

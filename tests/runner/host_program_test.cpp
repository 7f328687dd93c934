// Starts the real host program and reads what it prints.
#include "support/test_files.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the program until `expected` appears on its output (or it ends), then stops it.
QString runUntil(const QString& workingDir, const QString& appName, const QString& expected)
{
    // Declared before the process, so the folder is removed only after the process object is gone.
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    // A null name removes the variable, so a value inherited from the test's own environment
    // cannot decide the brand. An empty but non-null name would be set as an empty value.
    if (appName.isNull())
        env.remove("APP_Name");
    else
        env.insert("APP_Name", appName);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), {});
    QString output;
    // The wait fails after 10 seconds of silence or when the program ends, so the loop can stop
    // without the text and callers have to check the output. The whole text so far is searched,
    // which finds a line split over two reads.
    while (!output.contains(expected) && process.waitForReadyRead(10000))
        output += QString::fromUtf8(process.readAllStandardOutput());
    process.kill();
    process.waitForFinished();
    return output;
}

// Processes given the same home can find each other, and those with different homes stay apart.
// Only the paths are copied, so the caller must keep the folder alive while its processes run.
QProcessEnvironment offscreenEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("XDG_RUNTIME_DIR", home.path());
    // A home and temporary folder of its own: the single-instance socket is named after both.
    env.insert("HOME", home.path());
    env.insert("TMPDIR", home.path());
    env.remove("APP_Name");
    return env;
}

// True once the process has a handler for the signal (its SigCgt mask in /proc).
bool catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // A process that has already gone has no status file and counts as not catching.
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // Signal n is bit n - 1 of the hexadecimal mask. For SIGTERM, 15, the mask is shifted right by
    // 14, so 4000 gives 1. mid(7) skips the label "SigCgt:".
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace

TEST(HostProgram, QtOptionsOnTheCommandLineChangeNothing)
{
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(offscreenEnvironment(home));
    process.setWorkingDirectory(QStringLiteral(QV_BUNDLE_DIR));
    // Taken by Qt, -platform would end the program and -style would be warned about.
    process.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"),
                  {"-platform", "no-such-platform", "-style", "no-such-style", "-reverse", "-title", "T", "-session", "s"});
    QString output;
    while (!output.contains("xxxxxtitle: Quorventa\n") && process.waitForReadyRead(10000))
        output += QString::fromUtf8(process.readAllStandardOutput());
    // Still running half a second on: Qt did not take the options.
    const bool running = !process.waitForFinished(500);
    process.kill();
    process.waitForFinished();
    // Read after the end, so that everything written to standard error is included.
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(running) << errors.toStdString();
    EXPECT_TRUE(output.contains("xxxxxtitle: Quorventa\n")) << output.toStdString();
    EXPECT_FALSE(errors.contains("no-such-platform")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("no-such-style")) << errors.toStdString();
}

// Two processes share one home here: the first keeps running, the second passes its arguments over
// and ends with code 0, and the first prints them as a bracketed list.
TEST(HostProgram, ALaterStartHandsOverEveryArgumentAsGiven)
{
    QTemporaryDir home;
    QProcess first;
    first.setProcessEnvironment(offscreenEnvironment(home));
    first.setWorkingDirectory(QStringLiteral(QV_BUNDLE_DIR));
    first.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), {});
    // The first start listens for later ones just before it reads its folders: a start before
    // that would find nobody and become a program of its own.
    QString output;
    while (!output.contains("DirectoryTool  configDirectory\n") && first.waitForReadyRead(10000))
        output += QString::fromUtf8(first.readAllStandardOutput());
    ASSERT_TRUE(output.contains("xxxxxtitle: Quorventa\n")) << output.toStdString();
    ASSERT_TRUE(output.contains("DirectoryTool  configDirectory\n")) << output.toStdString();

    const QStringList arguments{"-reverse", "-style", "fusion", "-title", "T", "-session", "s", "plain"};
    // The form in which the first program prints the list: "[-reverse, -style, fusion, ...,
    // plain]" and a line break.
    const QString expected = QLatin1Char('[') + arguments.join(QStringLiteral(", ")) + QStringLiteral("]\n");
    QProcess later;
    // The same home as the first start; with another one this process would not find it.
    later.setProcessEnvironment(offscreenEnvironment(home));
    later.setWorkingDirectory(QStringLiteral(QV_BUNDLE_DIR));
    later.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), arguments);
    const bool ended = later.waitForFinished(60000);
    // Stopped here so that no stray program outlives the failed assertion below.
    if (!ended) {
        later.kill();
        later.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the later start did not hand over and end";
    ASSERT_EQ(later.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(later.exitCode(), 0);
    // The later program may end before the line of the first has arrived, so reading goes on after
    // its exit.
    while (!output.contains(expected) && first.waitForReadyRead(5000))
        output += QString::fromUtf8(first.readAllStandardOutput());
    first.kill();
    first.waitForFinished();
    EXPECT_TRUE(output.contains(expected)) << output.toStdString();
}

// By default these signals kill a process at once, and QProcess reports that as a crash. A normal
// exit with code 0 therefore shows that the program caught the signal and left by itself.
TEST(HostProgram, EndingSignalsQuitThroughTheNormalPath)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir home;
        const QString out = home.filePath("out.txt");
        QProcess process;
        process.setProcessEnvironment(offscreenEnvironment(home));
        process.setWorkingDirectory(QStringLiteral(QV_BUNDLE_DIR));
        // Standard output a file, as when the session's log takes it: fully buffered by default.
        process.setStandardOutputFile(out);
        process.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), {});
        // The loop below uses waitForFinished(10) as its pause, 500 times at most, so about 5
        // seconds. Sending the signal before the handler is in place would simply kill the
        // program.
        ASSERT_TRUE(process.waitForStarted());
        // As early as the program can take it.
        for (int i = 0; i < 500 && !catches(process.processId(), signal); ++i)
            process.waitForFinished(10);
        EXPECT_TRUE(catches(process.processId(), signal));
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        // With a buffered file the title line gets here only if it was flushed, at the latest on
        // the way out.
        EXPECT_TRUE(readFile(out).startsWith("xxxxxtitle: Quorventa\n")) << readFile(out).toStdString();
    }
}

TEST(HostProgram, ConsoleLinesReachAFileWhileTheProgramRuns)
{
    QTemporaryDir home;
    const QString out = home.filePath("out.txt");
    QProcess process;
    process.setProcessEnvironment(offscreenEnvironment(home));
    process.setWorkingDirectory(home.path());  // no icon there: a second line
    process.setStandardOutputFile(out);
    process.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), {});
    ASSERT_TRUE(process.waitForStarted());
    // Looks at the file up to 1000 times with pauses of 10 ms, about 10 seconds, and goes on to
    // the check below even if the line never came.
    for (int i = 0; i < 1000 && !readFile(out).contains("Failed to load icon: 2\n"); ++i)
        process.waitForFinished(10);
    // Taken before the kill, so it holds only what was written while the program was running.
    const QByteArray written = readFile(out);
    process.kill();  // no chance to flush anything at the end
    process.waitForFinished();
    EXPECT_TRUE(written.startsWith("xxxxxtitle: Quorventa\nFailed to load icon: 2\n")) << written.toStdString();
}

TEST(HostProgram, PrintsTheBrandLine)
{
    // The null name leaves APP_Name unset, which gives the default brand; the second start names
    // the other one.
    EXPECT_TRUE(runUntil(QStringLiteral(QV_BUNDLE_DIR), QString(), "xxxxxtitle: Quorventa\n").contains("xxxxxtitle: Quorventa\n"));
    EXPECT_TRUE(runUntil(QStringLiteral(QV_BUNDLE_DIR), "Druma", "xxxxxtitle: Druma\n").contains("xxxxxtitle: Druma\n"));
}

TEST(HostProgram, IconMissingFromAnotherWorkingDirectory)
{
    // The icon is looked up relative to the working directory, so starting in an empty folder is
    // enough to make it fail.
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
    // An inherited platform choice such as offscreen would let the program start without a
    // display.
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QV_BUNDLE_DIR "/Quorventa_desktop"), {});
    ASSERT_TRUE(process.waitForFinished(10000));
    // The program has to end by itself with code 1; a crash or a hang would fail here or at the
    // wait above.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("needs a graphical display"));
}

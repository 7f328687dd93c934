#include "box_test_support.h"

#include <QFile>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace hive;

namespace {

struct Written {
    QByteArray bytes;
    qsizetype lastFrameStart = 0;
    std::vector<HiveKey> keysBeforeLast;
};

Written threeFramesAndALastOne()
{
    const HiveValue v1(1), v2(QStringLiteral("zwei")), v3(QStringList{QStringLiteral("x")}), last(2.5);
    Written w;
    w.bytes = BoxFixture::frame("a", &v1) + BoxFixture::frame("b", &v2) + BoxFixture::frame("c", &v3);
    w.lastFrameStart = w.bytes.size();
    w.bytes += BoxFixture::frame("d", &last);
    w.keysBeforeLast = {"a", "b", "c"};
    return w;
}

} // namespace

using BoxCrashTest = BoxFixture;

TEST_F(BoxCrashTest, LastFrameCutAtEveryOffset)
{
    const Written w = threeFramesAndALastOne();
    for (qsizetype cut = w.lastFrameStart; cut < w.bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        writeFile("test.hive", w.bytes.left(cut));
        auto box = open();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->keys(), w.keysBeforeLast);
        EXPECT_EQ(readFile("test.hive").size(), w.lastFrameStart);
    }
}

TEST_F(BoxCrashTest, LastFrameWithOneFlippedByte)
{
    const Written w = threeFramesAndALastOne();
    for (qsizetype at = w.lastFrameStart; at < w.bytes.size(); ++at) {
        SCOPED_TRACE(at);
        QByteArray bytes = w.bytes;
        bytes[at] = char(bytes[at] ^ 0x5a);
        writeFile("test.hive", bytes);
        auto box = open();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->keys(), w.keysBeforeLast);
        EXPECT_EQ(readFile("test.hive").size(), w.lastFrameStart);
    }
}

TEST_F(BoxCrashTest, KilledWriterLeavesAPrefixOfItsWrites)
{
    quint32 acknowledged = 0;
    {
        WriterProcess writer(dir.path(), QStringLiteral("stream"), "stream");
        for (int i = 0; i < 300; ++i) {
            const QByteArray line = writer.readLine();
            ASSERT_FALSE(line.isEmpty());
            acknowledged = line.toUInt();
        }
        writer.kill();
        const int status = writer.finish();
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    auto box = open(QStringLiteral("stream"));
    ASSERT_TRUE(box);
    // Every put the writer reported is there; after them only a prefix of the frames that
    // followed, in order: keys 0..n-1 with their padding, perhaps key n without it.
    const int entries = box->count();
    ASSERT_GE(entries, int(2 * (acknowledged + 1)));
    const int whole = entries / 2;
    for (int i = 0; i < whole; ++i) {
        ASSERT_EQ(box->get(QString::number(i)), HiveValue(qint64(i))) << i;
        ASSERT_TRUE(box->contains(QStringLiteral("%1-pad").arg(i))) << i;
    }
    if (entries % 2)
        EXPECT_EQ(box->get(QString::number(whole)), HiveValue(qint64(whole)));
    EXPECT_EQ(box->writePosition(), readFile("stream.hive").size());
}

TEST_F(BoxCrashTest, SecondProcessCannotOpenAnOpenBox)
{
    WriterProcess holder(dir.path(), QStringLiteral("held"), "hold");
    ASSERT_EQ(holder.readLine(), QByteArray("open"));
    {
        WriterProcess second(dir.path(), QStringLiteral("held"), "hold");
        EXPECT_TRUE(second.readLine().startsWith("error"));
        const int status = second.finish();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    auto inProcess = Box::open(dir.path(), QStringLiteral("HELD"), registry);
    ASSERT_FALSE(inProcess.ok());
    EXPECT_EQ(inProcess.error().kind, HiveError::Kind::Locked);
    // The failed openings left the holder's lock in place.
    EXPECT_EQ(readFile("held.lock"), QByteArray(R"({"isolated":false})"));
    EXPECT_EQ(holder.finish(), 0);
    EXPECT_TRUE(Box::open(dir.path(), QStringLiteral("held"), registry).ok());
}

TEST_F(BoxCrashTest, FailedWriteKeepsTheOldValueAndTheFileWhole)
{
    // The write fails for real: the child may not grow a file past a limit.
    const pid_t child = ::fork();
    if (child == 0) {
        auto box = Box::open(dir.path(), QStringLiteral("limited"), registry);
        if (!box || !box.value()->put("a", HiveValue(1)))
            ::_exit(10);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(box.value()->writePosition() + 100), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (box.value()->put("a", HiveValue(QString(1000, QLatin1Char('x')))).ok())
            ::_exit(11);
        if (box.value()->get("a") != HiveValue(qint64(1)))
            ::_exit(12);
        if (!box.value()->put("b", HiveValue(2)).ok())
            ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    auto box = open(QStringLiteral("limited"));
    EXPECT_EQ(box->get("a"), HiveValue(qint64(1)));
    EXPECT_EQ(box->get("b"), HiveValue(qint64(2)));
    EXPECT_EQ(box->writePosition(), readFile("limited.hive").size());
}

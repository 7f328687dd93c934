/*
 * Checks that a box survives torn files, flipped bytes, a killed writer, a second opener and a
 * failed write. Most tests build the bytes of a data file frame by frame, damage them at a known
 * place, open the box and compare keys, counters and file with what should be left. Others use
 * real processes: WriterProcess streams puts or holds a box open, and a forked child meets a file
 * size limit. A box must be closed before it is opened again, since its lock shuts out a second
 * opener even in the same process.
 */
#include "box_test_support.h"

#include "manager/database/box/crc32.h"

#include <QFile>
#include <QtEndian>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace hive;

namespace {

// The bytes of four frames, the offset where the fourth begins, and the keys expected once that
// fourth frame is lost.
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
    // Starts with a file that ends cleanly after three frames and goes on to one that lacks a
    // single byte. Whatever is left of the fourth frame must be cut off, down to the same length
    // each time.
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
        // The mask is not zero, so the byte really changes. Moving through the frame this way
        // damages the length, key, value and checksum in turn.
        bytes[at] = char(bytes[at] ^ 0x5a);
        writeFile("test.hive", bytes);
        auto box = open();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->keys(), w.keysBeforeLast);
        EXPECT_EQ(readFile("test.hive").size(), w.lastFrameStart);
    }
}

// Kills a process in the middle of its puts and checks that nothing it had reported is lost and
// that nothing appears out of order.
TEST_F(BoxCrashTest, KilledWriterLeavesAPrefixOfItsWrites)
{
    quint32 acknowledged = 0;
    {
        WriterProcess writer(dir.path(), QStringLiteral("stream"), "stream");
        for (int i = 0; i < 300; ++i) {
            const QByteArray line = writer.readLine();
            ASSERT_FALSE(line.isEmpty());
            // Keeps the last number reported. Reading 300 lines first makes sure that the kill
            // lands on a writer with real work behind it.
            acknowledged = line.toUInt();
        }
        writer.kill();
        const int status = writer.finish();
        // The writer must have died from the signal; a normal exit would mean that no write was
        // interrupted.
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    auto box = open(QStringLiteral("stream"));
    ASSERT_TRUE(box);
    // Every put the writer reported is there; after them only a prefix of the frames that
    // followed, in order: keys 0..n-1 with their padding, perhaps key n without it.
    const int entries = box->count();
    // Numbers count from 0 and each brings two entries, the key and its padding. If the last line
    // read was 299, at least 600 entries must be there.
    ASSERT_GE(entries, int(2 * (acknowledged + 1)));
    const int whole = entries / 2;
    for (int i = 0; i < whole; ++i) {
        ASSERT_EQ(box->get(QString::number(i)), HiveValue(qint64(i))) << i;
        ASSERT_TRUE(box->contains(QStringLiteral("%1-pad").arg(i))) << i;
    }
    // With 601 entries, for example, whole is 300: keys 0 to 299 have their padding, and key 300
    // was written just before the kill without it.
    if (entries % 2)
        EXPECT_EQ(box->get(QString::number(whole)), HiveValue(qint64(whole)));
    EXPECT_EQ(box->writePosition(), readFile("stream.hive").size());
}

TEST_F(BoxCrashTest, SecondProcessCannotOpenAnOpenBox)
{
    WriterProcess holder(dir.path(), QStringLiteral("held"), "hold");
    // Waiting for this line makes sure that the holder has the lock before the second process
    // tries; without it either could win.
    ASSERT_EQ(holder.readLine(), QByteArray("open"));
    {
        WriterProcess second(dir.path(), QStringLiteral("held"), "hold");
        EXPECT_TRUE(second.readLine().startsWith("error"));
        const int status = second.finish();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
    }
    // Box names are lower-cased, so "HELD" means the same files and meets the same lock.
    auto inProcess = Box::open(dir.path(), QStringLiteral("HELD"), registry);
    ASSERT_FALSE(inProcess.ok());
    EXPECT_EQ(inProcess.error().kind, HiveError::Kind::Locked);
    // The failed openings left the holder's lock in place.
    EXPECT_EQ(readFile("held.lock"), QByteArray(R"({"isolated":false})"));
    EXPECT_EQ(holder.finish(), 0);
    // Once the holder has ended, the lock is free and the box opens normally.
    EXPECT_TRUE(Box::open(dir.path(), QStringLiteral("held"), registry).ok());
}

TEST_F(BoxCrashTest, FailedWriteKeepsTheOldValueAndTheFileWhole)
{
    // The write fails for real: the child may not grow a file past a limit.
    const pid_t child = ::fork();
    // The child leaves through _exit in all cases, so it does not run the test framework's or the
    // fixture's cleanup, which would remove the folder the parent still needs. The codes 10 to 13
    // tell which step failed.
    if (child == 0) {
        auto box = Box::open(dir.path(), QStringLiteral("limited"), registry);
        if (!box || !box.value()->put("a", HiveValue(1)))
            ::_exit(10);
        // By default, exceeding the size limit kills the process with this signal. Ignored, the
        // write returns an error instead, which is the path under test.
        std::signal(SIGXFSZ, SIG_IGN);
        // The room of 100 bytes is too small for the text of 1,000 characters but enough for the
        // small frame of "b".
        const rlimit limit{rlim_t(box.value()->writePosition() + 100), RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (box.value()->put("a", HiveValue(QString(1000, QLatin1Char('x')))).ok())
            ::_exit(11);
        if (box.value()->get("a") != HiveValue(qint64(1)))
            ::_exit(12);
        // A failed write may have filled the file up to the limit. "b" fits only if the box has
        // cut that remainder off again.
        if (!box.value()->put("b", HiveValue(2)).ok())
            ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The limit applied to the child alone, so the parent opens the file under normal conditions.
    auto box = open(QStringLiteral("limited"));
    EXPECT_EQ(box->get("a"), HiveValue(qint64(1)));
    EXPECT_EQ(box->get("b"), HiveValue(qint64(2)));
    EXPECT_EQ(box->writePosition(), readFile("limited.hive").size());
}

namespace {

// A data file large enough to be decoded on several threads: `count` frames of about 1 KiB,
// frame i putting key (i % distinctKeys) to value i.
struct LargeFile {
    QByteArray bytes;
    // Offset of each frame in bytes. A test uses them to damage a chosen frame and to work out the
    // expected file.
    std::vector<qsizetype> starts;
};

// The text of i at the front of each value tells which of the frames sharing a key was read last.
LargeFile largeFile(int count, int distinctKeys)
{
    LargeFile f;
    const QString filler(1000, QLatin1Char('x'));
    for (int i = 0; i < count; ++i) {
        const HiveValue value(QStringList{QString::number(i), filler});
        f.starts.push_back(f.bytes.size());
        f.bytes += BoxFixture::frame(QStringLiteral("k%1").arg(i % distinctKeys), &value);
    }
    return f;
}

// A frame with a correct checksum whose value names no registered record kind.
QByteArray undecodableFrame(qsizetype length)
{
    // The key is the one-letter text "u"; the byte 40 after it is the value's type, for which no
    // adapter is registered.
    QByteArray body = QByteArray::fromHex("0101") + "u" + QByteArray(1, char(40));
    // The frame length includes its own 4 bytes and the 4 of the checksum, which leaves length - 8
    // for the body. Zeros fill it up so that the frame can replace another of the same length.
    body += QByteArray(length - 8 - body.size(), '\0');
    QByteArray frame(4, '\0');
    qToLittleEndian<quint32>(quint32(length), frame.data());
    frame += body;
    // The checksum covers the length field as well as the body.
    const quint32 crc = crc32(frame.constData(), frame.size());
    frame.append(reinterpret_cast<const char*>(&crc), 4);
    return frame;
}

} // namespace

// Separates two kinds of damage in a large file. A frame with a wrong checksum is dropped under
// either policy; one with a correct checksum that cannot be decoded fails the open under Fail and
// is left out under SetAside. Whenever something is dropped, the file as it was is kept as a copy.
TEST_F(BoxCrashTest, LargeFileLosesOnlyItsDamagedFramesAndKeepsACopy)
{
    constexpr int kFrames = 3000;
    constexpr int kKeys = 500;
    struct Case {
        const char* name;
        int flippedFrame;     // a byte of this frame's body is changed (-1: none)
        int undecodableFrame; // replaced by a checksum-correct frame that cannot be read (-1: none)
        DamagePolicy policy;
        bool fails;           // the open fails as corrupt and the file stays as it was
    };
    const Case cases[] = {
        {"whole", -1, -1, DamagePolicy::Fail, false},
        {"flipped late", 2500, -1, DamagePolicy::Fail, false},
        {"flipped early", 300, -1, DamagePolicy::Fail, false},
        {"flipped first", 0, -1, DamagePolicy::Fail, false},
        {"undecodable", -1, 2000, DamagePolicy::Fail, true},
        {"undecodable after a flipped frame", 700, 2000, DamagePolicy::Fail, true},
        {"undecodable in the first frame", -1, 0, DamagePolicy::Fail, true},
        {"undecodable, set aside", -1, 2000, DamagePolicy::SetAside, false},
        {"undecodable after a flipped frame, set aside", 700, 2000, DamagePolicy::SetAside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's position in the array numbers the box, so the cases do not share files.
        const QString name = QStringLiteral("large%1").arg(&c - cases);
        LargeFile f = largeFile(kFrames, kKeys);
        // Three thousand frames of about 1 KiB must exceed 2 MiB; a smaller file might not be
        // decoded on several threads.
        ASSERT_GT(f.bytes.size(), 2 << 20);
        const auto lengthOf = [&](int i) { return (i + 1 < kFrames ? f.starts[i + 1] : f.bytes.size()) - f.starts[i]; };
        // The replacement has the same length, so the offsets in starts stay valid.
        if (c.undecodableFrame >= 0)
            f.bytes.replace(f.starts[c.undecodableFrame], lengthOf(c.undecodableFrame), undecodableFrame(lengthOf(c.undecodableFrame)));
        // Byte 20 lies in the body, behind the length and the key, so the frame keeps its length
        // and only its checksum no longer fits.
        if (c.flippedFrame >= 0)
            f.bytes[f.starts[c.flippedFrame] + 20] = char(f.bytes[f.starts[c.flippedFrame] + 20] ^ 0x40);
        writeFile(name + QStringLiteral(".hive"), f.bytes);

        auto opened = Box::open(dir.path(), name, registry, c.policy);
        if (c.fails) {
            ASSERT_FALSE(opened.ok());
            EXPECT_EQ(opened.error().kind, HiveError::Kind::Corrupt);
            // Holds for the case with a flipped frame 700 too: no repair may reach the file before
            // the open is known to succeed.
            EXPECT_EQ(readFile(name + QStringLiteral(".hive")), f.bytes);
            continue;
        }
        ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
        Box& box = *opened.value();
        QByteArray kept;
        int keptFrames = 0;
        for (int i = 0; i < kFrames; ++i) {
            if (i == c.flippedFrame || i == c.undecodableFrame)
                continue;
            kept += f.bytes.mid(f.starts[i], lengthOf(i));
            ++keptFrames;
        }
        EXPECT_EQ(box.count(), kKeys);
        // All but the last frame of each key are obsolete. The whole file gives 3000 - 500 = 2500;
        // with frames 700 and 2000 lost it is 2498.
        EXPECT_EQ(box.obsoleteFrames(), keptFrames - kKeys);
        EXPECT_EQ(box.writePosition(), kept.size());
        EXPECT_EQ(readFile(name + QStringLiteral(".hive")), kept);
        if (keptFrames < kFrames) {
            ASSERT_FALSE(box.damagedFileKeptAs().isEmpty());
            QFile copy(box.damagedFileKeptAs());
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), f.bytes);
        } else {
            EXPECT_TRUE(box.damagedFileKeptAs().isEmpty());
        }
        // The last frame of each key in file order that was kept holds its value.
        for (int k = 0; k < kKeys; ++k) {
            // Finds the last frame of key k and steps back one round while that frame is a lost
            // one. For k = 0 it is 2500; in the case "flipped late" that frame is gone, so the
            // value must come from frame 2000.
            int last = k + ((kFrames - 1 - k) / kKeys) * kKeys;
            while (last == c.flippedFrame || last == c.undecodableFrame)
                last -= kKeys;
            const HiveValue* value = box.find(QStringLiteral("k%1").arg(k));
            ASSERT_NE(value, nullptr);
            ASSERT_NE(value->get<QStringList>(), nullptr);
            EXPECT_EQ(value->get<QStringList>()->front(), QString::number(last)) << "key k" << k;
        }
        // Reopened, the repaired file is whole: nothing more is cut and no second copy is made.
        opened.value().reset();
        // The first box has been closed, which frees the lock for this second opening.
        auto again = Box::open(dir.path(), name, registry, c.policy);
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.value()->count(), kKeys);
        EXPECT_TRUE(again.value()->damagedFileKeptAs().isEmpty());
    }
}

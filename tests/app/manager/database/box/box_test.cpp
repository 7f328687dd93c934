/*
 * Checks the everyday behaviour of a box and the exact bytes it leaves on disk. Puts, batches and
 * removes go through the open box, and the tests then read the data file or reopen the box to
 * confirm that memory and disk agree. Other tests write a data file from hand-made frames first
 * and check how opening scans, cuts or repairs it. The order of keys, the refusal of bad batches
 * and the settling of a leftover compaction file are covered as well.
 */
#include "box_test_support.h"

#include "manager/database/box/crc32.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace hive;

using BoxTest = BoxFixture;

TEST_F(BoxTest, EmptyBoxCreatesItsFilesLowerCased)
{
    auto box = open(QStringLiteral("keyValueBox"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name(), QStringLiteral("keyvaluebox"));
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(QFile::exists(path("keyvaluebox.hive")));
    // A new data file has no header; frames begin at offset 0.
    EXPECT_EQ(readFile("keyvaluebox.hive").size(), 0);
    EXPECT_EQ(readFile("keyvaluebox.lock"), QByteArray(R"({"isolated":false})"));
    // Closing first is necessary. In "box = open()" the new box opens before the old one is
    // released, and the lock would refuse it.
    box.reset();
    box = open(QStringLiteral("KEYVALUEBOX"));
    EXPECT_EQ(readFile("keyvaluebox.hive").size(), 0);
}

TEST_F(BoxTest, PutsAreVisibleAtOnceAndSurviveReopening)
{
    auto box = open();
    ASSERT_TRUE(box->put("a", HiveValue(1)).ok());
    EXPECT_EQ(box->get("a"), HiveValue(qint64(1)));
    // Text and number keys may stand in the same box and the same batch.
    ASSERT_TRUE(box->putAll({{"b", HiveValue("x")}, {HiveKey(3u), HiveValue(2.5)}}).ok());
    EXPECT_EQ(box->count(), 3);
    box.reset();
    box = open();
    EXPECT_EQ(box->get("b"), HiveValue("x"));
    EXPECT_EQ(box->get(HiveKey(3u)), HiveValue(2.5));
    EXPECT_EQ(box->writePosition(), readFile("test.hive").size());
}

TEST_F(BoxTest, NullIsAValueAndDeletingTwiceWritesOnce)
{
    auto box = open();
    ASSERT_TRUE(box->put("a", HiveValue()).ok());
    EXPECT_TRUE(box->contains("a"));
    // A stored null gives an optional that holds a null value, while a missing key gives an empty
    // optional, as the last line of this test shows.
    EXPECT_EQ(box->get("a"), HiveValue());
    const qint64 afterPut = readFile("test.hive").size();
    ASSERT_TRUE(box->remove("a").ok());
    const qint64 afterDelete = readFile("test.hive").size();
    // A delete frame has no value: 4 bytes of length, 1 for the key's type, 1 for its length, 1
    // for "a" and 4 of checksum make 11.
    EXPECT_EQ(afterDelete - afterPut, 11);
    // The key is no longer there, so nothing is appended and the file keeps its size.
    ASSERT_TRUE(box->remove("a").ok());
    EXPECT_EQ(readFile("test.hive").size(), afterDelete);
    EXPECT_FALSE(box->contains("a"));
    EXPECT_EQ(box->get("a"), std::nullopt);
}

TEST_F(BoxTest, KeysComeInUtf16CodeUnitOrder)
{
    auto box = open();
    // In UTF-16 this character is the pair D83D DE00. Its first unit is below FF21, so it sorts
    // before the fullwidth A although its code point is higher.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    const QString fullwidthA = QString(QChar(0xFF21));
    ASSERT_TRUE(box->putAll({{"a", HiveValue(1)}, {"B", HiveValue(2)}, {"9", HiveValue(3)}, {"10", HiveValue(4)},
                             {fullwidthA, HiveValue(5)}, {emoji, HiveValue(6)}, {HiveKey(7u), HiveValue(7)},
                             {"", HiveValue(8)}, {"ab", HiveValue(9)}})
                    .ok());
    // Number keys come before texts and the empty text is the first of these. "10" precedes "9"
    // because units are compared, not numbers.
    const std::vector<HiveKey> expected{HiveKey(7u), "", "10", "9", "B", "a", "ab", emoji, fullwidthA};
    EXPECT_EQ(box->keys(), expected);
    box.reset();
    box = open();
    EXPECT_EQ(box->keys(), expected);
    const std::vector<HiveValue> values = box->values();
    EXPECT_EQ(values.front(), HiveValue(qint64(7)));
    EXPECT_EQ(values.back(), HiveValue(qint64(5)));
}

// A UTF-8 decoder that drops a leading mark would turn the first key into "k" on reopening, where
// it would collide with the real "k".
TEST_F(BoxTest, KeysAndTextsStartingWithAByteOrderMarkSurviveReopening)
{
    const QString bom(QChar(0xFEFF));
    auto box = open();
    ASSERT_TRUE(box->putAll({{bom + "k", HiveValue(bom + "v")}, {"k", HiveValue("plain")}, {bom, HiveValue(QStringList{bom})}})
                    .ok());
    box.reset();
    box = open();
    const std::vector<HiveKey> expected{"k", bom, bom + "k"};
    EXPECT_EQ(box->keys(), expected);
    EXPECT_EQ(box->get(bom + "k"), HiveValue(bom + "v"));
    EXPECT_EQ(box->get("k"), HiveValue("plain"));
    EXPECT_EQ(box->get(bom), HiveValue(QStringList{bom}));
}

TEST_F(BoxTest, KeysSharingTheirFirstCodeUnitsKeepTheirOrder)
{
    auto box = open();
    // Differs from "ab" only by a trailing zero unit. A comparison that pads short keys with zeros
    // would take the two for equal.
    const QString withZero = QStringLiteral("ab") + QChar(0);
    const QString withHighUnit = QStringLiteral("abc") + QChar(0xFFFF);
    ASSERT_TRUE(box->putAll({{"abcdX", HiveValue(1)}, {"abcdA", HiveValue(2)}, {"abcd", HiveValue(3)},
                             {withHighUnit, HiveValue(4)}, {"abc", HiveValue(5)}, {withZero, HiveValue(6)},
                             {"ab", HiveValue(7)}, {"abce", HiveValue(8)}})
                    .ok());
    const std::vector<HiveKey> expected{"ab", withZero, "abc", "abcd", "abcdA", "abcdX", "abce", withHighUnit};
    EXPECT_EQ(box->keys(), expected);
    EXPECT_EQ(*box->get(withZero), HiveValue(6));
    // Would sort between "abcdA" and "abcdX", so a search that compares only the first four units
    // could report it as present.
    EXPECT_FALSE(box->contains("abcdB"));
}

TEST_F(BoxTest, FailedBatchChangesNothing)
{
    // A record type for which no adapter is registered, so that encoding it fails.
    struct Unregistered {
        bool operator==(const Unregistered&) const = default;
    };
    auto box = open();
    ASSERT_TRUE(box->put("a", HiveValue(1)).ok());
    const QByteArray before = readFile("test.hive");
    // The first pair could be encoded, the second cannot. The whole batch is encoded before
    // anything is written or changed in memory, so "a" keeps its old value.
    const Status failed = box->putAll({{"a", HiveValue(2)}, {"b", HiveValue::record(Unregistered{})}});
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, HiveError::Kind::Encode);
    EXPECT_EQ(box->get("a"), HiveValue(qint64(1)));
    EXPECT_FALSE(box->contains("b"));
    EXPECT_EQ(readFile("test.hive"), before);
}

TEST_F(BoxTest, TooLongTextKeyIsRefusedBeforeAnythingIsWritten)
{
    auto box = open();
    // A key's length is stored in one byte, so 255 is the most it can state. The key one letter
    // longer is refused, and "ok", which comes before it in the batch, is not written either.
    const QString longest(255, QLatin1Char('k'));
    ASSERT_TRUE(box->put(longest, HiveValue(1)).ok());
    const QByteArray before = readFile("test.hive");
    const Status refused = box->putAll({{"ok", HiveValue(1)}, {longest + QLatin1Char('k'), HiveValue(2)}});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, HiveError::Kind::InvalidKey);
    EXPECT_EQ(readFile("test.hive"), before);
    EXPECT_FALSE(box->contains("ok"));
    box.reset();
    box = open();
    EXPECT_EQ(box->get(longest), HiveValue(qint64(1)));
}

TEST_F(BoxTest, ScanCountsObsoleteFrames)
{
    const HiveValue one(1), two(2);
    // A frame built with a null pointer is a delete. The first "a" is obsolete through the second,
    // but the delete of a key that never existed does not count.
    writeFile("test.hive", frame("a", &one) + frame("a", &two) + frame("never", nullptr));
    auto box = open();
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->get("a"), HiveValue(qint64(2)));
    EXPECT_EQ(box->obsoleteFrames(), 1);
}

TEST_F(BoxTest, StrayBytesAtTheEndAreCutAndTheNextAppendFollows)
{
    const HiveValue one(1);
    const QByteArray good = frame("a", &one);
    // One to three bytes are fewer than the length field of a frame needs, so the scan cannot even
    // read a length there.
    for (int stray = 1; stray <= 3; ++stray) {
        SCOPED_TRACE(stray);
        writeFile("test.hive", good + QByteArray(stray, '\x7f'));
        auto box = open();
        EXPECT_EQ(readFile("test.hive"), good);
        ASSERT_TRUE(box->put("b", HiveValue(2)).ok());
        const HiveValue two(2);
        // "b" follows the good frame directly, which shows that the write position was moved back
        // along with the cut.
        EXPECT_EQ(readFile("test.hive"), good + frame("b", &two));
    }
}

TEST_F(BoxTest, CompactionFileIsSettledOnOpening)
{
    const HiveValue one(1), two(2);
    // With both files present the data file counts and the compaction file is thrown away, even
    // though it could be read.
    writeFile("test.hive", frame("a", &one));
    writeFile("test.hivec", frame("b", &two));
    auto box = open();
    EXPECT_FALSE(QFile::exists(path("test.hivec")));
    EXPECT_TRUE(box->contains("a"));
    EXPECT_FALSE(box->contains("b"));
    box.reset();

    // With the data file gone, the compaction file holds the only copy of the entries, so it takes
    // the data file's place.
    QFile::remove(path("test.hive"));
    writeFile("test.hivec", frame("b", &two));
    box = open();
    EXPECT_FALSE(QFile::exists(path("test.hivec")));
    EXPECT_EQ(box->keys(), std::vector<HiveKey>{"b"});
    EXPECT_EQ(readFile("test.hive"), frame("b", &two));
}

TEST_F(BoxTest, UndecodableFrameFailsOrIsSetAside)
{
    const HiveValue one(1);
    QByteArray bytes = frame("a", &one);
    // A frame with a correct checksum whose value has no registered record kind.
    QByteArray bad = QByteArray::fromHex("0c000000010162") + QByteArray(1, char(40));
    // The stated length 0c is 12: eight bytes up to here and the four of the checksum. As the
    // checksum is right, the frame counts as written this way and not as torn.
    const quint32 crc = crc32(bad.constData(), bad.size());
    bad.append(reinterpret_cast<const char*>(&crc), 4);
    writeFile("test.hive", bytes + bad);

    // Without a policy the open fails, and the file must stay byte for byte as it was.
    auto failed = Box::open(dir.path(), QStringLiteral("test"), registry);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, HiveError::Kind::Corrupt);
    EXPECT_EQ(readFile("test.hive"), bytes + bad);

    // Set aside, the record is left out, the others stay, and the whole file is kept first.
    auto box = open(QStringLiteral("test"), DamagePolicy::SetAside);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->keys(), std::vector<HiveKey>{"a"});
    EXPECT_EQ(readFile("test.hive"), bytes);
    ASSERT_FALSE(box->damagedFileKeptAs().isEmpty());
    QFile kept(box->damagedFileKeptAs());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes + bad);
    // The append must follow the last frame kept, where the one set aside used to begin.
    ASSERT_TRUE(box->put("b", HiveValue(2)).ok());
    const HiveValue two(2);
    EXPECT_EQ(readFile("test.hive"), bytes + frame("b", &two));
}

// Damages one of twenty frames in a different place for each case. The other nineteen must
// survive, including those behind a broken length, which no longer says where the next frame
// begins.
TEST_F(BoxTest, ADamagedFrameCostsOnlyItselfAndTheWholeFileIsKeptFirst)
{
    constexpr int kFrames = 20;
    std::vector<QByteArray> frames;
    QByteArray whole;
    for (int i = 0; i < kFrames; ++i) {
        const HiveValue value(QStringLiteral("value %1").arg(i));
        // Two digits with a leading zero make the order of the keys match the order of the frames,
        // so the expected keys can be collected in file order.
        frames.push_back(frame(QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')), &value));
        whole += frames.back();
    }
    struct Case {
        const char* name;
        int frame;
        int at;   // the byte of that frame changed; -1: its last byte
        bool cut; // the file ends half-way through that frame instead
    };
    // In the frames of these three-character keys, bytes 0 to 3 are the length, the key's type is
    // at 4 and the value's content starts at 10. Changing byte 1 adds 16,384 to the length, far
    // past the end of this small file.
    const Case cases[] = {
        {"value of the first frame", 0, 10, false},
        {"length of the first frame", 0, 0, false},
        {"value of a middle frame", 10, 10, false},
        {"length of a middle frame, too long", 10, 1, false},
        {"length of a middle frame, too short", 10, 0, false},
        {"key of a middle frame", 10, 4, false},
        {"checksum of a middle frame", 10, -1, false},
        {"value of the last frame", kFrames - 1, 10, false},
        {"last frame torn", kFrames - 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the folder, so copies kept by an earlier case cannot be taken for this one's.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        QByteArray damaged;
        QByteArray readable;
        std::vector<HiveKey> keys;
        for (int i = 0; i < kFrames; ++i) {
            if (i != c.frame) {
                damaged += frames[i];
                readable += frames[i];
                keys.push_back(QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')));
                continue;
            }
            QByteArray bad = frames[i];
            if (c.cut) {
                bad.truncate(bad.size() / 2);
            } else {
                const int at = c.at < 0 ? int(bad.size()) - 1 : c.at;
                bad[at] = char(bad[at] ^ 0x40);
            }
            damaged += bad;
        }
        writeFile("test.hive", damaged);
        auto box = open();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->keys(), keys);
        // If the last frame is the damaged one, the last key left is k18 with "value 18"; in the
        // other cases it is k19.
        EXPECT_EQ(box->get(keys.back()), HiveValue(QStringLiteral("value %1").arg(c.frame == kFrames - 1 ? kFrames - 2 : kFrames - 1)));
        EXPECT_EQ(readFile("test.hive"), readable);
        ASSERT_FALSE(box->damagedFileKeptAs().isEmpty());
        EXPECT_TRUE(QFileInfo(box->damagedFileKeptAs()).fileName().startsWith(QStringLiteral("test.hive.damaged-")));
        QFile kept(box->damagedFileKeptAs());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy holds the file as it was before the repair, with the damaged frame still in it.
        EXPECT_EQ(kept.readAll(), damaged);
        // The next append follows the frames kept.
        const HiveValue next(QStringLiteral("next"));
        ASSERT_TRUE(box->put("z", next).ok());
        EXPECT_EQ(readFile("test.hive"), readable + frame("z", &next));
        box.reset();
        box = open();
        // Nineteen surviving frames and the new "z" make twenty again. The repaired file has no
        // damage left, so this opening keeps no copy.
        EXPECT_EQ(box->count(), kFrames);
        EXPECT_TRUE(box->damagedFileKeptAs().isEmpty());
    }
}

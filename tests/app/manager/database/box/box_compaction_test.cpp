/*
 * Checks when a box rewrites its file without obsolete frames and what that file then holds. The
 * rule is tested alone through Box::compactionDue, then through puts and removes that cross its
 * limit by one frame. Each check looks at both the counters in memory and the bytes on disk, and
 * some reopen the box to show that the two agree.
 */
#include "box_test_support.h"

#include <QFile>

using namespace hive;

namespace {

// Fills a box with `entries` keys, then makes `obsolete` of them obsolete by rewriting key 0
// one frame short of the threshold test.
void fill(Box& box, int entries)
{
    std::vector<Box::KeyValue> batch;
    for (int i = 0; i < entries; ++i)
        batch.emplace_back(QStringLiteral("k%1").arg(i), HiveValue(i));
    // A fatal assertion leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(box.putAll(batch).ok());
}

} // namespace

using BoxCompactionTest = BoxFixture;

TEST_F(BoxCompactionTest, Rule)
{
    // Compaction needs more than 60 obsolete frames and also a share above 0.15 of the live
    // entries. 61/406 is 0.1502 and due, 61/407 is 0.1499 and not; 60 is too few even with no
    // entries at all.
    const struct {
        int obsolete;
        int entries;
        bool due;
    } cases[] = {{60, 0, false}, {61, 0, true}, {61, 406, true}, {61, 407, false}, {100, 600, true}, {100, 667, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.obsolete << "/" << c.entries);
        EXPECT_EQ(Box::compactionDue(c.obsolete, c.entries), c.due);
    }
}

TEST_F(BoxCompactionTest, RunsAtTheThresholdAndKeepsEveryLiveEntry)
{
    // The two sizes lie on either side of the share limit for 61 obsolete frames, so the same puts
    // compact one box and leave the other alone.
    for (int entries : {406, 407}) {
        SCOPED_TRACE(entries);
        QFile::remove(path("test.hive"));
        auto box = open();
        fill(*box, entries);
        // The batch wrote each key once, so each rewrite of k0 adds exactly one obsolete frame. 60
        // is still below the limit for both sizes.
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(box->put("k0", HiveValue(i)).ok());
        EXPECT_EQ(box->obsoleteFrames(), 60);
        const qint64 before = readFile("test.hive").size();
        ASSERT_TRUE(box->put("k1", HiveValue(-1)).ok()); // the 61st obsolete frame
        if (entries == 406) {
            EXPECT_EQ(box->obsoleteFrames(), 0);
            EXPECT_LT(readFile("test.hive").size(), before);
        } else {
            EXPECT_EQ(box->obsoleteFrames(), 61);
        }
        EXPECT_FALSE(QFile::exists(path("test.hivec")));
        EXPECT_EQ(box->get("k0"), HiveValue(qint64(59)));
        EXPECT_EQ(box->get("k1"), HiveValue(qint64(-1)));
        // Appends after the compaction follow the compacted frames.
        ASSERT_TRUE(box->put("new", HiveValue(1)).ok());
        const std::vector<HiveKey> keys = box->keys();
        const std::vector<HiveValue> values = box->values();
        box.reset();
        box = open();
        EXPECT_EQ(box->keys(), keys);
        EXPECT_EQ(box->values(), values);
        // The count is rebuilt from the file on opening. Adding "new" made nothing obsolete, so it
        // is still 0 or 61.
        EXPECT_EQ(box->obsoleteFrames(), entries == 406 ? 0 : 61);
    }
}

TEST_F(BoxCompactionTest, CompactedFileHoldsTheLiveFramesInWriteOrder)
{
    auto box = open();
    const HiveValue a2(2), b(QStringLiteral("b")), c(3.5);
    ASSERT_TRUE(box->put("a", HiveValue(1)).ok());
    ASSERT_TRUE(box->put("b", b).ok());
    ASSERT_TRUE(box->put("gone", HiveValue(0)).ok());
    ASSERT_TRUE(box->put("a", a2).ok());
    ASSERT_TRUE(box->remove("gone").ok());
    ASSERT_TRUE(box->put("c", c).ok());
    ASSERT_TRUE(box->compact().ok());
    // "a" was rewritten after "b" and therefore follows it. Of "gone" neither the put nor the
    // delete frame remains.
    EXPECT_EQ(readFile("test.hive"), frame("b", &b) + frame("a", &a2) + frame("c", &c));
    // The file has become shorter, so the write position must move back to its new end; otherwise
    // the next append would leave a hole.
    EXPECT_EQ(box->writePosition(), readFile("test.hive").size());
    ASSERT_TRUE(box->put("a", HiveValue(3)).ok());
    box.reset();
    box = open();
    EXPECT_EQ(box->get("a"), HiveValue(qint64(3)));
    EXPECT_EQ(box->count(), 3);
}

TEST_F(BoxCompactionTest, EmptiedBoxCompactsToNothing)
{
    auto box = open();
    for (int i = 0; i < 61; ++i) {
        ASSERT_TRUE(box->put(QString::number(i), HiveValue(i)).ok());
        // Each pair of put and remove adds one obsolete frame. The last remove brings the count to
        // 61 with no entries left, which is due.
        ASSERT_TRUE(box->remove(QString::number(i)).ok());
    }
    EXPECT_EQ(box->obsoleteFrames(), 0); // the 61st obsolete frame compacted the box
    EXPECT_EQ(readFile("test.hive").size(), 0);
}

/*
 * Checks how the writer's buffer grows and that numbers land in little-endian order, including one
 * patched in afterwards.
 */
#include "manager/database/box/byte_writer.h"

#include <gtest/gtest.h>

using hive::ByteWriter;

TEST(ByteWriterTest, GrowsToPowerOfTwoNotBelowTwiceUsedPlusNeeded)
{
    ByteWriter w;
    EXPECT_EQ(w.capacity(), 4096);
    w.writeBytes(QByteArray(4000, 'a'));
    EXPECT_EQ(w.capacity(), 4096);
    w.writeBytes(QByteArray(100, 'b')); // 2 * 4000 + 100 = 8100 -> 8192
    EXPECT_EQ(w.capacity(), 8192);
    w.writeBytes(QByteArray(20000, 'c')); // 2 * 4100 + 20000 = 28200 -> 32768
    EXPECT_EQ(w.capacity(), 32768);
    EXPECT_EQ(w.size(), 24100);
    const QByteArray bytes = w.bytes();
    EXPECT_EQ(bytes.count('a'), 4000);
    EXPECT_EQ(bytes.count('b'), 100);
    EXPECT_EQ(bytes.count('c'), 20000);
}

TEST(ByteWriterTest, LittleEndianNumbers)
{
    ByteWriter w;
    w.writeU16(0x0102);
    w.writeU32(0x03040506);
    w.writeDouble(1.0);
    w.setU32At(0, 0xaabbccdd);
    // The patch covers the two bytes of the first number and the first two (06 05) of the second,
    // so only its 04 03 remain before the double.
    EXPECT_EQ(w.bytes().toHex(' '), QByteArray("dd cc bb aa 04 03 00 00 00 00 00 00 f0 3f"));
}

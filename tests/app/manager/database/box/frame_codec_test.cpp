/*
 * Pins the byte form of a frame and the three outcomes of decoding one. Fixed byte strings are
 * compared with the encoder's output and decoded again, then damaged byte by byte or cut short.
 * Damage that the length or checksum reveals gives a successful result without a frame, while a
 * frame with a good checksum and unreadable content gives a Corrupt error. Tests for the second
 * case build their own frames around chosen inner bytes, since the encoder would not write them.
 */
#include "manager/database/box/crc32.h"
#include "manager/database/box/frame_codec.h"
#include "manager/database/box/type_registry.h"
#include "manager/database/box/value_codec.h"

#include <cstring>

#include <gtest/gtest.h>

using namespace hive;

namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// A null value pointer makes encodeFrame write a deletion. The returned length has to equal the
// bytes written, because the writer starts out empty.
QByteArray frameBytes(const HiveKey& key, const HiveValue* value)
{
    TypeRegistry registry;
    ByteWriter w;
    const quint32 length = encodeFrame(w, key, value, registry);
    EXPECT_EQ(length, quint32(w.size()));
    return w.bytes();
}

// An absent value stands for a deletion, which is distinct from a present value that is null.
struct Golden {
    const char* name;
    std::optional<HiveValue> value;
    const char* bytes;
};

// The first frame is 0x14 = 20 bytes: 4 of length, 3 of key (kind 1, one byte, 'a'), the tag 01, 8
// of double and 4 of checksum. The null frame keeps its tag 00 and has 12 bytes; the deletion has
// no value at all and stops at 11.
const Golden kGolden[] = {
    {"integer 1", HiveValue(1), "14 00 00 00 01 01 61 01 00 00 00 00 00 00 f0 3f 6e 1d 02 0f"},
    {"null", HiveValue(), "0c 00 00 00 01 01 61 00 92 9d 15 f7"},
    {"deletion", std::nullopt, "0b 00 00 00 01 01 61 3c 81 07 bd"},
};

} // namespace

TEST(Crc32Test, CheckValueOfTheStandard)
{
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32("", 0), 0u);
}

TEST(FrameCodecTest, GoldenFramesEncodeAndDecode)
{
    TypeRegistry registry;
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.name);
        const QByteArray expected = hex(g.bytes);
        EXPECT_EQ(frameBytes("a", g.value ? &*g.value : nullptr).toHex(' '), expected.toHex(' '));

        auto decoded = decodeFrame(expected.constData(), expected.size(), 0, registry);
        ASSERT_TRUE(decoded.ok());
        ASSERT_TRUE(decoded.value().has_value());
        const Frame& f = *decoded.value();
        EXPECT_EQ(f.key, HiveKey("a"));
        EXPECT_EQ(f.length, quint32(expected.size()));
        EXPECT_EQ(f.value, g.value);
    }
}

TEST(FrameCodecTest, AnySingleChangedByteMeansNoFrame)
{
    TypeRegistry registry;
    for (const Golden& g : kGolden) {
        const QByteArray good = hex(g.bytes);
        for (qsizetype i = 0; i < good.size(); ++i) {
            // Flips the lowest bit, the highest bit and all eight. Changing the deletion's length
            // from 0b to 0a gives 10, which still fits in the 11 bytes, so there the checksum has
            // to refuse it.
            for (int flip : {0x01, 0x80, 0xff}) {
                SCOPED_TRACE(QStringLiteral("%1 byte %2 ^ %3").arg(g.name).arg(i).arg(flip).toStdString());
                QByteArray bad = good;
                bad[i] = char(bad[i] ^ flip);
                auto decoded = decodeFrame(bad.constData(), bad.size(), 0, registry);
                ASSERT_TRUE(decoded.ok());
                EXPECT_FALSE(decoded.value().has_value());
            }
        }
    }
}

TEST(FrameCodecTest, TooFewBytesOrImpossibleLengthIsNoFrame)
{
    TypeRegistry registry;
    const QByteArray good = hex(kGolden[0].bytes);
    // Stops one short of the full size, so each prefix, the empty one included, lacks at least a
    // byte.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        auto decoded = decodeFrame(good.constData(), cut, 0, registry);
        ASSERT_TRUE(decoded.ok());
        EXPECT_FALSE(decoded.value().has_value());
    }
    // The length field and the checksum alone take 8 bytes, so no smaller length can be real.
    for (quint32 length = 0; length < 8; ++length) {
        SCOPED_TRACE(length);
        // With 64 bytes present, a shortage of input cannot be what makes the decoder refuse.
        QByteArray bytes(64, '\0');
        bytes[0] = char(length);
        // Whatever follows, including a checksum that would fit a short length.
        const qsizetype covered = std::max<qsizetype>(0, qsizetype(length) - 4);
        const quint32 crc = crc32(bytes.constData(), covered);
        // The checksum goes no lower than offset 4 to leave the length intact. For length 6 it
        // covers 2 bytes and is stored at 4.
        std::memcpy(bytes.data() + std::max<qsizetype>(4, covered), &crc, 4);
        auto decoded = decodeFrame(bytes.constData(), bytes.size(), 0, registry);
        ASSERT_TRUE(decoded.ok());
        EXPECT_FALSE(decoded.value().has_value());
    }
}

TEST(FrameCodecTest, ChecksummedFrameThatCannotBeDecodedIsAnError)
{
    TypeRegistry registry;
    // Wraps inner bytes in a valid length and checksum. The length is filled in before the
    // checksum is taken, because the checksum covers it too, and it counts the whole frame: 4
    // inner bytes give 4 + 4 + 4 = 12.
    auto framed = [](QByteArray inner) {
        QByteArray bytes(4, '\0');
        bytes += inner;
        const quint32 length = quint32(bytes.size() + 4);
        std::memcpy(bytes.data(), &length, 4);
        const quint32 crc = crc32(bytes.constData(), bytes.size());
        bytes.append(reinterpret_cast<const char*>(&crc), 4);
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray inner;
    } cases[] = {
        {"key kind 2", hex("02 00 00 00 00")},
        {"text key runs past the frame", hex("01 05 61")},
        {"value runs past the frame", hex("01 01 61 04 09 00 00 00 61")},
        {"unregistered record type", hex("01 01 61 28")},
        {"type id without a kind", hex("01 01 61 16")},
        {"extended id without a kind", hex("01 01 61 15 00 01")},
        {"text that is not UTF-8", hex("01 01 61 04 02 00 00 00 c3 28")},
        {"key that is not UTF-8", hex("01 01 ff 00")},
        {"empty frame", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = framed(c.inner);
        auto decoded = decodeFrame(bytes.constData(), bytes.size(), 0, registry);
        // The checksum matches, so these bytes count as a complete frame and the failure must
        // surface as an error instead of "no frame".
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error().kind, HiveError::Kind::Corrupt);
    }
    // Bytes the value leaves unread are skipped.
    const QByteArray padded = framed(hex("01 01 61 00 ee ee"));
    auto decoded = decodeFrame(padded.constData(), padded.size(), 0, registry);
    ASSERT_TRUE(decoded.ok() && decoded.value());
    EXPECT_EQ(decoded.value()->value, HiveValue());
}

TEST(FrameCodecTest, IntegerAndTextKeys)
{
    TypeRegistry registry;
    const HiveValue v("x");
    const QString longest = QString(85, QChar(0x20AC)); // 255 UTF-8 bytes
    // Covers both ends of the unsigned 32-bit range and of the text length, which is held in a
    // single byte.
    for (const HiveKey& key : {HiveKey(0u), HiveKey(4294967295u), HiveKey(""), HiveKey(longest)}) {
        SCOPED_TRACE(key.toString().toStdString());
        const QByteArray bytes = frameBytes(key, &v);
        auto decoded = decodeFrame(bytes.constData(), bytes.size(), 0, registry);
        ASSERT_TRUE(decoded.ok() && decoded.value());
        EXPECT_EQ(decoded.value()->key, key);
    }
    ByteWriter w;
    // One more letter makes 256 bytes, which the length byte cannot express, so the encoder throws
    // instead of cutting the key.
    EXPECT_THROW(encodeFrame(w, HiveKey(longest + QLatin1Char('a')), &v, registry), EncodeError);
}

/*
 * Checks the byte form of values in both directions: round trips for each kind, exact bytes for
 * chosen ones, and refusal of damaged or unwritable input. The fixture holds a registry with one
 * extra record kind, and its encode and decode helpers report a failure and return an empty result
 * so that the test can go on. Tests of bad input call the codec directly, because there the error
 * itself is what they examine. The nesting tests build byte chains by hand to reach depths at
 * which recursion without a bound would exhaust the stack.
 */
#include "manager/database/box/builtin_adapters.h"
#include "manager/database/box/type_registry.h"
#include "manager/database/box/value_codec.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hive;

namespace {

struct Point {
    qint64 x = 0;
    bool operator==(const Point&) const = default;
};

// A record kind with a type id in the extended range, to check the 21 + id form.
class PointAdapter : public RecordAdapter<Point> {
public:
    // Type ids from 224 up do not fit in one stored byte, so 300 forces the longer form.
    quint32 typeId() const override { return 300; }
    QString kindName() const override { return QStringLiteral("Point"); }

protected:
    Point readRecord(ByteReader& r, const TypeRegistry& registry) const override
    {
        // Relies on writeRecord having written an integer value; the body is read as a complete
        // value with its own tag.
        return Point{*decodeValue(r, registry).get<qint64>()};
    }
    void writeRecord(ByteWriter& w, const Point& p, const TypeRegistry&) const override { writeIntValue(w, p.x); }
};

class ValueCodecTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so adapters registered in one test do not
    // reach the next.
    ValueCodecTest() { registry.registerAdapter(std::make_shared<PointAdapter>()); }
    QByteArray encode(const HiveValue& v)
    {
        auto bytes = encodeValueBytes(v, registry);
        EXPECT_TRUE(bytes.ok()) << (bytes.ok() ? "" : bytes.error().message.toStdString());
        return bytes.ok() ? bytes.value() : QByteArray();
    }
    HiveValue decode(const QByteArray& bytes)
    {
        auto value = decodeValueBytes(bytes, registry);
        EXPECT_TRUE(value.ok()) << (value.ok() ? "" : value.error().message.toStdString());
        return value.ok() ? value.value() : HiveValue();
    }
    TypeRegistry registry;
};

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

} // namespace

TEST_F(ValueCodecTest, EveryTagRoundTrips)
{
    ValueMap map;
    map.entries.push_back({HiveValue("k"), HiveValue(2)});
    map.entries.push_back({HiveValue(1), HiveValue()});
    // The first byte is checked as well as the round trip, since a wrong tag used by both encoder
    // and decoder would otherwise pass unnoticed. UTC and local dates share tag 18 and are told
    // apart by what follows it, while a date without zone has tag 16.
    const struct {
        const char* name;
        HiveValue value;
        quint8 firstByte;
    } cases[] = {
        {"null", HiveValue(), 0},
        {"integer", HiveValue(qint64(-42)), 1},
        {"double", HiveValue(2.5), 2},
        {"bool", HiveValue(true), 3},
        {"text", HiveValue(QStringLiteral("Grüße 😀")), 4},
        {"bytes", HiveValue(QByteArray("\x00\x01\xff", 3)), 5},
        {"integer list", HiveValue(QList<qint64>{1, -2, 3}), 6},
        {"double list", HiveValue(QList<double>{0.5, -1e300}), 7},
        {"bool list", HiveValue(QList<bool>{true, false}), 8},
        {"text list", HiveValue(QStringList{QStringLiteral("a"), QString()}), 9},
        {"general list", HiveValue(ValueList{{HiveValue(1), HiveValue("x"), HiveValue()}}), 10},
        {"map", HiveValue(map), 11},
        {"references", HiveValue(ReferenceList{"other", {HiveKey(7u), HiveKey("k")}}), 12},
        {"integer set", HiveValue(IntSet{{3, 1, 2}}), 13},
        {"double set", HiveValue(DoubleSet{{1.5}}), 14},
        {"text set", HiveValue(TextSet{{QStringLiteral("1.0.0"), QStringLiteral("0.9")}}), 15},
        {"date without zone", HiveValue(DateTime{1700000000123, false, true}), 16},
        {"big integer", HiveValue(BigInt{"-123456789012345678901234567890"}), 17},
        {"date in UTC", HiveValue(DateTime{-1, true, false}), 18},
        {"local date", HiveValue(DateTime{1700000000123, false, false}), 18},
        {"general set", HiveValue(ValueSet{{HiveValue(1), HiveValue("1")}}), 19},
        {"duration", HiveValue(Duration{-1500}), 20},
        {"extended record", HiveValue::record(Point{9}), 21},
        {"nested", HiveValue(ValueList{{HiveValue(ValueList{{HiveValue::record(Point{1})}}), HiveValue(map)}}), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = encode(c.value);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(quint8(bytes[0]), c.firstByte);
        EXPECT_EQ(decode(bytes), c.value);
    }
    // The marker 21 is 0x15, and 396 is 0x018c, stored with its low byte first.
    EXPECT_EQ(encode(HiveValue::record(Point{9})).left(3).toHex(' '), QByteArray("15 8c 01")); // 300 + 96 = 396
}

TEST_F(ValueCodecTest, NumbersKeepTheirKind)
{
    // Integers travel as doubles, which have 53 bits of precision. 2^53 + 1 lies halfway between
    // two doubles and comes back as 2^53.
    const qint64 big = (qint64(1) << 53) + 1;
    EXPECT_EQ(decode(encode(HiveValue(big))), HiveValue(qint64(1) << 53));
    EXPECT_EQ(encode(HiveValue(50.0)).toHex(' '), QByteArray("02 00 00 00 00 00 00 49 40"));
    // 50.0 and 50 have the same eight number bytes; only the tag, 02 or 01, keeps them apart.
    EXPECT_TRUE(decode(encode(HiveValue(50.0))).is<double>());
    EXPECT_EQ(decode(encode(HiveValue(50))), HiveValue(qint64(50)));
    // Integers are read back by truncation toward zero.
    EXPECT_EQ(decode(hex("01 33 33 33 33 33 33 07 40")), HiveValue(qint64(2)));  // 2.9
    EXPECT_EQ(decode(hex("01 33 33 33 33 33 33 07 c0")), HiveValue(qint64(-2))); // -2.9
    // Any nonzero byte reads as true, shown here with 07 for a bool and 05 for the UTC mark of a
    // date.
    EXPECT_EQ(decode(hex("03 07")), HiveValue(true));
    EXPECT_EQ(decode(hex("12 00 00 00 00 00 00 00 00 05")), HiveValue(DateTime{0, true, false}));
}

TEST_F(ValueCodecTest, EmptyListsByDeclaredKind)
{
    // Even with no elements to look at, the declared list kind decides the tag; the count that
    // follows is zero.
    EXPECT_EQ(encode(HiveValue(QStringList())).toHex(' '), QByteArray("09 00 00 00 00"));
    EXPECT_EQ(encode(HiveValue(ValueList{})).toHex(' '), QByteArray("0a 00 00 00 00"));
    EXPECT_EQ(encode(HiveValue(QList<qint64>())).toHex(' '), QByteArray("06 00 00 00 00"));
    // No declared kind: integers each behind their own tag.
    EXPECT_EQ(encode(HiveValue(ValueList{{HiveValue(1)}})).toHex(' '),
              QByteArray("0a 01 00 00 00 01 00 00 00 00 00 00 f0 3f"));
}

TEST_F(ValueCodecTest, DamagedValuesAreErrors)
{
    // Each entry breaks one rule. The integer list claims two elements, 16 bytes, but carries 8;
    // the text count ff ff ff ff is 4294967295 with one byte behind it. The bytes ed a0 80 would
    // be U+D800, half of a surrogate pair, which UTF-8 forbids. The integer case holds a NaN,
    // which has no whole number to truncate to, and the big integer is a lone minus sign.
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"empty", ""},
        {"short double", "02 00 00"},
        {"text count past the end", "04 ff ff ff ff 61"},
        {"list count past the end", "0a 10 00 00 00 00"},
        {"integer list count past the end", "06 02 00 00 00 00 00 00 00 00 00 f0 3f"},
        {"map count past the end", "0b ff ff ff 7f"},
        {"invalid UTF-8", "04 01 00 00 00 ff"},
        {"encoded surrogate", "04 03 00 00 00 ed a0 80"},
        {"no kind 22", "16"},
        {"no kind 31", "1f"},
        {"unregistered record", "20"},
        {"extended without a kind", "15 00 01"},
        {"extended marker twice", "15 15 00"},
        {"not a number as integer", "01 00 00 00 00 00 00 f8 7f"},
        {"big integer without digits", "11 01 2d"},
        {"reference list key kind", "0c 01 00 00 00 00 07 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto value = decodeValueBytes(hex(c.bytes), registry);
        ASSERT_FALSE(value.ok());
        EXPECT_EQ(value.error().kind, HiveError::Kind::Corrupt);
    }
    // Nesting deeper than any stored record is refused instead of exhausting the stack.
    QByteArray deep;
    // Each round opens a list with one element, which is the next list.
    for (int i = 0; i < 100000; ++i)
        deep += hex("0a 01 00 00 00");
    // The closing null completes the innermost list, so the bytes are well formed and depth alone
    // is the reason to refuse them.
    EXPECT_FALSE(decodeValueBytes(deep + hex("00"), registry).ok());
}

TEST_F(ValueCodecTest, NestingThroughRecordFieldsCountsTowardsTheSameBound)
{
    registerBuiltinAdapters(registry);
    // A time of day (type 201, stored as 233) whose ignored field 2 holds another: each record
    // body is one level deep, but the chain of records is as deep as it is long.
    const auto chain = [](int levels) {
        QByteArray bytes;
        // Each e9 01 02 is a record with one field, number 2, whose value is the next record. The
        // final e9 00 has no fields, so chain(10) nests eleven records.
        for (int i = 0; i < levels; ++i)
            bytes += hex("e9 01 02");
        return bytes + hex("e9 00");
    };
    // A short chain has to decode, which shows that the unknown field is skipped and that the
    // failures below come from depth.
    EXPECT_TRUE(decodeValueBytes(chain(10), registry).ok());
    const auto deep = decodeValueBytes(chain(100), registry);
    ASSERT_FALSE(deep.ok());
    EXPECT_EQ(deep.error().kind, HiveError::Kind::Corrupt);
    // Deep enough to exhaust the stack when each record counted from zero.
    EXPECT_FALSE(decodeValueBytes(chain(200'000), registry).ok());

    // Lists inside records inside lists: one count for all of them.
    QByteArray mixed;
    // Forty lists and forty records alternate to make 80 levels, while a count kept for either
    // sort alone would reach only 40.
    for (int i = 0; i < 40; ++i)
        mixed += hex("0a 01 00 00 00 e9 01 02");
    EXPECT_FALSE(decodeValueBytes(mixed + hex("00"), registry).ok());
}

TEST_F(ValueCodecTest, TextsKeepALeadingByteOrderMark)
{
    const QString bom(QChar(0xFEFF));
    // Qt's usual UTF-8 conversion drops a leading mark, which would turn two different texts or
    // keys into one. The doubled mark shows that not even the first of several is lost.
    for (const QString& text : {bom, bom + QStringLiteral("k"), bom + bom + QStringLiteral("\u00e9x")}) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray utf8 = text.toUtf8();
        EXPECT_EQ(decodeUtf8(utf8.constData(), utf8.size()), text);
        EXPECT_EQ(decode(encode(HiveValue(text))), HiveValue(text));
        // Uses the text twice because each element is decoded on its own and the second must keep
        // its mark too.
        EXPECT_EQ(decode(encode(HiveValue(QStringList{text, text}))), HiveValue(QStringList{text, text}));
        ByteWriter w;
        encodeKey(w, HiveKey(text));
        const QByteArray key = w.bytes();
        ByteReader r(key.constData(), key.size());
        EXPECT_EQ(decodeKey(r), HiveKey(text));
    }
    // Still strict: a BOM does not let invalid bytes through.
    const QByteArray invalid("\xEF\xBB\xBF\xFF");
    // The byte ff cannot occur in UTF-8, so the text must be refused even though a valid mark
    // comes first.
    EXPECT_THROW(decodeUtf8(invalid.constData(), invalid.size()), DecodeError);
}

TEST_F(ValueCodecTest, UnwritableValuesNameTheirKind)
{
    // Local to this test and never registered, so no adapter can be found for it; the message has
    // to name the type so that the cause can be traced.
    struct Unregistered {
        bool operator==(const Unregistered&) const = default;
    };
    auto bytes = encodeValueBytes(HiveValue::record(Unregistered{}), registry);
    ASSERT_FALSE(bytes.ok());
    EXPECT_TRUE(bytes.error().message.contains(QLatin1String("Unregistered"))) << bytes.error().message.toStdString();
    // The digits are preceded by a one-byte count, so 256 of them are one too many. The next case
    // fails for its letter, not its length.
    EXPECT_FALSE(encodeValueBytes(HiveValue(BigInt{QByteArray(256, '1')}), registry).ok());
    EXPECT_FALSE(encodeValueBytes(HiveValue(BigInt{"12a"}), registry).ok());
}

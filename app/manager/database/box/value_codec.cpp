/*
 * Turns values and keys into bytes and back; a value is a type id followed by a payload whose
 * shape that type decides. encodeValue visits the variant and calls itself for the items of
 * containers. decodeAt reads the type and passes it to decodeTagged, which returns to decodeAt for
 * nested values. Types outside the built-in ones are records, whose adapters work on the same
 * reader or writer. Failures inside travel as DecodeError or EncodeError; encodeValueBytes and
 * decodeValueBytes turn these into results.
 */
#include "manager/database/box/value_codec.h"

#include "manager/database/box/type_registry.h"

#include <QStringDecoder>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace hive {

namespace {

// Deeper nesting than any stored record uses; bounds the recursion on damaged input.
constexpr int kMaxDepth = 64;

// __cxa_demangle allocates the name with malloc, hence the free. If it fails, the mangled name is
// used instead.
QString demangled(const std::type_index& kind)
{
    int status = 0;
    char* name = abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status);
    const QString text = QString::fromUtf8(status == 0 && name ? name : kind.name());
    std::free(name);
    return text;
}

qint64 doubleToInt(double d)
{
    if (!std::isfinite(d))
        throw DecodeError(QStringLiteral("An integer value is not finite."));
    // As a double this literal is 2^63, one above the largest qint64. Casting a double that large
    // would be undefined behaviour, so the comparison includes equality.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

// Counts and byte lengths take 32 bits in the stored form; a larger one throws here instead of
// losing its high bits.
quint32 countOf(qsizetype n)
{
    if (n > qsizetype(std::numeric_limits<quint32>::max()))
        throw EncodeError(QStringLiteral("A value holds more than 4294967295 items."));
    return quint32(n);
}

void writeTextPayload(ByteWriter& w, const QString& text)
{
    // The length in front counts UTF-8 bytes, not QString code units, so the text must be
    // converted before the length can be written.
    const QByteArray utf8 = text.toUtf8();
    w.writeU32(countOf(utf8.size()));
    w.writeBytes(utf8);
}

// Takes an optional minus sign and at least one digit. An empty array, a lone "-" and "+5" are
// refused; leading zeros pass.
bool isDecimalInteger(const QByteArray& digits)
{
    qsizetype i = digits.startsWith('-') ? 1 : 0;
    if (i >= digits.size())
        return false;
    for (; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    }
    return true;
}

void writeDoubles(ByteWriter& w, const QList<double>& items)
{
    w.writeU32(countOf(items.size()));
    for (double d : items)
        w.writeDouble(d);
}

void writeInts(ByteWriter& w, const QList<qint64>& items)
{
    w.writeU32(countOf(items.size()));
    // A double holds every integer up to 2^53 in magnitude exactly; beyond that the nearest double
    // is stored.
    for (qint64 v : items)
        w.writeDouble(double(v));
}

void writeTexts(ByteWriter& w, const QStringList& items)
{
    w.writeU32(countOf(items.size()));
    for (const QString& s : items)
        writeTextPayload(w, s);
}

void writeValues(ByteWriter& w, const std::vector<HiveValue>& items, const TypeRegistry& registry)
{
    w.writeU32(countOf(qsizetype(items.size())));
    for (const HiveValue& item : items)
        encodeValue(w, item, registry);
}

// Reads a count whose items take at least `minItemSize` bytes each, refusing counts the
// remaining bytes cannot hold before anything is allocated.
quint32 readCount(ByteReader& r, qsizetype minItemSize)
{
    const quint32 count = r.readU32();
    // The count is widened before multiplying, because a 32-bit product could wrap: 536,870,912
    // items of 8 bytes would come out as 0.
    r.require(qsizetype(count) * minItemSize);
    return count;
}

QList<qint64> readInts(ByteReader& r)
{
    const quint32 count = readCount(r, 8);
    QList<qint64> items;
    items.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        items.append(doubleToInt(r.readDouble()));
    return items;
}

QList<double> readDoubles(ByteReader& r)
{
    const quint32 count = readCount(r, 8);
    QList<double> items;
    items.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        items.append(r.readDouble());
    return items;
}

QString readTextPayload(ByteReader& r)
{
    const quint32 size = r.readU32();
    const char* data = r.readBytes(size);
    return decodeUtf8(data, size);
}

QStringList readTexts(ByteReader& r)
{
    // Even an empty text takes the four bytes of its length.
    const quint32 count = readCount(r, 4);
    QStringList items;
    items.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        items.append(readTextPayload(r));
    return items;
}

// Declared ahead because values nest: decodeAt calls decodeTagged, which needs decodeAt again for
// the items of lists, sets and maps.
HiveValue decodeAt(ByteReader& r, const TypeRegistry& registry);

std::vector<HiveValue> readValues(ByteReader& r, const TypeRegistry& registry)
{
    // The smallest item is a null, which is its type byte alone.
    const quint32 count = readCount(r, 1);
    std::vector<HiveValue> items;
    items.reserve(count);
    for (quint32 i = 0; i < count; ++i)
        items.push_back(decodeAt(r, registry));
    return items;
}

// Reads the payload of a type that decodeAt has already taken off the reader. Each case must
// consume exactly the bytes encodeValue writes for that type: nothing marks the end of a payload,
// so one byte too many or too few shifts whatever is read next.
HiveValue decodeTagged(quint32 type, ByteReader& r, const TypeRegistry& registry)
{
    switch (type) {
    case tag::Null:
        return HiveValue();
    case tag::Int:
        return HiveValue(doubleToInt(r.readDouble()));
    case tag::Double:
        return HiveValue(r.readDouble());
    case tag::Bool:
        // Any byte but 0 reads as true, though only 1 is written for it.
        return HiveValue(r.readByte() != 0);
    case tag::Text:
        return HiveValue(readTextPayload(r));
    case tag::Bytes: {
        const quint32 size = r.readU32();
        const char* data = r.readBytes(size);
        return HiveValue(QByteArray(data, size));
    }
    case tag::IntList:
        return HiveValue(readInts(r));
    case tag::DoubleList:
        return HiveValue(readDoubles(r));
    case tag::BoolList: {
        const quint32 count = readCount(r, 1);
        QList<bool> items;
        items.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            items.append(r.readByte() != 0);
        return HiveValue(std::move(items));
    }
    case tag::TextList:
        return HiveValue(readTexts(r));
    case tag::List:
        return HiveValue(ValueList{readValues(r, registry)});
    case tag::Map: {
        // An entry is two values of at least one byte each.
        const quint32 count = readCount(r, 2);
        ValueMap map;
        map.entries.reserve(count);
        for (quint32 i = 0; i < count; ++i) {
            // The key is stored in front of its value, so it is read first. Entries are appended
            // as they come, and a repeated key stays a separate entry.
            HiveValue key = decodeAt(r, registry);
            HiveValue value = decodeAt(r, registry);
            map.entries.push_back(MapEntry{std::move(key), std::move(value)});
        }
        return HiveValue(std::move(map));
    }
    case tag::References: {
        // readCount does not fit here: the box name stands between the count and the keys, so the
        // room for the keys is checked once the name has been read.
        const quint32 count = r.readU32();
        const quint8 nameSize = r.readByte();
        ReferenceList refs;
        refs.boxName = QByteArray(r.readBytes(nameSize), nameSize);
        // The shortest key is an empty text: its kind byte and a length byte of 0.
        r.require(qsizetype(count) * 2);
        refs.keys.reserve(count);
        for (quint32 i = 0; i < count; ++i)
            refs.keys.push_back(decodeKey(r));
        return HiveValue(std::move(refs));
    }
    case tag::IntSet:
        return HiveValue(IntSet{readInts(r)});
    case tag::DoubleSet:
        return HiveValue(DoubleSet{readDoubles(r)});
    case tag::TextSet:
        return HiveValue(TextSet{readTexts(r)});
    case tag::DateTimeWithoutZone:
        // This form is the time alone, with no UTC byte after it. The last field records that, so
        // that encodeValue picks the same form again.
        return HiveValue(DateTime{doubleToInt(r.readDouble()), false, true});
    case tag::BigInt: {
        const quint8 size = r.readByte();
        QByteArray digits(r.readBytes(size), size);
        // The same test guards writing, so a big integer that was read can be written back.
        if (!isDecimalInteger(digits))
            throw DecodeError(QStringLiteral("A big integer holds no decimal number."));
        return HiveValue(BigInt{std::move(digits)});
    }
    case tag::DateTime: {
        const qint64 ms = doubleToInt(r.readDouble());
        const bool utc = r.readByte() != 0;
        return HiveValue(DateTime{ms, utc, false});
    }
    case tag::Set:
        return HiveValue(ValueSet{readValues(r, registry)});
    case tag::Duration:
        return HiveValue(Duration{doubleToInt(r.readDouble())});
    default:
        break;
    }
    // Record ids are stored from 32 up (type id 0 becomes 32). A lower number that reaches this
    // point is no known built-in type and is not looked up.
    const RecordAdapterBase* adapter = type >= 32 ? registry.byStoredId(type) : nullptr;
    if (!adapter)
        throw DecodeError(QStringLiteral("Cannot read, unknown typeId: %1.").arg(type));
    Record record;
    record.kind = adapter->kind();
    // The adapter reads from the shared reader and must stop exactly where its own write stopped.
    // Kind, data and equality all come from this one adapter, because Record compares through
    // untyped pointers and relies on the three belonging together.
    record.data = adapter->read(r, registry);
    record.equal = adapter->equality();
    return HiveValue(std::move(record));
}

// Counts one level on the reader for as long as a value is being read.
class Nesting {
public:
    explicit Nesting(ByteReader& reader) : m_reader(reader)
    {
        // A depth of 64 still passes and 65 is refused. The test comes before enter() because a
        // constructor that throws gets no destructor call, and so no leave() to balance it.
        if (m_reader.depth() > kMaxDepth)
            throw DecodeError(QStringLiteral("Values are nested too deeply."));
        m_reader.enter();
    }
    ~Nesting() { m_reader.leave(); }
    // A copy would call leave() a second time for the same level.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    ByteReader& m_reader;
};

HiveValue decodeAt(ByteReader& r, const TypeRegistry& registry)
{
    // Must be a named object: it holds its level until the function returns or throws, while an
    // unnamed temporary would give it back at once.
    const Nesting level(r);
    quint32 type = r.readByte();
    // Ids too large for one byte follow this mark as two bytes. The mark itself is not accepted
    // again as such an id.
    if (type == tag::Extended) {
        type = r.readU16();
        if (type == tag::Extended)
            throw DecodeError(QStringLiteral("Cannot read, unknown typeId: 21."));
    }
    return decodeTagged(type, r, registry);
}

// Finds the adapter by the record's C++ type, writes the stored id and leaves the body to the
// adapter. A kind without an adapter throws before anything is written.
void encodeRecord(ByteWriter& w, const Record& record, const TypeRegistry& registry)
{
    const RecordAdapterBase* adapter = registry.byKind(record.kind);
    if (!adapter)
        throw EncodeError(QStringLiteral("Cannot write, unknown type: %1. Did you forget to register an adapter?")
                              .arg(demangled(record.kind)));
    // Dereferenced without a test because registerAdapter refuses ids that have no stored form.
    // This relies on typeId() giving the same number each time.
    const quint32 stored = *TypeRegistry::storedTypeId(adapter->typeId());
    // Type id 200 is stored as 232 in one byte; type id 300 is stored as 396, as the mark and two
    // bytes.
    if (stored <= 255) {
        w.writeByte(quint8(stored));
    } else {
        w.writeByte(tag::Extended);
        w.writeU16(quint16(stored));
    }
    adapter->write(w, record.data.get(), registry);
}

} // namespace

QString decodeUtf8(const char* data, qsizetype size)
{
    // The fast decoder marks invalid bytes with U+FFFD; only a text holding one is checked strictly.
    // It also drops one leading byte-order mark, which is put back: texts stay as stored.
    QString text = QString::fromUtf8(data, size);
    // A text that really contains U+FFFD also goes on to the strict decoder, and passes there
    // because its bytes are valid UTF-8.
    if (!text.contains(QChar::ReplacementCharacter)) {
        if (size >= 3 && QByteArrayView(data, 3) == QByteArrayView("\xEF\xBB\xBF"))
            text.prepend(QChar(0xFEFF));
        return text;
    }
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input. ConvertInitialBom keeps a leading byte-order mark, so nothing has to be put back on
    // this path.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // decode() does its work when its result is turned into a QString, so hasError() can be asked
    // only after this assignment.
    text = decoder.decode(QByteArrayView(data, size));
    if (decoder.hasError())
        throw DecodeError(QStringLiteral("A text is not valid UTF-8."));
    return text;
}

void writeNullValue(ByteWriter& w) { w.writeByte(tag::Null); }

// Takes nine bytes: the type and a double. The type byte is what lets the reader tell the integer
// 3 from the double 3.0.
void writeIntValue(ByteWriter& w, qint64 value)
{
    w.writeByte(tag::Int);
    w.writeDouble(double(value));
}

void writeDoubleValue(ByteWriter& w, double value)
{
    w.writeByte(tag::Double);
    w.writeDouble(value);
}

void writeBoolValue(ByteWriter& w, bool value)
{
    w.writeByte(tag::Bool);
    w.writeByte(value ? 1 : 0);
}

void writeTextValue(ByteWriter& w, const QString& value)
{
    w.writeByte(tag::Text);
    writeTextPayload(w, value);
}

void writeTextListValue(ByteWriter& w, const QStringList& value)
{
    w.writeByte(tag::TextList);
    writeTexts(w, value);
}

void writeIntListValue(ByteWriter& w, const QList<qint64>& value)
{
    w.writeByte(tag::IntList);
    writeInts(w, value);
}

// Writes the type and then the payload, in the order in which decodeTagged reads them; a change to
// one side needs the same change to the other. On an EncodeError, items written before the failing
// one remain in the writer.
void encodeValue(ByteWriter& w, const HiveValue& value, const TypeRegistry& registry)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writeNullValue(w);
            } else if constexpr (std::is_same_v<T, qint64>) {
                writeIntValue(w, v);
            } else if constexpr (std::is_same_v<T, double>) {
                writeDoubleValue(w, v);
            } else if constexpr (std::is_same_v<T, bool>) {
                writeBoolValue(w, v);
            } else if constexpr (std::is_same_v<T, QString>) {
                writeTextValue(w, v);
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                w.writeByte(tag::Bytes);
                w.writeU32(countOf(v.size()));
                w.writeBytes(v);
            } else if constexpr (std::is_same_v<T, QList<qint64>>) {
                writeIntListValue(w, v);
            } else if constexpr (std::is_same_v<T, QList<double>>) {
                w.writeByte(tag::DoubleList);
                writeDoubles(w, v);
            } else if constexpr (std::is_same_v<T, QList<bool>>) {
                w.writeByte(tag::BoolList);
                w.writeU32(countOf(v.size()));
                for (bool b : v)
                    w.writeByte(b ? 1 : 0);
            } else if constexpr (std::is_same_v<T, QStringList>) {
                writeTextListValue(w, v);
            } else if constexpr (std::is_same_v<T, ValueList>) {
                w.writeByte(tag::List);
                writeValues(w, v.items, registry);
            } else if constexpr (std::is_same_v<T, ValueMap>) {
                w.writeByte(tag::Map);
                w.writeU32(countOf(qsizetype(v.entries.size())));
                for (const MapEntry& e : v.entries) {
                    encodeValue(w, e.key, registry);
                    encodeValue(w, e.value, registry);
                }
            } else if constexpr (std::is_same_v<T, ReferenceList>) {
                // The name's length is stored in one byte. Testing it before the type byte goes
                // out means a refused name adds nothing to the writer.
                if (v.boxName.size() > 255)
                    throw EncodeError(QStringLiteral("A box name is longer than 255 bytes."));
                w.writeByte(tag::References);
                w.writeU32(countOf(qsizetype(v.keys.size())));
                w.writeByte(quint8(v.boxName.size()));
                w.writeBytes(v.boxName);
                for (const HiveKey& key : v.keys)
                    encodeKey(w, key);
            } else if constexpr (std::is_same_v<T, IntSet>) {
                w.writeByte(tag::IntSet);
                writeInts(w, v.items);
            } else if constexpr (std::is_same_v<T, DoubleSet>) {
                w.writeByte(tag::DoubleSet);
                writeDoubles(w, v.items);
            } else if constexpr (std::is_same_v<T, TextSet>) {
                w.writeByte(tag::TextSet);
                writeTexts(w, v.items);
            } else if constexpr (std::is_same_v<T, ValueSet>) {
                w.writeByte(tag::Set);
                writeValues(w, v.items, registry);
            } else if constexpr (std::is_same_v<T, DateTime>) {
                w.writeByte(v.withoutZone ? tag::DateTimeWithoutZone : tag::DateTime);
                w.writeDouble(double(v.msSinceEpoch));
                // The reader expects a UTC byte only after the type with a zone, so the zone-less
                // form must not write one.
                if (!v.withoutZone)
                    w.writeByte(v.isUtc ? 1 : 0);
            } else if constexpr (std::is_same_v<T, BigInt>) {
                // One byte holds the length, and the digits must pass the test that decodeTagged
                // applies when reading.
                if (v.digits.size() > 255 || !isDecimalInteger(v.digits))
                    throw EncodeError(QStringLiteral("A big integer must be a decimal number of at most 255 characters."));
                w.writeByte(tag::BigInt);
                w.writeByte(quint8(v.digits.size()));
                w.writeBytes(v.digits);
            } else if constexpr (std::is_same_v<T, Duration>) {
                w.writeByte(tag::Duration);
                w.writeDouble(double(v.ms));
            } else {
                // A kind added to the variant without a branch of its own stops the build here
                // instead of being treated as a record.
                static_assert(std::is_same_v<T, Record>);
                encodeRecord(w, v, registry);
            }
        },
        value.variant());
}

HiveValue decodeValue(ByteReader& reader, const TypeRegistry& registry) { return decodeAt(reader, registry); }

// The limit is on UTF-8 bytes, since the length is stored in one byte: 128 letters "é" make 256
// bytes and are refused. Failure comes back as a result, so a key can be tested without catching
// anything.
Result<QByteArray> textKeyBytes(const QString& key)
{
    QByteArray utf8 = key.toUtf8();
    if (utf8.size() > 255)
        return hiveError(HiveError::Kind::InvalidKey,
                         QStringLiteral("A text key may hold at most 255 UTF-8 bytes, not %1.").arg(utf8.size()));
    return utf8;
}

// The integer key 7 becomes the bytes 0, 7, 0, 0, 0 and the text key "ab" becomes 1, 2, 'a', 'b'.
// plausibleFrameAt in the frame codec tests for this layout, so the two must change together.
void encodeKey(ByteWriter& w, const HiveKey& key)
{
    if (key.isInt()) {
        w.writeByte(0);
        w.writeU32(key.toInt());
        return;
    }
    // Converted before the kind byte is written, so a key that is too long leaves the writer
    // untouched.
    const Result<QByteArray> bytes = textKeyBytes(key.text());
    if (!bytes)
        throw EncodeError(bytes.error().message);
    w.writeByte(1);
    w.writeByte(quint8(bytes.value().size()));
    w.writeBytes(bytes.value());
}

HiveKey decodeKey(ByteReader& r)
{
    const quint8 kind = r.readByte();
    if (kind == 0)
        return HiveKey(r.readU32());
    if (kind == 1) {
        const quint8 size = r.readByte();
        const char* data = r.readBytes(size);
        // Throws when the bytes are not valid UTF-8, so a damaged text key is reported instead of
        // being altered.
        return HiveKey(decodeUtf8(data, size));
    }
    throw DecodeError(QStringLiteral("Unsupported key type: %1.").arg(kind));
}

// Gives the bytes of one value without a frame around them. If encoding fails midway, the partial
// buffer goes away with `w`.
Result<QByteArray> encodeValueBytes(const HiveValue& value, const TypeRegistry& registry)
{
    try {
        ByteWriter w;
        encodeValue(w, value, registry);
        return w.bytes();
    } catch (const EncodeError& e) {
        return hiveError(HiveError::Kind::Encode, QString::fromStdString(e.what()));
    }
}

Result<HiveValue> decodeValueBytes(const QByteArray& bytes, const TypeRegistry& registry)
{
    try {
        ByteReader r(bytes.constData(), bytes.size());
        return decodeValue(r, registry);
    } catch (const DecodeError& e) {
        return hiveError(HiveError::Kind::Corrupt, QString::fromStdString(e.what()));
    }
}

} // namespace hive

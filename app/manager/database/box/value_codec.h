#pragma once
// The value encoding of the database file: a type byte (or the extended form 21 + 16-bit id)
// followed by the payload of that kind; records through their registered adapters.
#include "manager/database/box/byte_reader.h"
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/hive_result.h"
#include "manager/database/box/hive_value.h"

#include <stdexcept>

namespace hive {

class TypeRegistry;

class EncodeError : public std::runtime_error {
public:
    explicit EncodeError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

namespace tag {
enum : quint8 {
    Null = 0, Int = 1, Double = 2, Bool = 3, Text = 4, Bytes = 5, IntList = 6, DoubleList = 7,
    BoolList = 8, TextList = 9, List = 10, Map = 11, References = 12, IntSet = 13, DoubleSet = 14,
    TextSet = 15, DateTimeWithoutZone = 16, BigInt = 17, DateTime = 18, Set = 19, Duration = 20,
    Extended = 21,
};
}

// Whole values: these throw EncodeError and DecodeError; the box and the adapters use them.
void encodeValue(ByteWriter& writer, const HiveValue& value, const TypeRegistry& registry);
HiveValue decodeValue(ByteReader& reader, const TypeRegistry& registry);

// Writers of single whole values of a known kind, for the record adapters.
void writeNullValue(ByteWriter& writer);
void writeIntValue(ByteWriter& writer, qint64 value);
void writeDoubleValue(ByteWriter& writer, double value);
void writeBoolValue(ByteWriter& writer, bool value);
void writeTextValue(ByteWriter& writer, const QString& value);
void writeTextListValue(ByteWriter& writer, const QStringList& value);
void writeIntListValue(ByteWriter& writer, const QList<qint64>& value);

// The key encoding of frames and reference lists: kind byte, then the key.
void encodeKey(ByteWriter& writer, const HiveKey& key);
HiveKey decodeKey(ByteReader& reader);
// The UTF-8 bytes of a text key, or an error when the format cannot hold it.
Result<QByteArray> textKeyBytes(const QString& key);

// Strict UTF-8: invalid bytes are a DecodeError, not a replacement character.
QString decodeUtf8(const char* data, qsizetype size);

// Module edge: errors as results.
Result<QByteArray> encodeValueBytes(const HiveValue& value, const TypeRegistry& registry);
Result<HiveValue> decodeValueBytes(const QByteArray& bytes, const TypeRegistry& registry);

} // namespace hive

#pragma once
// Frames of a data file: length, key, value (absent for a deletion) and CRC-32.
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/hive_key.h"
#include "manager/database/box/hive_result.h"
#include "manager/database/box/hive_value.h"

#include <optional>

namespace hive {

class TypeRegistry;

struct Frame {
    HiveKey key;
    std::optional<HiveValue> value; // none: a deletion frame
    quint32 length = 0;
    bool isDeletion() const { return !value.has_value(); }
};

// Appends one frame (value == nullptr: a deletion) and gives its length. Throws EncodeError;
// on a throw the writer may hold a partial frame, so callers discard the whole buffer.
quint32 encodeFrame(ByteWriter& writer, const HiveKey& key, const HiveValue* value, const TypeRegistry& registry);

// The frame at `offset`: none when the bytes there hold no whole frame with a correct
// checksum; an error when such a frame cannot be decoded.
Result<std::optional<Frame>> decodeFrame(const char* data, qsizetype size, qsizetype offset,
                                         const TypeRegistry& registry);

} // namespace hive

#pragma once
// Frames of a data file: length, key, value (absent for a deletion) and CRC-32.
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/hive_key.h"
#include "manager/database/box/hive_result.h"
#include "manager/database/box/hive_value.h"

#include <functional>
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

// Hands the frames of a whole data file to `apply` in file order, with their offsets, up to
// the first place that holds no whole frame with a correct checksum, and gives where that is;
// an error, and no frame at all, when a frame before it cannot be decoded. The same outcome as
// reading frame after frame; large files are decoded on several threads, so every record
// adapter's reading must be safe to run concurrently.
using FrameSink = std::function<void(Frame&& frame, qint64 offset)>;
Result<qint64> decodeFrames(const char* data, qsizetype size, const TypeRegistry& registry, const FrameSink& apply);

} // namespace hive

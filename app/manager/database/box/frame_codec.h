#pragma once
// Frames of a data file: length, key, value (absent for a deletion) and CRC-32.
#include "manager/database/box/byte_writer.h"
#include "manager/database/box/hive_key.h"
#include "manager/database/box/hive_result.h"
#include "manager/database/box/hive_value.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// What a scan used of a data file: the frames handed out, in file order, as offset and length,
// and how many frames with a correct checksum could not be decoded and were left out.
struct ScanOutcome {
    std::vector<std::pair<qint64, quint32>> used;
    int unreadable = 0;
};

// What a scan does with a frame that has a correct checksum and cannot be decoded.
enum class UnreadableFrames { Fail, Skip };

// Hands the frames of a whole data file to `apply` in file order, with their offsets. Where the
// bytes hold no whole frame with a correct checksum, the scan looks further on for the next
// place that holds one (its length, key and checksum all check) and goes on from there, so that
// a damaged frame costs only itself. With `Fail`, a frame that cannot be decoded is an error,
// and no frame at all is handed out. Large files are decoded on several threads, so every
// record adapter's reading must be safe to run concurrently.
using FrameSink = std::function<void(Frame&& frame, qint64 offset)>;
Result<ScanOutcome> decodeFrames(const char* data, qsizetype size, const TypeRegistry& registry, const FrameSink& apply,
                                 UnreadableFrames unreadable = UnreadableFrames::Fail);

} // namespace hive

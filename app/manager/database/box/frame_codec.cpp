#include "manager/database/box/frame_codec.h"

#include "manager/database/box/byte_reader.h"
#include "manager/database/box/crc32.h"
#include "manager/database/box/value_codec.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

namespace hive {

quint32 encodeFrame(ByteWriter& w, const HiveKey& key, const HiveValue* value, const TypeRegistry& registry)
{
    const qsizetype start = w.size();
    w.writeU32(0);
    encodeKey(w, key);
    if (value)
        encodeValue(w, *value, registry);
    const qsizetype length = w.size() - start + 4;
    if (length > qsizetype(0xffffffffu))
        throw EncodeError(QStringLiteral("A frame is longer than 4294967295 bytes."));
    w.setU32At(start, quint32(length));
    w.writeU32(crc32(w.data() + start, length - 4));
    return quint32(length);
}

Result<std::optional<Frame>> decodeFrame(const char* data, qsizetype size, qsizetype offset,
                                         const TypeRegistry& registry)
{
    const qsizetype remaining = size - offset;
    if (remaining < 4)
        return std::optional<Frame>();
    const quint32 length = qFromLittleEndian<quint32>(data + offset);
    if (length < 8 || qsizetype(length) > remaining)
        return std::optional<Frame>();
    const char* frame = data + offset;
    if (crc32(frame, length - 4) != qFromLittleEndian<quint32>(frame + length - 4))
        return std::optional<Frame>();
    try {
        ByteReader r(frame + 4, length - 8);
        HiveKey key = decodeKey(r);
        Frame result{std::move(key), std::nullopt, length};
        if (r.remaining() > 0)
            result.value = decodeValue(r, registry);
        return std::optional<Frame>(std::move(result));
    } catch (const DecodeError& e) {
        return hiveError(HiveError::Kind::Corrupt,
                         QStringLiteral("Frame at offset %1: %2").arg(offset).arg(QString::fromStdString(e.what())));
    }
}

namespace {

// Below this a file is decoded on the calling thread; handing work out costs more than it saves.
constexpr qsizetype kParallelFrom = 1 << 20;
// Bytes of frames per piece of work handed to a thread.
constexpr qsizetype kPieceSize = 256 << 10;

// Where each frame starts, judged by the length fields alone, up to the first length that
// cannot be a frame's.
std::vector<qsizetype> frameStarts(const char* data, qsizetype size)
{
    std::vector<qsizetype> starts;
    qsizetype offset = 0;
    while (size - offset >= 4) {
        const quint32 length = qFromLittleEndian<quint32>(data + offset);
        if (length < 8 || qsizetype(length) > size - offset)
            break;
        starts.push_back(offset);
        offset += length;
    }
    return starts;
}

} // namespace

Result<qint64> decodeFrames(const char* data, qsizetype size, const TypeRegistry& registry, const FrameSink& apply)
{
    const std::vector<qsizetype> starts = frameStarts(data, size);
    std::vector<std::optional<Result<std::optional<Frame>>>> decoded(starts.size());
    const auto decodeRange = [&](std::pair<size_t, size_t> range) {
        for (size_t i = range.first; i < range.second; ++i) {
            decoded[i] = decodeFrame(data, size, starts[i], registry);
            // Nothing after a frame that does not check is ever used.
            if (!*decoded[i] || !decoded[i]->value())
                return;
        }
    };
    if (size < kParallelFrom) {
        decodeRange({0, starts.size()});
    } else {
        std::vector<std::pair<size_t, size_t>> pieces;
        for (size_t first = 0; first < starts.size();) {
            size_t last = first + 1;
            while (last < starts.size() && starts[last] - starts[first] < kPieceSize)
                ++last;
            pieces.emplace_back(first, last);
            first = last;
        }
        QtConcurrent::blockingMap(pieces, decodeRange);
    }

    // Find where a reading frame after frame would stop before handing out anything.
    size_t usable = 0;
    for (; usable < starts.size() && decoded[usable]; ++usable) {
        const Result<std::optional<Frame>>& frame = *decoded[usable];
        if (!frame)
            return frame.error();
        if (!frame.value())
            break;
    }
    const qint64 end = usable == 0 ? 0 : starts[usable - 1] + decoded[usable - 1]->value()->length;
    for (size_t i = 0; i < usable; ++i)
        apply(std::move(*decoded[i]->value()), starts[i]);
    return end;
}

} // namespace hive

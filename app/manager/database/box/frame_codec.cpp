#include "manager/database/box/frame_codec.h"

#include "manager/database/box/byte_reader.h"
#include "manager/database/box/crc32.h"
#include "manager/database/box/value_codec.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>

#include <algorithm>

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

// Whether the bytes at `offset` can start a frame: a length that fits, and a key that fits its
// space. Cheap; the checksum decides.
bool plausibleFrameAt(const char* data, qsizetype size, qsizetype offset)
{
    const qsizetype remaining = size - offset;
    if (remaining < 9)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(data + offset);
    if (length < 9 || qsizetype(length) > remaining)
        return false;
    const qsizetype space = qsizetype(length) - 8;
    switch (quint8(data[offset + 4])) {
    case 0:
        return space >= 5;
    case 1:
        return space >= 2 && 2 + qsizetype(quint8(data[offset + 5])) <= space;
    default:
        return false;
    }
}

// The first offset from `from` on that holds a frame whose length, key and checksum check.
// `budget` bounds the bytes checksummed while looking, so that bytes made to look like many long
// frames cannot keep the opening busy; nothing when none is found within it.
std::optional<qsizetype> nextFrameStart(const char* data, qsizetype size, qsizetype from, qint64& budget)
{
    for (qsizetype offset = from; offset < size && budget > 0; ++offset) {
        if (!plausibleFrameAt(data, size, offset))
            continue;
        const quint32 length = qFromLittleEndian<quint32>(data + offset);
        budget -= length;
        if (crc32(data + offset, length - 4) == qFromLittleEndian<quint32>(data + offset + length - 4))
            return offset;
    }
    return std::nullopt;
}

} // namespace

Result<ScanOutcome> decodeFrames(const char* data, qsizetype size, const TypeRegistry& registry, const FrameSink& apply,
                                 UnreadableFrames unreadable)
{
    // Where the frames start when nothing is damaged, decoded ahead (on several threads for a
    // large file); the scan below walks them and decodes only what lies off that chain.
    const std::vector<qsizetype> starts = frameStarts(data, size);
    std::vector<std::optional<Result<std::optional<Frame>>>> decoded(starts.size());
    const auto decodeRange = [&](std::pair<size_t, size_t> range) {
        for (size_t i = range.first; i < range.second; ++i)
            decoded[i] = decodeFrame(data, size, starts[i], registry);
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
    const auto frameAt = [&](qsizetype offset) -> Result<std::optional<Frame>> {
        const auto it = std::lower_bound(starts.begin(), starts.end(), offset);
        if (it != starts.end() && *it == offset)
            return std::move(*decoded[size_t(it - starts.begin())]);
        return decodeFrame(data, size, offset, registry);
    };

    // Nothing is handed out before the whole file is judged: a refused frame hands out none.
    ScanOutcome outcome;
    std::vector<Frame> frames;
    qint64 searchBudget = std::max<qint64>(qint64(64) << 20, 2 * qint64(size));
    qsizetype offset = 0;
    while (offset < size) {
        Result<std::optional<Frame>> frame = frameAt(offset);
        if (frame && frame.value()) {
            const quint32 length = frame.value()->length;
            outcome.used.emplace_back(offset, length);
            frames.push_back(std::move(*frame.value()));
            offset += length;
            continue;
        }
        if (!frame) {
            if (unreadable == UnreadableFrames::Fail)
                return frame.error();
            // Its checksum holds, so its length does: the next frame follows it.
            ++outcome.unreadable;
            offset += qFromLittleEndian<quint32>(data + offset);
            continue;
        }
        const std::optional<qsizetype> next = nextFrameStart(data, size, offset + 1, searchBudget);
        if (!next)
            break;
        offset = *next;
    }
    for (size_t i = 0; i < frames.size(); ++i)
        apply(std::move(frames[i]), outcome.used[i].first);
    return outcome;
}

} // namespace hive

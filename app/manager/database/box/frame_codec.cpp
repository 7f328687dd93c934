#include "manager/database/box/frame_codec.h"

#include "manager/database/box/byte_reader.h"
#include "manager/database/box/crc32.h"
#include "manager/database/box/value_codec.h"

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

} // namespace hive

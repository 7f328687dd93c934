// Fuzz target of the database decoders: frames scanned as a data file, whole values, frames
// given a correct checksum so the value decoder runs, and record bodies of every stored kind.
#include "manager/database/adapter/register_adapters.h"
#include "manager/database/box/crc32.h"
#include "manager/database/box/frame_codec.h"
#include "manager/database/box/value_codec.h"

#include <cstdint>
#include <cstring>

namespace {

const hive::TypeRegistry& registry()
{
    static const hive::TypeRegistry instance = [] {
        hive::TypeRegistry r;
        // A key file that never exists: protected tokens read as signed out, nothing is written.
        registerAdapters(r, std::make_shared<TokenProtector>(QStringLiteral("/nonexistent/token.key")));
        return r;
    }();
    return instance;
}

void scan(const QByteArray& bytes)
{
    hive::decodeFrames(bytes.constData(), bytes.size(), registry(), [](hive::Frame&&, qint64) {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1 << 20))
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    scan(input);
    hive::decodeValueBytes(input, registry());

    QByteArray framed(4, '\0');
    framed += input;
    const quint32 length = quint32(framed.size() + 4);
    std::memcpy(framed.data(), &length, 4);
    const quint32 crc = hive::crc32(framed.constData(), framed.size());
    framed.append(reinterpret_cast<const char*>(&crc), 4);
    scan(framed);

    if (size > 0) {
        QByteArray record(1, char(32 + data[0] % 8));
        record += input.mid(1);
        hive::decodeValueBytes(record, registry());
    }
    return 0;
}

/*
 * Runs zlib's CRC-32 over a range in chunks of at most 2^30 bytes, since zlib takes each length as
 * a uInt.
 */
#include "manager/database/box/crc32.h"

#include <zlib.h>

#include <algorithm>

namespace hive {

quint32 crc32(const char* data, qsizetype size)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(data);
    while (size > 0) {
        const uInt chunk = uInt(std::min<qsizetype>(size, 1 << 30));
        crc = ::crc32(crc, p, chunk);
        p += chunk;
        size -= chunk;
    }
    return quint32(crc);
}

} // namespace hive

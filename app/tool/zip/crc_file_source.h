#pragma once
// A libzip source over one file that takes the CRC-32 of exactly the bytes libzip reads, so the
// AE-1 rewrite gets each entry's CRC without reading the finished archive back.
#include <zip.h>

#include <QString>

#include <cstdint>

namespace CrcFileSource {

// A source reading `path`; when libzip has read the file through, `*crc` holds its CRC-32.
// `crc` must outlive the archive's close. Null (with the archive's error set) on failure.
zip_source_t* create(zip_t* archive, const QString& path, uint32_t* crc);

} // namespace CrcFileSource

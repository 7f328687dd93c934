#pragma once
// CRC-32 (ISO-HDLC, as in gzip and PNG) of a range of bytes; the frame checksum.
#include <QtGlobal>

namespace hive {

quint32 crc32(const char* data, qsizetype size);

} // namespace hive

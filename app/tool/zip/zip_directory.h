#pragma once
// Reads the central directory of a ZIP archive, plain or Zip64: where each entry's headers are,
// its sizes and CRC, and the WinZip AES extra field when it has one.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class QIODevice;

namespace ZipDirectory {

struct Entry {
    QByteArray name;            // as stored, undecoded
    int64_t centralOffset = 0;  // of the central directory header
    int64_t localOffset = 0;    // of the local header
    uint16_t flags = 0;
    uint16_t method = 0;        // 99 for WinZip AES
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    int aesVersion = 0;         // 1 (AE-1) or 2 (AE-2) for WinZip AES entries, else 0
    int aesStrength = 0;        // 1, 2, 3: 128, 192, 256-bit keys
    uint16_t aesMethod = 0;     // the compression under the encryption
};

struct Directory {
    QList<Entry> entries;
    bool zip64 = false;  // the end records are the Zip64 ones
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Reads the one directory of the open archive (a file or a buffer); the error names what is
// missing or damaged. The directory must end where the end records begin: an archive with a
// second directory elsewhere is refused as damaged.
Directory read(QIODevice& archive);

} // namespace ZipDirectory

#pragma once
// Marks the WinZip AES entries of a finished archive as vendor version AE-1 with their CRC.
// libzip writes AE-2 (CRC zero); backups are AE-1, which readers also check by CRC.
#include <QList>
#include <QString>

#include <cstdint>

namespace WinZipAe1 {

// `crcs` holds the CRC-32 of each entry's plain content, in central-directory order. Only the
// version word of each 0x9901 extra field and the CRC fields change; nothing moves. The
// error text, or the empty text on success.
QString markEntries(const QString& archivePath, const QList<uint32_t>& crcs);

} // namespace WinZipAe1

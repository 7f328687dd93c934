#pragma once
// Unpacks one gzip stream (RFC 1952) from a file into another, refusing output beyond a cap.
#include <QString>

namespace gunzip {

inline constexpr qint64 kMaxUnpackedBytes = 256LL * 1024 * 1024;

// The error text, or empty on success. The target is replaced only when the whole stream
// unpacked; on failure nothing is written there.
QString unpackFile(const QString& gzPath, const QString& targetPath, qint64 maxBytes = kMaxUnpackedBytes);

} // namespace gunzip

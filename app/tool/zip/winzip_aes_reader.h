#pragma once
// Reads the plain content of one WinZip AES entry straight from the archive: the password
// verifier, then the authentication code (HMAC-SHA1 over the encrypted data) checked as the
// content streams through. AE-2 entries store CRC 0 by design and are read this way, relying
// on the authentication code as the format says.
#include "tool/zip/zip_directory.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace WinZipAes {

// Writes the entry's content to `out`: deflated or stored under the encryption, at most
// entry.size bytes. The error text (a wrong password, a damaged entry), or the empty text once
// all of it was written and the authentication code matched.
QString readEntry(QIODevice& archive, const ZipDirectory::Entry& entry, const QByteArray& password, QIODevice& out);

} // namespace WinZipAes

#pragma once
// The mirrored copy of a local picture file: flipped left to right and written beside the other
// cached pictures, PNG when the source is a PNG by its first bytes, else JPEG at quality 100.
#include <QString>

#include <optional>

namespace ImageMirror {

// The lowercase hexadecimal MD5 of the source's base name followed by the 10-digit time, then
// the source's extension with its dot.
QString mirrorFileName(const QString& sourcePath, qint64 seconds);

// Writes the mirrored picture of `localPath` into `savePath` (made when missing) and gives its
// path; nothing when the file cannot be read, decoded or written. Never replaces a file that
// is already there, so two pictures of the same base name mirrored within one second keep
// their own copies. Safe on a worker thread.
std::optional<QString> updateMirror(const QString& localPath, const QString& savePath, qint64 seconds);

} // namespace ImageMirror

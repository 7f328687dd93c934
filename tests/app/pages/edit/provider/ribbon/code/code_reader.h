#pragma once
// Reads a code picture back the way a scanner would: laid on white with a quiet zone.
#include <QImage>

#include <string>

namespace CodeReader {

// The decoded text, or "<unreadable>". Codabar's start and stop characters are part of the
// text unless `codabarGuards` is false (a scanner's default).
std::string read(const QImage& picture, bool codabarGuards = true);

} // namespace CodeReader

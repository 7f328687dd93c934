#pragma once
// Reads a code picture back the way a scanner would: laid on white with a quiet zone.
#include <QImage>

#include <string>

namespace CodeReader {

// The decoded text, or "<unreadable>".
std::string read(const QImage& picture);

} // namespace CodeReader

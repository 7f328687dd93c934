#pragma once
// Reads a code picture back the way a scanner would: laid on white with a quiet zone. Besides the
// library that draws the codes, two decoders of their own: zbar for barcodes and QR codes,
// dmtxread for Data Matrix.
#include <QImage>
#include <QStringList>

#include <string>

namespace CodeReader {

// The decoded text, or "<unreadable>". Codabar's start and stop characters are part of the
// text unless `codabarGuards` is false (a scanner's default).
std::string read(const QImage& picture, bool codabarGuards = true);
// What zbar reads: the text of each code it finds, distinct ones joined by " | "; "<unreadable>"
// when it finds none.
std::string readWithZbar(const QImage& picture);
// The same with only those of zbar's symbologies on ("qrcode", "ean13", "i25" …), as a scanner
// set to the kinds it expects: a part of a code is never taken for a code of another kind.
std::string readWithZbarOnly(const QImage& picture, const QStringList& symbologies);
// What dmtxread reads from a Data Matrix picture, looked at as it is and else turned a quarter,
// or "<unreadable>".
std::string readWithDmtx(const QImage& picture);
// The same from a printed page's dots (one pixel a dot), each dot shown as a square of pixels, none
// resampled, as a scanner sees a dot as many pixels: dmtxread misses small symbols at two pixels
// a module. Up to four pixels a dot, fewer for a large symbol, which would run past its time limit.
std::string readDotsWithDmtx(const QImage& dots);

} // namespace CodeReader

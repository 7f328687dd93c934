#include "label_raster.h"


#include <vector>

namespace LabelRaster {

namespace {

constexpr char kEsc = 0x1b;
constexpr char kLine = 0x16;  // one line of dots follows, as many bytes as the line width

QImage pageOf(const std::vector<QByteArray>& lines, int bytesPerLine)
{
    QImage page(std::max(1, bytesPerLine * 8), std::max<int>(1, int(lines.size())), QImage::Format_Grayscale8);
    page.fill(Qt::white);
    for (int y = 0; y < int(lines.size()); ++y) {
        uchar* row = page.scanLine(y);
        const QByteArray& line = lines[size_t(y)];
        for (int x = 0; x < line.size() * 8 && x < page.width(); ++x) {
            if (uchar(line[x / 8]) & (0x80 >> (x % 8)))
                row[x] = 0;
        }
    }
    return page;
}

} // namespace

QList<QImage> dymoPages(const QByteArray& stream)
{
    QList<QImage> pages;
    std::vector<QByteArray> lines;
    int bytesPerLine = 0;
    int dotTab = 0;  // bytes left blank at the start of each line
    qsizetype i = 0;
    const auto byteAt = [&stream](qsizetype at) { return at < stream.size() ? uchar(stream[at]) : uchar(0); };
    while (i < stream.size()) {
        const char c = stream[i];
        if (c == kLine) {
            QByteArray line(dotTab, '\0');
            line += stream.mid(i + 1, bytesPerLine);
            lines.push_back(line);
            i += 1 + bytesPerLine;
            continue;
        }
        if (c != kEsc)
            return {};
        const char op = i + 1 < stream.size() ? stream[i + 1] : '\0';
        switch (op) {
        case kEsc: i += 1; break;  // the reset's run of escapes
        case '@': case 'e': case 'h': case 'c': case 'd': case 'g': case 'A': i += 2; break;
        case 'q': i += 3; break;  // the roll
        case 'L': i += 4; break;  // the label's length
        case 'D': bytesPerLine = byteAt(i + 2); i += 3; break;
        case 'B': dotTab = byteAt(i + 2); i += 3; break;
        case 'f':  // blank lines fed
            lines.insert(lines.end(), byteAt(i + 3), QByteArray());
            i += 4;
            break;
        case 'E':  // the end of a page
            pages.append(pageOf(lines, dotTab + bytesPerLine));
            lines.clear();
            i += 2;
            break;
        default: return {};
        }
    }
    return pages;
}

} // namespace LabelRaster

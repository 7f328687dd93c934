/*
 * Finds the end record by searching backwards through the archive's tail, follows the Zip64
 * locator when a field of the plain record is at its maximum, and walks the central headers into a
 * list of entries. Positions and sizes are checked against the archive's size before the directory
 * is loaded, and the entry count and directory size have to agree exactly with the headers walked.
 * A failed check returns an error and an empty entry list, so callers test ok() before using the
 * entries.
 */
#include "tool/zip/zip_directory.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <type_traits>

namespace ZipDirectory {

namespace {

constexpr uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr uint32_t kZip64End = 0x06064b50;
constexpr uint32_t kZip64Locator = 0x07064b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint16_t kZip64ExtraField = 0x0001;
constexpr uint16_t kAesExtraField = 0x9901;
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kLocatorSize = 20;
constexpr qsizetype kZip64EndSize = 56;
constexpr qsizetype kCentralHeaderSize = 46;

// Reads without a bounds check, as do u32 and u64: the caller makes sure that the whole value lies
// inside the array.
uint16_t u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
uint32_t u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
uint64_t u64(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint64>(b.constData() + at); }

// Gives an empty array for a range outside the file and may give fewer bytes than asked for, so
// callers compare the size they got. Subtracting `at` from the file size, rather than adding
// `size` to `at`, keeps huge values from overflowing.
QByteArray readAt(QIODevice& file, int64_t at, int64_t size)
{
    if (at < 0 || size < 0 || at > file.size() || size > file.size() - at || !file.seek(at))
        return {};
    return file.read(size);
}

// Applies the extra fields of one central header: the Zip64 values of the fields that hold
// their maximum, and the WinZip AES field. False when a field is cut short.
bool readExtraFields(const QByteArray& extra, Entry& entry, bool sizeMax, bool compressedMax, bool offsetMax)
{
    qsizetype at = 0;
    while (at + 4 <= extra.size()) {
        const uint16_t id = u16(extra, at);
        const uint16_t size = u16(extra, at + 2);
        if (at + 4 + size > extra.size())
            return false;
        const qsizetype data = at + 4;
        if (id == kZip64ExtraField) {
            qsizetype next = data;
            // The Zip64 field holds an 8-byte value just for the header fields at their maximum,
            // packed in the order size, compressed size, offset. If the size fits the plain header
            // and the other two do not, they sit at data and data + 8.
            const auto take = [&](bool wanted, auto& field) {
                if (!wanted)
                    return true;
                if (next + 8 > data + size)
                    return false;
                // An offset too big for int64_t turns negative here; read() refuses it afterwards.
                field = std::remove_reference_t<decltype(field)>(u64(extra, next));
                next += 8;
                return true;
            };
            if (!take(sizeMax, entry.size) || !take(compressedMax, entry.compressedSize) || !take(offsetMax, entry.localOffset))
                return false;
        } else if (id == kAesExtraField && size >= 7 && extra[data + 2] == 'A' && extra[data + 3] == 'E') {
            // The seven bytes are the version (2), the letters AE (2), the strength (1) and the
            // compression method (2).
            entry.aesVersion = u16(extra, data);
            entry.aesStrength = quint8(extra[data + 4]);
            entry.aesMethod = u16(extra, data + 5);
        }
        at = data + size;
    }
    return true;
}

} // namespace

Directory read(QIODevice& archive)
{
    Directory directory;
    const auto fail = [&](const char* problem) {
        directory.entries.clear();
        directory.error = QString::fromLatin1(problem);
        return directory;
    };

    // The end record sits in the last 22 bytes plus at most a 65535-byte comment.
    const int64_t tailSize = std::min<int64_t>(archive.size(), kEndSize + 65535);
    const int64_t tailAt = archive.size() - tailSize;
    const QByteArray tail = readAt(archive, tailAt, tailSize);
    qsizetype end = -1;
    // The signature nearest the end of the file wins. An archive under 22 bytes makes the start
    // index negative, so the loop is skipped and the record counts as missing.
    for (qsizetype i = tail.size() - kEndSize; i >= 0; --i) {
        if (u32(tail, i) == kEndOfCentralDirectory) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return fail("Archive end record missing");
    // Nothing but the comment may follow the end record.
    if (tailAt + end + kEndSize + u16(tail, end + 20) != archive.size())
        return fail("Archive end record damaged");
    // With the end record at 1000 and a directory of 300 bytes, the directory offset has to be
    // 700.
    int64_t directoryEnd = tailAt + end;  // where the directory must end
    uint64_t entries = u16(tail, end + 10);
    uint64_t centralSize = u32(tail, end + 12);
    uint64_t centralOffset = u32(tail, end + 16);

    // Counts and offsets that do not fit the plain record are in the Zip64 one, which the
    // locator just before the plain record points to.
    if (entries == 0xFFFF || centralSize == 0xFFFFFFFF || centralOffset == 0xFFFFFFFF) {
        const QByteArray locator = readAt(archive, tailAt + end - kLocatorSize, kLocatorSize);
        if (locator.size() != kLocatorSize || u32(locator, 0) != kZip64Locator)
            return fail("Archive Zip64 locator missing");
        const QByteArray record = readAt(archive, int64_t(u64(locator, 8)), kZip64EndSize);
        if (record.size() != kZip64EndSize || u32(record, 0) != kZip64End)
            return fail("Archive Zip64 end record missing");
        entries = u64(record, 32);
        centralSize = u64(record, 40);
        centralOffset = u64(record, 48);
        directory.zip64 = true;
        // In a Zip64 archive the Zip64 end record comes first after the directory, so the
        // directory has to end there instead.
        directoryEnd = int64_t(u64(locator, 8));
    }
    // Each entry takes at least a fixed header: a count the directory cannot hold is damage.
    if (centralOffset > uint64_t(archive.size()) || centralSize > uint64_t(archive.size()) - centralOffset
        || entries > centralSize / kCentralHeaderSize || int64_t(centralOffset + centralSize) != directoryEnd)
        return fail("Archive directory damaged");

    const QByteArray central = readAt(archive, int64_t(centralOffset), int64_t(centralSize));
    if (central.size() != qsizetype(centralSize))
        return fail("Archive directory truncated");
    // The count was bounded above, so a forged one cannot reserve much: a directory of 460 bytes
    // allows at most 10 entries.
    directory.entries.reserve(qsizetype(entries));
    qsizetype at = 0;
    for (uint64_t i = 0; i < entries; ++i) {
        if (at + kCentralHeaderSize > central.size() || u32(central, at) != kCentralHeader)
            return fail("Archive directory damaged");
        const qsizetype nameLength = u16(central, at + 28);
        const qsizetype extraLength = u16(central, at + 30);
        const qsizetype commentLength = u16(central, at + 32);
        const qsizetype headerSize = kCentralHeaderSize + nameLength + extraLength + commentLength;
        if (at + headerSize > central.size())
            return fail("Archive directory damaged");
        Entry entry;
        entry.name = central.mid(at + kCentralHeaderSize, nameLength);
        entry.centralOffset = int64_t(centralOffset) + at;
        entry.flags = u16(central, at + 8);
        entry.method = u16(central, at + 10);
        entry.crc = u32(central, at + 16);
        entry.compressedSize = u32(central, at + 20);
        entry.size = u32(central, at + 24);
        entry.localOffset = u32(central, at + 42);
        const QByteArray extra = central.mid(at + kCentralHeaderSize + nameLength, extraLength);
        // The three comparisons are evaluated before the call, so they see the 32-bit header
        // values and not the Zip64 ones that replace them.
        if (!readExtraFields(extra, entry, entry.size == 0xFFFFFFFF, entry.compressedSize == 0xFFFFFFFF,
                             entry.localOffset == 0xFFFFFFFF))
            return fail("Archive directory damaged");
        if (entry.localOffset < 0 || entry.localOffset >= archive.size())
            return fail("Archive directory damaged");
        directory.entries.append(entry);
        at += headerSize;
    }
    // Bytes left over mean that the recorded count and directory size disagree.
    if (at != central.size())
        return fail("Archive directory damaged");
    return directory;
}

} // namespace ZipDirectory

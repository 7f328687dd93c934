/*
 * Patches a finished archive in place. markEntries reads the central directory, pairs entries with
 * checksums by position, and has the Patcher update the central and then the local header of each.
 * A header is checked in full before any of it is written, but entries are handled in turn, so
 * after an error the headers before it are already changed.
 */
#include "tool/zip/winzip_ae1.h"

#include "tool/zip/zip_directory.h"

#include <QFile>
#include <QtEndian>

namespace WinZipAe1 {

namespace {

constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint16_t kAesExtraField = 0x9901;
constexpr uint16_t kAesMethod = 99;
constexpr uint16_t kDataDescriptorFlag = 0x0008;

// Reads little-endian on any host and needs no alignment; the caller makes sure that the bytes
// exist.
uint16_t u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

uint32_t u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

void put32(QByteArray& b, qsizetype at, uint32_t value)
{
    qToLittleEndian<quint32>(value, b.data() + at);
}

// Sets the version word of the AES extra field inside `extra` to 1; false when there is none.
bool markAesExtra(QByteArray& extra)
{
    qsizetype at = 0;
    // The extra data is a row of records: a 2-byte id, a 2-byte size, then that many bytes. A
    // record that claims to reach past the end stops the search.
    while (at + 4 <= extra.size()) {
        const uint16_t id = u16(extra, at);
        const uint16_t size = u16(extra, at + 2);
        if (at + 4 + size > extra.size())
            return false;
        if (id == kAesExtraField && size == 7) {
            // The version is the first word of the record's data, right after the 4 bytes of id
            // and size.
            qToLittleEndian<quint16>(1, extra.data() + at + 4);
            return true;
        }
        at += 4 + size;
    }
    return false;
}

class Patcher {
public:
    explicit Patcher(QFile& file) : m_file(file) {}

    // Comes back short or empty when the seek fails or the file ends, so the size has to be
    // checked.
    QByteArray read(qint64 at, qint64 size)
    {
        if (!m_file.seek(at))
            return {};
        return m_file.read(size);
    }

    bool write(qint64 at, const QByteArray& bytes) { return m_file.seek(at) && m_file.write(bytes) == bytes.size(); }

    // The header (fixed part plus name and extra field) at `at`, with the CRC and AES version set.
    QString patchHeader(qint64 at, uint32_t signature, qsizetype fixedSize, qsizetype flagsAt, qsizetype methodAt,
                        qsizetype crcAt, qsizetype nameLengthAt, uint32_t crc)
    {
        QByteArray fixed = read(at, fixedSize);
        if (fixed.size() != fixedSize || u32(fixed, 0) != signature)
            return QStringLiteral("Archive header missing");
        if (u16(fixed, methodAt) != kAesMethod)
            return QStringLiteral("Entry is not WinZip AES encrypted");
        // With this flag the CRC also stands in a record behind the data, which this patch does
        // not touch.
        if (u16(fixed, flagsAt) & kDataDescriptorFlag)
            return QStringLiteral("Entry uses a data descriptor");
        const qint64 extraAt = at + fixedSize + u16(fixed, nameLengthAt);
        // In both kinds of header the extra length directly follows the name length: at 30 in the
        // central one, at 28 in the local one.
        QByteArray extra = read(extraAt, u16(fixed, nameLengthAt + 2));
        if (!markAesExtra(extra))
            return QStringLiteral("Entry has no WinZip AES extra field");
        put32(fixed, crcAt, crc);
        // Both parts keep their length, so the bytes around them stay where they are.
        if (!write(at, fixed) || !write(extraAt, extra))
            return m_file.errorString();
        return {};
    }

private:
    QFile& m_file;
};

} // namespace

QString markEntries(const QString& archivePath, const QList<uint32_t>& crcs)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadWrite))
        return file.errorString();
    const ZipDirectory::Directory directory = ZipDirectory::read(file);
    if (!directory.ok())
        return directory.error;
    if (directory.entries.size() != crcs.size())
        return QStringLiteral("Archive entry count changed");

    Patcher patcher(file);
    for (qsizetype i = 0; i < crcs.size(); ++i) {
        const ZipDirectory::Entry& entry = directory.entries[i];
        // Positions within the fixed part: flags, method, CRC, name length. The local header lacks
        // one 2-byte field near the start, so each of its positions is 2 lower.
        QString error = patcher.patchHeader(entry.centralOffset, kCentralHeader, 46, 8, 10, 16, 28, crcs[i]);
        if (error.isEmpty())
            error = patcher.patchHeader(entry.localOffset, kLocalHeader, 30, 6, 8, 14, 26, crcs[i]);
        if (!error.isEmpty())
            return error;
    }
    // Pushes out buffered writes, so that a full disk, for example, is reported here and not lost
    // when the file closes.
    if (!file.flush())
        return file.errorString();
    return {};
}

} // namespace WinZipAe1

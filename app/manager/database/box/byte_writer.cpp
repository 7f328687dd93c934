/*
 * Appends little-endian numbers and raw bytes to one growing buffer. Each write first makes room,
 * then stores at the used count and moves that count on. A length that is known only after its
 * content can go out as a placeholder and be filled in with setU32At.
 */
#include "manager/database/box/byte_writer.h"

#include <QtEndian>

#include <cstring>

namespace hive {

namespace {
constexpr qsizetype kInitialSize = 4096;
}

ByteWriter::ByteWriter()
    : m_buffer(kInitialSize)
{
}

void ByteWriter::reserveFor(qsizetype n)
{
    if (m_used + n <= capacity())
        return;
    // With 4,090 bytes used and 10 more to come, `wanted` is 8,190 and the new size 8,192.
    const qsizetype wanted = 2 * m_used + n;
    qsizetype size = 1;
    while (size < wanted)
        size *= 2;
    std::vector<char> next(size);
    std::memcpy(next.data(), m_buffer.data(), m_used);
    // A pointer taken from data() earlier is stale after this.
    m_buffer.swap(next);
}

void ByteWriter::writeByte(quint8 value)
{
    reserveFor(1);
    m_buffer[m_used++] = char(value);
}

void ByteWriter::writeU16(quint16 value)
{
    reserveFor(2);
    qToLittleEndian(value, m_buffer.data() + m_used);
    m_used += 2;
}

void ByteWriter::writeU32(quint32 value)
{
    reserveFor(4);
    qToLittleEndian(value, m_buffer.data() + m_used);
    m_used += 4;
}

void ByteWriter::writeDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    reserveFor(8);
    qToLittleEndian(bits, m_buffer.data() + m_used);
    m_used += 8;
}

void ByteWriter::writeBytes(const char* data, qsizetype size)
{
    if (size == 0)
        return;
    reserveFor(size);
    std::memcpy(m_buffer.data() + m_used, data, size);
    m_used += size;
}

void ByteWriter::setU32At(qsizetype position, quint32 value)
{
    qToLittleEndian(value, m_buffer.data() + position);
}

} // namespace hive

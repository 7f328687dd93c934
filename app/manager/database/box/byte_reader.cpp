/*
 * Decodes little-endian numbers and raw spans from memory; each read calls require before moving
 * m_pos, so one that throws leaves the position unchanged.
 */
#include "manager/database/box/byte_reader.h"

#include <QtEndian>

#include <cstring>

namespace hive {

void ByteReader::require(qsizetype n) const
{
    // A negative count would pass the second test and move the position backwards.
    if (n < 0 || n > remaining())
        throw DecodeError(QStringLiteral("Not enough bytes available."));
}

quint8 ByteReader::readByte()
{
    require(1);
    return quint8(m_data[m_pos++]);
}

quint16 ByteReader::readU16()
{
    require(2);
    const quint16 v = qFromLittleEndian<quint16>(m_data + m_pos);
    m_pos += 2;
    return v;
}

quint32 ByteReader::readU32()
{
    require(4);
    const quint32 v = qFromLittleEndian<quint32>(m_data + m_pos);
    m_pos += 4;
    return v;
}

double ByteReader::readDouble()
{
    require(8);
    const quint64 bits = qFromLittleEndian<quint64>(m_data + m_pos);
    m_pos += 8;
    double v;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

const char* ByteReader::readBytes(qsizetype n)
{
    require(n);
    const char* p = m_data + m_pos;
    m_pos += n;
    return p;
}

} // namespace hive

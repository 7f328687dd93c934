#pragma once
// The encoding buffer of one write: starts at 4,096 bytes and grows to the smallest power of
// two not below twice the bytes used plus the bytes that did not fit.
#include <QByteArray>
#include <QString>

#include <vector>

namespace hive {

class ByteWriter {
public:
    ByteWriter();

    void writeByte(quint8 value);
    void writeU16(quint16 value);
    void writeU32(quint32 value);
    void writeDouble(double value);
    void writeBytes(const char* data, qsizetype size);
    void writeBytes(const QByteArray& bytes) { writeBytes(bytes.constData(), bytes.size()); }
    // Overwrites four bytes already written at `position`.
    void setU32At(qsizetype position, quint32 value);

    qsizetype size() const { return m_used; }
    qsizetype capacity() const { return qsizetype(m_buffer.size()); }
    const char* data() const { return m_buffer.data(); }
    QByteArray bytes() const { return QByteArray(m_buffer.data(), m_used); }

private:
    void reserveFor(qsizetype n);

    std::vector<char> m_buffer;
    qsizetype m_used = 0;
};

} // namespace hive

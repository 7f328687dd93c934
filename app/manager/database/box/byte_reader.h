#pragma once
// A bounds-checked little-endian reader over bytes held in memory; reading past the end
// throws DecodeError instead of touching memory it does not own.
#include <QString>

#include <stdexcept>

namespace hive {

class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

class ByteReader {
public:
    ByteReader(const char* data, qsizetype size)
        : m_data(data)
        , m_size(size)
    {
    }

    qsizetype remaining() const { return m_size - m_pos; }
    qsizetype position() const { return m_pos; }

    quint8 readByte();
    quint16 readU16();
    quint32 readU32();
    double readDouble();
    // A view of the next n bytes, valid as long as the underlying bytes.
    const char* readBytes(qsizetype n);
    // Throws unless n more bytes are available.
    void require(qsizetype n) const;

    // How deeply the values being read are nested, counted across record bodies too, so that
    // one bound holds for the whole frame.
    int depth() const { return m_depth; }
    void enter() { ++m_depth; }
    void leave() { --m_depth; }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace hive

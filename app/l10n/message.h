#pragma once
// One catalog message: a fixed text, or a format message that joins fixed pieces and the
// values handed to it (each written in its plain text form).
#include <QString>
#include <QVariant>

#include <vector>

class Message {
public:
    Message() = default;
    static Message simple(QString text);
    // `pattern` marks the values {0}..{valueCount-1}; everything else is fixed text.
    static Message format(const QString& pattern, int valueCount);

    bool isFormat() const { return m_valueCount > 0; }
    int valueCount() const { return m_valueCount; }
    // The text with the values in their order; a missing value leaves its place empty.
    QString apply(const QVariantList& values = {}) const;

    bool operator==(const Message&) const = default;

private:
    struct Piece {
        QString text;
        int valueIndex = -1;  // -1: fixed text
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> m_pieces;
    int m_valueCount = 0;
};

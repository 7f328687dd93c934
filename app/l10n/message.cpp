/*
 * Splits a pattern once into fixed pieces and value positions, so that apply() only has to join
 * them. A simple message is a single fixed piece and ignores the values handed to it.
 */
#include "l10n/message.h"

#include <QRegularExpression>

Message Message::simple(QString text)
{
    Message message;
    message.m_pieces.push_back({std::move(text), -1});
    return message;
}

// "{0} of {1}" with two values becomes value 0, the text " of " and value 1.
Message Message::format(const QString& pattern, int valueCount)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{(\\d+)\\}"));
    Message message;
    message.m_valueCount = valueCount;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int index = match.captured(1).toInt();
        // `at` does not move here, so the skipped placeholder falls into the next fixed piece.
        if (index >= valueCount)
            continue;  // not one of this message's values: stays as text
        // Adjacent placeholders have no text between them and get no empty piece.
        if (match.capturedStart() > at)
            message.m_pieces.push_back({pattern.mid(at, match.capturedStart() - at), -1});
        message.m_pieces.push_back({QString(), index});
        at = match.capturedEnd();
    }
    if (at < pattern.size())
        message.m_pieces.push_back({pattern.mid(at), -1});
    return message;
}

QString Message::apply(const QVariantList& values) const
{
    QString text;
    for (const Piece& piece : m_pieces) {
        if (piece.valueIndex < 0)
            text += piece.text;
        else if (piece.valueIndex < values.size())
            text += values.at(piece.valueIndex).toString();
    }
    return text;
}

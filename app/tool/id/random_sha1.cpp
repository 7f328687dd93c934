/*
 * Builds random 40-digit names by hashing a fresh UUID together with the digest of a jittered
 * clock byte, and tells whether a text has that shape.
 */
#include "tool/id/random_sha1.h"

#include "common/clock/clock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>

QString randomSHA1()
{
    const qint64 n = appClock().nowMs() + QRandomGenerator::global()->bounded(999999);
    const char lowByte = char(n & 0xff);
    const QByteArray m = QCryptographicHash::hash(QByteArray(1, lowByte), QCryptographicHash::Md5).toHex();
    const QByteArray u = QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(u + m, QCryptographicHash::Sha1).toHex());
}

bool isLabelFolderName(const QString& name)
{
    // Anchored, so a longer name that merely contains 40 such digits does not match.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{40}")));
    return pattern.match(name).hasMatch();
}

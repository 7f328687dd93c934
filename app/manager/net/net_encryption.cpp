/*
 * Produces the signature values for a request and puts them into a query. encryption() encrypts a
 * fresh random key with the service's public key, then signs a text made of the application
 * identifier, the time stamp and that encrypted key. signedQuery() must get the same identifier
 * and time stamp that were signed, or the query will not match its signature.
 */
#include "manager/net/net_encryption.h"

#include "env/build_secrets.h"
#include "tool/rsa/encrypt_utils.h"

#include <QRandomGenerator>
#include <QUrl>

namespace {

// The bare base64 body of a key: PEM marker lines and line breaks dropped.
QString keyBody(const QByteArray& text)
{
    // Trimming also drops the carriage return of Windows line ends. A bare base64 body passes
    // through unchanged apart from its line breaks.
    QString body;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.startsWith("-----"))
            body += QString::fromLatin1(trimmed);
    }
    return body;
}

QString twiceEncoded(const QString& text)
{
    // The second pass encodes the percent signs of the first: "+" becomes "%2B" and then "%252B".
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(text))));
}

} // namespace

SigningKeys SigningKeys::fromBuild()
{
    return {env::secrets::appId(), env::secrets::servicePublicKeyPem(), env::secrets::appPrivateKeyPem()};
}

namespace net_encryption {

QString randomString()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    text.reserve(16);
    // bounded(62) yields 0 to 61, the 26 + 26 + 10 characters of the alphabet, and never reaches
    // the closing null.
    for (int i = 0; i < 16; ++i)
        text.append(QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(62)]));
    return text;
}

EncryptionResult encryption(qint64 timestampMs, const SigningKeys& keys)
{
    if (!keys.isComplete())
        return {{}, QStringLiteral("request signing is not configured in this build")};
    EncryptUtils rsa;
    const QString setUp = rsa.initRsaWithKeyString(keyBody(keys.servicePublicKey), keyBody(keys.appPrivateKey));
    if (!setUp.isEmpty())
        return {{}, QStringLiteral("the signing keys of this build are not valid: ") + setUp};

    const RsaTextResult aesKey = rsa.encryptRsa(randomString());
    if (!aesKey.ok())
        return {{}, aesKey.error};
    // Labels and values are joined without separators: identifier "a1" and time 5 give
    // "appIda1timestamp5aesKey" followed by the encrypted key. Order and spelling are part of what
    // is signed.
    const QString signedText = QStringLiteral("appId") + keys.appId + QStringLiteral("timestamp")
                               + QString::number(timestampMs) + QStringLiteral("aesKey") + aesKey.text;
    const RsaTextResult sign = rsa.sign(signedText);
    if (!sign.ok())
        return {{}, sign.error};
    return {{sign.text, aesKey.text, signedText}, {}};
}

QString signedQuery(const QString& appId, const QString& devId, const Encryption& value, qint64 timestampMs)
{
    return QStringLiteral("appId=") + appId + QStringLiteral("&devId=") + devId + QStringLiteral("&aesKey=")
           + twiceEncoded(value.aesKey) + QStringLiteral("&sign=") + twiceEncoded(value.sign)
           + QStringLiteral("&timestamp=") + QString::number(timestampMs);
}

} // namespace net_encryption

/*
 * Lets a later start pass its arguments to the process already running. handOverOrListen() first
 * tries to connect as a client and, if nothing takes the arguments, becomes the server itself;
 * accept() then gathers each sender's bytes and decodes them once the sender disconnects. The
 * message has no length field, so the disconnect marks its end.
 */
#include "startup/single_instance.h"

#include "common/log/llog.h"
#include "env/env.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

namespace {

constexpr int kConnectWaitMs = 1000;

} // namespace

QString SingleInstance::brandIdentifier()
{
    return kIsQuorventa ? QStringLiteral("quorventaOneEXE") : QStringLiteral("drumaOneEXE");
}

QString SingleInstance::socketName(const QString& identifier)
{
    // Twelve hex digits of the digest keep the name short and free of path separators, as in
    // "drumaOneEXE-" followed by the digits.
    const QByteArray user = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return identifier + QLatin1Char('-') + QString::fromLatin1(user);
}

QByteArray encodeArguments(const QStringList& arguments)
{
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
}

std::optional<QStringList> decodeArguments(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList arguments;
    for (const QJsonValue& value : document.array()) {
        // One element that is no text rejects the whole list: ["a", 1] gives none, while [] gives
        // an empty list.
        if (!value.isString())
            return std::nullopt;
        arguments.append(value.toString());
    }
    return arguments;
}

bool SingleInstance::handOverOrListen(const QString& identifier, const QStringList& arguments,
                                      std::function<void(const QStringList&)> received)
{
    const QString name = socketName(identifier);
    {
        QLocalSocket socket;
        socket.connectToServer(name, QIODevice::WriteOnly);
        // No connection within a second counts as no running instance.
        if (socket.waitForConnected(kConnectWaitMs)) {
            socket.write(encodeArguments(arguments));
            // waitForBytesWritten() also returns false when nothing is left to write, so an empty
            // buffer counts as sent too. It means the bytes left this process, not that the other
            // one has handled them.
            const bool sent = socket.waitForBytesWritten(kConnectWaitMs) || socket.bytesToWrite() == 0;
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(kConnectWaitMs);
            // If the sending failed, control falls through and this process tries to listen.
            if (sent)
                return true;
        }
    }

    m_received = std::move(received);
    m_server = std::make_unique<QLocalServer>();
    // Only this user may hand arguments over.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // A socket left behind by a crashed instance: nobody answered above, so take it over.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name)) {
            llog().w(QStringLiteral("single instance: cannot listen: ") + m_server->errorString());
            m_server.reset();
            // The same result as after a successful listen: the caller starts normally, but later
            // starts cannot reach this process.
            return false;
        }
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::accept);
    return false;
}

void SingleInstance::accept()
{
    // Several connections may be waiting when the signal arrives, so the loop runs until none is
    // left.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            // Nothing is read before the disconnect, so this counts the whole message so far; more
            // than 1,048,576 bytes cuts the sender off.
            if (socket->bytesAvailable() > kMaxMessageBytes)
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // Deletion is deferred because this runs inside the socket's own signal, and the next
            // line still reads from it.
            socket->deleteLater();
            const QByteArray message = socket->readAll();
            const std::optional<QStringList> arguments = decodeArguments(message);
            if (!arguments) {
                llog().w(QStringLiteral("single instance: ignored a message that is no argument list"));
                return;
            }
            if (m_received)
                m_received(*arguments);
        });
    }
}

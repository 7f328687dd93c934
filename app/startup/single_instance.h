#pragma once
// Keeps one running instance per user and brand: the first start listens on a local socket
// named after the brand's identifier and the user; a later start hands its arguments to it.
#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class SingleInstance : public QObject {
public:
    // "quorventaOneEXE" or "drumaOneEXE".
    static QString brandIdentifier();
    // The socket name for the identifier: the identifier and a digest of the user's home.
    static QString socketName(const QString& identifier);

    // Hands `arguments` to a running instance; true when one took them (this process then
    // ends). Otherwise starts listening and calls `received` for every later start.
    bool handOverOrListen(const QString& identifier, const QStringList& arguments,
                          std::function<void(const QStringList&)> received);

    static constexpr qint64 kMaxMessageBytes = 1024 * 1024;

private:
    void accept();

    std::unique_ptr<QLocalServer> m_server;
    std::function<void(const QStringList&)> m_received;
};

// The argument list as it is sent: a JSON array of texts, UTF-8.
QByteArray encodeArguments(const QStringList& arguments);
// None when the bytes are no JSON array of texts.
std::optional<QStringList> decodeArguments(const QByteArray& bytes);

#pragma once
// A picture from the network, kept in the pixmap cache by its address and on disk in the
// cache folder, so a later run shows it without the network; given up after 15 s.
#include "common/clock/timer.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

class NetworkImageLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 15000;

    explicit NetworkImageLoader(QObject* parent = nullptr);
    // Calls `done` with the picture, or a null pixmap when it cannot be loaded.
    void load(const QString& address, std::function<void(const QPixmap&)> done);
    // The picture already in memory, else null.
    static QPixmap cached(const QString& address);
    // Where the picture of `address` is kept on disk; empty when there is no cache folder.
    static QString diskCachePath(const QString& address);

private:
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    Timer m_timeout;
};

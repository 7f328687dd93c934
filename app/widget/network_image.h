#pragma once
// A picture from the network, kept in the pixmap cache by its address; loaded once per
// address while the view lives, given up after 15 s.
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
    static QPixmap cached(const QString& address);

private:
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    Timer m_timeout;
};

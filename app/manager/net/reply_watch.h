#pragma once
// Watches one network reply: connect, send and receive time-outs on the app's clock, a deadline
// for the whole request, an optional cancel token and a cap on the reply's size. It aborts the
// reply when one of them strikes and remembers why.
#include "common/clock/timer.h"

#include <QObject>
#include <QPointer>

class CancelToken;
class QNetworkReply;

enum class ReplyAbort { none, connectionTimeout, sendTimeout, receiveTimeout, totalTimeout, cancel, tooLarge };

// "connectionTimeout", "sendTimeout", "receiveTimeout", "totalTimeout"; "unknown" for the rest.
QString abortKindName(ReplyAbort kind);

class ReplyWatch : public QObject {
    Q_OBJECT

public:
    struct Limits {
        // Each phase's limit restarts on every byte that moves; 0: none.
        qint64 connectTimeoutMs = 0;
        qint64 sendTimeoutMs = 0;
        qint64 receiveTimeoutMs = 0;
        qint64 maxBytes = 0;          // 0: no cap
        // From the start to the last byte, however the bytes trickle; 0: none.
        qint64 totalTimeoutMs = 0;
    };

    // Lives as a child of the reply.
    ReplyWatch(QNetworkReply* reply, Limits limits, CancelToken* cancel = nullptr);

    ReplyAbort abortKind() const { return m_abort; }
    // Stops the reply for `kind` unless it has ended already.
    void abort(ReplyAbort kind);
    // The request has gone out and the reply is awaited.
    bool awaitingReply() const { return m_phase == Phase::receive; }

private:
    enum class Phase { connect, send, receive };
    void enter(Phase phase);

    QNetworkReply* m_reply;
    Limits m_limits;
    Phase m_phase = Phase::connect;
    ReplyAbort m_abort = ReplyAbort::none;
    Timer m_idle;
    Timer m_total;
};

/*
 * Guards one reply from construction until it finishes. The reply's signals drive enter(), which
 * moves between the connect, send and receive phases and sets m_idle afresh with that phase's
 * limit, while m_total runs on beside it. Timers, the size cap and the cancel token all end in
 * abort(), which records the first reason in m_abort and stops the reply. Once m_abort is set or
 * the reply has finished, both methods return without effect.
 */
#include "manager/net/reply_watch.h"

#include "manager/net/cancel_token.h"

#include <QNetworkReply>

QString abortKindName(ReplyAbort kind)
{
    switch (kind) {
    case ReplyAbort::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case ReplyAbort::sendTimeout:
        return QStringLiteral("sendTimeout");
    case ReplyAbort::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case ReplyAbort::totalTimeout:
        return QStringLiteral("totalTimeout");
    default:
        return QStringLiteral("unknown");
    }
}

ReplyWatch::ReplyWatch(QNetworkReply* reply, Limits limits, CancelToken* cancel)
    : QObject(reply)
    , m_reply(reply)
    , m_limits(limits)
{
    enter(Phase::connect);
    if (m_limits.totalTimeoutMs > 0)
        m_total.startOnce(m_limits.totalTimeoutMs, [this] { abort(ReplyAbort::totalTimeout); });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
        // Late upload reports must not pull the phase back from receive, since awaitingReply()
        // reads it; a report of zero bytes leaves the connect limit running.
        if (sent > 0 && m_phase != Phase::receive)
            enter(Phase::send);
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { enter(Phase::receive); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // A reply that announces more than the cap is refused before its body comes.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // With maxBytes at 1000, an announced 1000 passes and 1001 is refused. Without a
        // Content-Length the QVariant is invalid, and the downloadProgress check below has to
        // catch the excess.
        if (m_limits.maxBytes > 0 && length.isValid() && length.toLongLong() > m_limits.maxBytes) {
            abort(ReplyAbort::tooLarge);
            return;
        }
        enter(Phase::receive);
    });
    // Progress reports come at most every so often; every arrival of bytes restarts the limit.
    connect(reply, &QNetworkReply::readyRead, this, [this] { enter(Phase::receive); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (m_limits.maxBytes > 0 && received > m_limits.maxBytes) {
            abort(ReplyAbort::tooLarge);
            return;
        }
        enter(Phase::receive);
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_idle.cancel();
        m_total.cancel();
    });
    if (cancel) {
        if (cancel->isCancelled())
            // After the caller has connected to the reply's finished signal.
            QMetaObject::invokeMethod(this, [this] { abort(ReplyAbort::cancel); }, Qt::QueuedConnection);
        else
            connect(cancel, &CancelToken::cancelled, this, [this] { abort(ReplyAbort::cancel); });
    }
}

void ReplyWatch::enter(Phase phase)
{
    if (m_abort != ReplyAbort::none || m_reply->isFinished())
        return;
    m_phase = phase;
    qint64 limit = 0;
    ReplyAbort kind = ReplyAbort::none;
    switch (phase) {
    case Phase::connect:
        limit = m_limits.connectTimeoutMs;
        kind = ReplyAbort::connectionTimeout;
        break;
    case Phase::send:
        limit = m_limits.sendTimeoutMs;
        kind = ReplyAbort::sendTimeout;
        break;
    case Phase::receive:
        limit = m_limits.receiveTimeoutMs;
        kind = ReplyAbort::receiveTimeout;
        break;
    }
    // A phase without a limit still has to stop the timer of the phase before, or a connect limit
    // could strike while bytes are being received.
    if (limit <= 0) {
        m_idle.cancel();
        return;
    }
    m_idle.startOnce(limit, [this, kind] { abort(kind); });
}

void ReplyWatch::abort(ReplyAbort kind)
{
    if (m_abort != ReplyAbort::none || m_reply->isFinished())
        return;
    // Set before m_reply->abort(), which emits finished: its handlers can then already read the
    // reason from abortKind().
    m_abort = kind;
    m_idle.cancel();
    m_total.cancel();
    m_reply->abort();
}

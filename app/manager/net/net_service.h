#pragma once
// The one HTTP client of the app for the service's API: base address, default headers,
// time-outs, the reply check and the failure reports. Its verbs never fail towards their
// callers: a failure is reported (a toast, the result-code stream) and yields the empty text.
#include "pages/edit/models/base/json_reader.h"
#include "manager/net/net_headers.h"
#include "manager/net/replay_stream.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>

class CancelToken;
class QNetworkReply;
class QNetworkRequest;

// One file sent as a multipart form part.
struct MultipartFile {
    QString partName;   // the form field
    QString filePath;
    QString fileName;   // the part's file name
};

// The body of a POST: none (sent as "{}"), a JSON object, or one file as a multipart form.
using PostBody = std::variant<std::monostate, Json, MultipartFile>;
using QueryParams = QList<QPair<QString, QString>>;
using NetReply = std::function<void(const QString& text)>;
using ToastSink = std::function<void(const QString& keyOrText)>;

struct GetOptions {
    QueryParams query;
    std::optional<qint64> sendTimeoutMs;
    // No toast for a failure (a poll that simply asks again); the result-code stream still hears it.
    bool quiet = false;
};

class NetService : public QObject {
public:
    // Each phase of a request (connect, send, receive) ends after this long without a byte.
    static constexpr qint64 kTimeoutMs = 15'000;
    // A request ends this long after it began, however its bytes trickle.
    static constexpr qint64 kDeadlineMs = 2 * 60'000;
    // Replies larger than this are refused.
    static constexpr qint64 kMaxReplyBytes = 64 * 1024 * 1024;
    // How far the transfer of a reply may run ahead of the client's reading of it.
    static constexpr qint64 kReadAheadBytes = 1024 * 1024;
    // Requests that fail for want of a network within this span of each other are one failure
    // to the user: one message, not one per request.
    static constexpr qint64 kNetworkToastQuietMs = 5'000;

    NetService(QString baseUrl, NetHeaders defaultHeaders);
    ~NetService() override;

    // Creates the process-wide client on the first call; later calls do nothing.
    static void init(const QString& baseUrl, const NetHeaders& defaultHeaders);
    // Throws std::logic_error before init().
    static NetService& instance();

    QString baseUrl() const { return m_baseUrl; }
    const NetHeaders& headers() const { return m_headers; }
    // Sets the token and the language when given (non-empty); empty ones are left as they are.
    void updateHeaders(const QString& accessToken = {}, const QString& language = {});
    void updateAllHeaders(const NetHeaders& headers);
    void cleanUserHeadrs();
    QString headerLang() const { return m_headers.value("language"); }

    // Every unsuccessful result code of a reply with status 200; starts at 0.
    ReplayStream<int>& retCodeStream() { return m_retCodes; }
    // Where the client's failure reports go: a message key, or a text shown as it stands.
    void setToastSink(ToastSink sink) { m_toast = std::move(sink); }

    void get2(const QString& path, const GetOptions& options, NetReply done);
    void get2(const QString& path, NetReply done) { get2(path, GetOptions{}, std::move(done)); }
    void post2(const QString& path, const PostBody& body, NetReply done, CancelToken* cancel = nullptr);
    void put(const QString& path, NetReply done);

    // The full address of a path: a path that names its own host is used as it stands.
    QUrl resolve(const QString& path) const;
    // Requests that have gone out and await their reply.
    int requestsAwaitingReply() const;
    // Requests whose reply has not been handed to its caller yet.
    int openReplies() const;
    // The bytes of replies that the client holds: received and not handed on or let go yet.
    qint64 bytesHeld() const;

private:
    enum class Verb { get, post, put };
    QNetworkRequest request(const QUrl& url, bool jsonBody) const;
    void watch(QNetworkReply* reply, Verb verb, const QString& path, qint64 sendTimeoutMs, CancelToken* cancel,
               NetReply done, bool quiet = false);
    void finish(QNetworkReply* reply, QByteArray body, Verb verb, const QString& path, const NetReply& done, bool quiet);
    void failed(Verb verb, const QString& path, const QString& toast, const QString& log, bool quiet);
    // No service reached (connection refused, no host, a time-out): the catalogue's network
    // message, once per outage.
    void networkFailed(Verb verb, const QString& path, const QString& log, bool quiet);
    void toast(const QString& text) const;

    QString m_baseUrl;
    NetHeaders m_headers;
    ReplayStream<int> m_retCodes{0};
    ToastSink m_toast;
    std::optional<qint64> m_lastNetworkFailureMs;
    // The body of each open reply as read so far; a refused one is let go at once.
    std::unordered_map<const QNetworkReply*, QByteArray> m_bodies;
    QNetworkAccessManager m_manager;
};

// The process-wide client (NetService::instance()).
NetService& netSerice();

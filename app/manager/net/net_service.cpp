/*
 * Sends GET, POST and PUT requests with shared default headers and gives each callback either the
 * reply's JSON text or an empty text. The verbs resolve the path, build the request and pass the
 * reply to watch(), which collects the body and enforces the limits. finish() then sorts the
 * result: abort, HTTP status, transport error, JSON shape and last the service's own ret code.
 * Headers, the bodies being collected and the time of the last network failure are shared by all
 * requests. init() must run before instance().
 */
#include "manager/net/net_service.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "manager/net/cancel_token.h"
#include "manager/net/network_code.h"
#include "manager/net/reply_watch.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <stdexcept>

namespace {

// The static lives inside the function, so it is created on first use and destroyed at program
// exit.
std::unique_ptr<NetService>& singleton()
{
    static std::unique_ptr<NetService> instance;
    return instance;
}

// Addresses in log lines carry no query: signed and credential values travel there.
QString loggable(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

// Errors named here count as a network outage, whose toasts are held back when they repeat. Any
// other error is reported as "unknown" each time.
QString transportKind(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("connectionError");
    default:
        return QStringLiteral("unknown");
    }
}

bool isJsonContentType(const QString& contentType)
{
    // Parameters are cut off before comparing, so "application/json; charset=utf-8" passes, as
    // does "application/problem+json" by its suffix. A missing header fails.
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return type == QLatin1String("application/json") || type == QLatin1String("text/json") || type.endsWith(QLatin1String("+json"));
}

} // namespace

NetService::NetService(QString baseUrl, NetHeaders defaultHeaders)
    : m_baseUrl(std::move(baseUrl))
    , m_headers(std::move(defaultHeaders))
    , m_toast([](const QString& text) { llog().w(QStringLiteral("toast: ") + text, QStringLiteral("net")); })
{
    // Time-outs run on the app's clock, so the transfer time-out of Qt stays off.
    m_manager.setTransferTimeout(0);
}

NetService::~NetService() = default;

void NetService::init(const QString& baseUrl, const NetHeaders& defaultHeaders)
{
    // Only the first call has an effect; later ones keep the existing base address and headers.
    if (!singleton())
        singleton() = std::make_unique<NetService>(baseUrl, defaultHeaders);
}

NetService& NetService::instance()
{
    if (!singleton())
        throw std::logic_error("APIService is not initialized, call init() first");
    return *singleton();
}

NetService& netSerice()
{
    return NetService::instance();
}

void NetService::updateHeaders(const QString& accessToken, const QString& language)
{
    // An empty argument leaves the stored header as it is, so this method cannot clear the token;
    // cleanUserHeadrs() does that.
    NetHeaders next = m_headers;
    if (!accessToken.isEmpty())
        next.set("accessToken", accessToken);
    if (!language.isEmpty())
        next.set("language", language);
    updateAllHeaders(next);
}

void NetService::updateAllHeaders(const NetHeaders& headers)
{
    // Merges by name: headers that the given set lacks stay in place.
    for (const NetHeaders::Entry& entry : headers.entries())
        m_headers.set(entry.first, entry.second);
}

void NetService::cleanUserHeadrs()
{
    // The entry stays in the list with an empty value, so requests still send the header, only
    // empty.
    m_headers.set("accessToken", QString());
}

QUrl NetService::resolve(const QString& path) const
{
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return QUrl(path, QUrl::TolerantMode);
    // Exactly one slash joins the two parts: a base ending in "api//" with the path "list" or
    // "/list" gives "api/list". Full web addresses were returned above and ignore the base.
    QString base = m_baseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path), QUrl::TolerantMode);
}

int NetService::requestsAwaitingReply() const
{
    int count = 0;
    // Replies are children of the manager that made them, so this search finds the requests
    // without a separate list. Finished replies may still wait for their deletion and are left
    // out.
    for (const QNetworkReply* reply : m_manager.findChildren<QNetworkReply*>()) {
        const auto* w = reply->findChild<ReplyWatch*>();
        if (w && !reply->isFinished() && w->awaitingReply())
            ++count;
    }
    return count;
}

int NetService::openReplies() const
{
    int count = 0;
    for (const QNetworkReply* reply : m_manager.findChildren<QNetworkReply*>())
        count += reply->isFinished() ? 0 : 1;
    return count;
}

qint64 NetService::bytesHeld() const
{
    qint64 held = 0;
    for (const QNetworkReply* reply : m_manager.findChildren<QNetworkReply*>())
        held += reply->bytesAvailable();
    // Adds the bytes already moved out of the replies to those still unread inside them.
    for (const auto& [reply, body] : m_bodies)
        held += body.size();
    return held;
}

QNetworkRequest NetService::request(const QUrl& url, bool jsonBody) const
{
    QNetworkRequest request(url);
    for (const NetHeaders::Entry& entry : m_headers.entries()) {
        // A multipart form brings its own content type with the boundary.
        if (!jsonBody && entry.first.compare("Content-type", Qt::CaseInsensitive) == 0)
            continue;
        // An empty header is sent empty; a null value would drop it.
        const QByteArray value = entry.second.toUtf8();
        request.setRawHeader(entry.first, value.isNull() ? QByteArray("") : value);
    }
    return request;
}

void NetService::get2(const QString& path, const GetOptions& options, NetReply done)
{
    QUrl url = resolve(path);
    if (!options.query.isEmpty()) {
        QStringList pairs;
        // A query already in the path stays in front: "list?page=1" with size=20 gives
        // "page=1&size=20".
        if (url.hasQuery())
            pairs.append(url.query(QUrl::FullyEncoded));
        // Key and value are encoded separately, so a value "a&b" travels as "a%26b" and cannot
        // start a new pair.
        for (const auto& [key, value] : options.query)
            pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
        url.setQuery(pairs.join(QLatin1Char('&')), QUrl::TolerantMode);
    }
    QNetworkReply* reply = m_manager.get(request(url, true));
    watch(reply, Verb::get, path, options.sendTimeoutMs.value_or(kTimeoutMs), nullptr, std::move(done), options.quiet);
}

void NetService::post2(const QString& path, const PostBody& body, NetReply done, CancelToken* cancel)
{
    const QUrl url = resolve(path);
    QNetworkReply* reply = nullptr;
    if (const auto* file = std::get_if<MultipartFile>(&body)) {
        auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // The form owns the file, and the form is handed to the reply below. The file thus stays
        // open for the whole upload and goes away with the reply.
        auto* data = new QFile(file->filePath, form);
        if (!data->open(QIODevice::ReadOnly)) {
            delete form;
            llog().e(QStringLiteral("upload: cannot open ") + file->filePath);
            toast(QStringLiteral("net error unknown"));
            // Queued, so the callback comes after post2() has returned, as it does for a request
            // that was sent.
            QMetaObject::invokeMethod(this, [done] { done(QString()); }, Qt::QueuedConnection);
            return;
        }
        QHttpPart part;
        QString name = file->fileName;
        // A quote would end the quoted file name early in the header, so it is replaced: a"b.ttf
        // becomes a_b.ttf.
        name.replace(QLatin1Char('"'), QLatin1Char('_'));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file->partName, name));
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        part.setBodyDevice(data);
        form->append(part);
        reply = m_manager.post(request(url, false), form);
        form->setParent(reply);
    } else {
        const auto* json = std::get_if<Json>(&body);
        // A body that is neither a file nor JSON is sent as an empty JSON object.
        const QByteArray bytes = json ? QByteArray::fromStdString(JsonText::encodeUtf8(*json)) : QByteArrayLiteral("{}");
        QNetworkRequest r = request(url, true);
        // Setting a header again moves it to the end: only add it when the defaults lack it.
        if (!json && !r.hasRawHeader("Content-type"))
            r.setRawHeader("Content-type", "application/json");
        reply = m_manager.post(r, bytes);
    }
    watch(reply, Verb::post, path, kTimeoutMs, cancel, std::move(done));
}

void NetService::put(const QString& path, NetReply done)
{
    QNetworkReply* reply = m_manager.put(request(resolve(path), true), QByteArray());
    watch(reply, Verb::put, path, kTimeoutMs, nullptr, std::move(done));
}

void NetService::watch(QNetworkReply* reply, Verb verb, const QString& path, qint64 sendTimeoutMs, CancelToken* cancel,
                       NetReply done, bool quiet)
{
    auto* w = new ReplyWatch(reply, {kTimeoutMs, sendTimeoutMs, kTimeoutMs, kMaxReplyBytes, kDeadlineMs}, cancel);
    // The body is taken as it comes and the transfer kept a little ahead of it, so a reply past
    // the cap is stopped there and never piles up in the toolkit's buffers meanwhile.
    reply->setReadBufferSize(kReadAheadBytes);
    // Creates the empty entry that marks this reply as still being collected; the handlers below
    // look it up.
    m_bodies[reply];
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, w] {
        const auto it = m_bodies.find(reply);
        // No entry means the body was dropped at the cap, so late data is not collected again.
        if (it == m_bodies.end())
            return;
        it->second.append(reply->readAll());
        if (it->second.size() > kMaxReplyBytes) {
            // Erased before the abort, because the finished handler works on the same map and may
            // run during that call. The iterator must not be used afterwards.
            m_bodies.erase(it);
            w->abort(ReplyAbort::tooLarge);
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, verb, path, quiet, done = std::move(done)] {
        // Deleted later, since this runs inside the reply's own signal and finish() still reads
        // from it.
        reply->deleteLater();
        QByteArray body;
        if (const auto it = m_bodies.find(reply); it != m_bodies.end()) {
            body = std::move(it->second);
            // The entry is gone before the caller's callback runs, so the callback can start new
            // requests without meeting this one in the map.
            m_bodies.erase(it);
        }
        finish(reply, std::move(body), verb, path, done, quiet);
    });
}

void NetService::finish(QNetworkReply* reply, QByteArray body, Verb verb, const QString& path, const NetReply& done, bool quiet)
{
    const auto* w = reply->findChild<ReplyWatch*>();
    // The abort kind is examined first because an aborted reply also carries a network error,
    // which would hide the real reason. Each path below calls done exactly once.
    const ReplyAbort aborted = w ? w->abortKind() : ReplyAbort::none;
    const QString address = loggable(reply->url());

    // A cancelled request is only logged: it shows no toast and does not count as an outage.
    if (aborted == ReplyAbort::cancel) {
        if (verb == Verb::get)
            llog().d(QStringLiteral("post2 err :") + QStringLiteral("cancel"));
        llog().d(QStringLiteral("主动cancel请求 : ") + path);
        done(QString());
        return;
    }
    if (aborted != ReplyAbort::none) {
        const QString kind = abortKindName(aborted);
        // A reply that is too large came from a service that does answer, so it gets its own
        // toast. The other abort kinds are treated as network failures.
        if (aborted == ReplyAbort::tooLarge)
            failed(verb, path, QStringLiteral("net error ") + kind, kind + QLatin1Char(' ') + address, quiet);
        else
            networkFailed(verb, path, kind + QLatin1Char(' ') + address, quiet);
        done(QString());
        return;
    }

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    // Comes before the transport test because Qt also sets an error for statuses such as 404,
    // which would otherwise be toasted as an unknown transport failure.
    if (statusAttribute.isValid() && status != 200) {
        done(QString());
        return;
    }
    // Without a status no HTTP reply arrived; with status 200 an error means that the transfer
    // broke off.
    if (!statusAttribute.isValid() || reply->error() != QNetworkReply::NoError) {
        const QString kind = transportKind(reply->error());
        if (kind == QLatin1String("connectionError"))
            networkFailed(verb, path, kind + QLatin1Char(' ') + address, quiet);
        else
            failed(verb, path, QStringLiteral("net error ") + kind, kind + QLatin1Char(' ') + address, quiet);
        done(QString());
        return;
    }
    // The service answers again: the next outage is news.
    m_lastNetworkFailureMs.reset();

    // Takes up what arrived after the last readyRead, so the parser sees the whole body.
    body.append(reply->readAll());
    Json parsed;
    qint64 ret = 0;
    QString problem;
    if (!isJsonContentType(reply->header(QNetworkRequest::ContentTypeHeader).toString())) {
        problem = QStringLiteral("the reply is no JSON");
    } else {
        try {
            parsed = JsonText::parseUtf8(body, "reply");
            const auto it = parsed.is_object() ? parsed.find("ret") : parsed.end();
            // ret must be a JSON integer: a text "200" or a fraction is refused, and so is a reply
            // whose top level is an array.
            if (!parsed.is_object() || it == parsed.end() || !it->is_number_integer())
                problem = QStringLiteral("the reply has no integer ret");
            else
                ret = it->get<qint64>();
        } catch (const ModelReadError& error) {
            problem = error.error().message;
        }
    }
    if (!problem.isEmpty()) {
        failed(verb, path, QStringLiteral("net error unknown"), problem + QLatin1Char(' ') + address, quiet);
        done(QString());
        return;
    }

    if (network_code::isSuccess(ret)) {
        // The caller gets the whole reply object encoded again, ret included, and not just its
        // data.
        done(JsonText::encode(parsed));
        return;
    }
    m_retCodes.add(int(ret));
    // These two codes are counted above but neither logged nor toasted; the caller just gets the
    // empty text.
    if (ret == 2021 || ret == 4002) {
        done(QString());
        return;
    }
    llogT().e(address + QStringLiteral(" 接口状态码错误: ") + QString::fromUtf8(body));
    const std::optional<NetworkCode> code = network_code::fromCode(int(ret));
    // A code without an entry in the table still gets a general toast, and its number goes to the
    // log.
    if (!code) {
        failed(verb, path, QStringLiteral("net error unknown"), QStringLiteral("Invalid NetworkCode ") + QString::number(ret),
               quiet);
        done(QString());
        return;
    }
    // quiet holds back only the toast; the error was logged above in any case.
    if (!quiet)
        toast(network_code::toastKey(*code));
    done(QString());
}

void NetService::failed(Verb verb, const QString&, const QString& toastText, const QString& log, bool quiet)
{
    // Only logs and toasts. The caller must still call done itself.
    llogT().e(QStringLiteral("net error :") + log);
    if (verb == Verb::get)
        llog().d(QStringLiteral("post2 err :") + log);
    if (!quiet)
        toast(toastText);
}

void NetService::networkFailed(Verb verb, const QString& path, const QString& log, bool quiet)
{
    const qint64 now = appClock().nowMs();
    // The quiet time runs from the latest failure, not from the latest toast. If it were 10
    // seconds, failures at 0, 8 and 16 would toast only once, since each follows the one before by
    // 8.
    const bool sameOutage = m_lastNetworkFailureMs && now - *m_lastNetworkFailureMs < kNetworkToastQuietMs;
    // A quiet failure leaves the time alone; otherwise it would swallow the toast of the next
    // request that should show one.
    if (!quiet)
        m_lastNetworkFailureMs = now;
    failed(verb, path, QStringLiteral("NetworkCode6"), log, quiet || sameOutage);
}

void NetService::toast(const QString& text) const
{
    // Calling an empty std::function throws, so a service without a toast handler stays silent
    // instead.
    if (m_toast)
        m_toast(text);
}

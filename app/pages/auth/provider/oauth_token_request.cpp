/*
 * Exchanges an authorization code for a token with one form POST. post sends what formBody builds
 * and hands the finished reply to tokenOf, which sorts it into a token, an unreadable reply or a
 * reply without a token. Failures reach the caller's callback as a kind in the result, not as an
 * exception. The requests share one network manager.
 */
#include "pages/auth/provider/oauth_token_request.h"

#include "common/log/llog.h"
#include "manager/net/reply_watch.h"
#include "pages/edit/models/base/json_reader.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace OAuthTokenRequest {
namespace
{

// Goes with the application object, never after it.
QNetworkAccessManager& manager()
{
    // The application object must exist before the first call, since it becomes the parent.
    static QNetworkAccessManager* instance = new QNetworkAccessManager(QCoreApplication::instance());
    return *instance;
}

void addField(QByteArray& body, const char* name, const QString& value)
{
    // The first field gets no separator. Values are percent-encoded, names are not: code "a/b"
    // gives "code=a%2Fb".
    if (!body.isEmpty())
        body += '&';
    body += name;
    body += '=';
    body += QUrl::toPercentEncoding(value);
}

} // namespace

QByteArray formBody(const OAuthInfoModel& model, const QString& code)
{
    QByteArray body;
    addField(body, "code", code);
    addField(body, "client_id", model.clientId);
    addField(body, "client_secret", model.clientSecret);
    addField(body, "redirect_uri", model.redirectUri);
    if (!model.grantType.isEmpty())
        addField(body, "grant_type", model.grantType);
    return body;
}

ThirdTokenResult tokenOf(const OAuthInfoModel& model, const QByteArray& body)
{
    Json reply;
    try {
        reply = JsonText::parseUtf8(body, "token reply");
    } catch (const ModelReadError& error) {
        llog().e(QStringLiteral("token reply: ") + error.error().message);
        return {QString(), ThirdLoginFailure::badTokenReply};
    }
    if (!reply.is_object()) {
        llog().e(QStringLiteral("token reply: no JSON object"));
        return {QString(), ThirdLoginFailure::badTokenReply};
    }
    // The type is checked before get, which throws on a value that is no string. The log names the
    // key only, not the reply's content.
    const auto it = reply.find(model.tokenKey().toStdString());
    if (it == reply.end() || !it->is_string() || it->get<std::string>().empty()) {
        llog().d(QStringLiteral("token reply without ") + model.tokenKey());
        return {QString(), ThirdLoginFailure::noToken};
    }
    return {QString::fromStdString(it->get<std::string>()), ThirdLoginFailure::none};
}

void post(const OAuthInfoModel& model, const QString& code, std::function<void(ThirdTokenResult)> done)
{
    QNetworkRequest request{QUrl(model.tokenUrl)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // One request per sign-in: nothing to keep the connection open for.
    request.setRawHeader("Connection", "close");
    QNetworkReply* reply = manager().post(request, formBody(model, code));
    // Each of the three time limits is 15,000 ms, and the size limit is 1,048,576 bytes.
    auto* watch = new ReplyWatch(reply, {kTimeoutMs, kTimeoutMs, kTimeoutMs, kMaxReplyBytes});
    llog().d(QStringLiteral("token request sent"));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, watch, model, done = std::move(done)] {
        // Deferred, because this handler runs inside the reply's own signal.
        reply->deleteLater();
        // Fails here on an abort by the watch, or on an error without an HTTP status such as a
        // refused connection. A 400 sets error() too but has a status, so its body still reaches
        // tokenOf.
        if (watch->abortKind() != ReplyAbort::none || (reply->error() != QNetworkReply::NoError &&
                                                       !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())) {
            llog().e(QStringLiteral("token request failed: ") + reply->errorString());
            return done({QString(), ThirdLoginFailure::badTokenReply});
        }
        done(tokenOf(model, reply->readAll()));
    });
}

} // namespace OAuthTokenRequest

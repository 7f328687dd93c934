/*
 * Extracts a share code from pasted text, asks the service for its label and adapts the copy for
 * local use. Text without a valid code takes a queued path that sends nothing, so its callback
 * still runs after the call has returned.
 */
#include "pages/share_template/provider/share_code.h"

#include "common/clock/clock.h"
#include "common/extension/date_time_extension.h"
#include "manager/net/net_service_share.h"
#include "manager/net/path_segment.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ShareCode {

std::optional<QString> shareCodeOf(const QString& text)
{
    // The shortest run between two marks that crosses no line break.
    static const QRegularExpression pair(QStringLiteral("\u272A([^\\n\\r\\x{2028}\\x{2029}]*?)\u272A"));
    // A mark whose line ends before a second one is skipped: "✪ab", a line break, then "✪cd✪"
    // gives "cd". Only the first match is examined, so an invalid first pair gives none even if a
    // valid one follows.
    const QRegularExpressionMatch match = pair.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString code = match.captured(1);
    if (!pathSegment(code, SegmentRule::code))
        return std::nullopt;
    return code;
}

void getShareTemplate(NetService& net, const QString& text, std::function<void(std::optional<TemplateModel>)> done)
{
    const std::optional<QString> code = shareCodeOf(text);
    if (!code) {
        QMetaObject::invokeMethod(&net, [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    NetServiceShare::getShareTemplate(net, *code, [code = *code, done = std::move(done)](ModelResult<std::optional<TemplateModel>> got) {
        // A failed request and an unknown code look the same to the caller.
        if (!got.ok() || !got.value())
            return done(std::nullopt);
        TemplateModel received = *got.value();
        // One clock reading feeds both the text times and the numeric stamp, so they describe the
        // same moment.
        const qint64 now = appClock().nowMs();
        const QString stamp = DateTimeExtension::format(QDateTime::fromMSecsSinceEpoch(now), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        received.createTime = stamp;
        received.updateTime = stamp;
        received.updateTimeStamp = now;
        received.localUUID = code;
        received.localShareID = code;
        done(received);
    });
}

} // namespace ShareCode

#pragma once
// The shared shape of the service operations: an empty reply text (a failed request, already
// reported by the client) gives the operation's empty value; any other text is decoded, and a
// reply that does not fit its records reaches the caller as the error of the result.
#include "manager/net/net_service.h"
#include "pages/edit/models/base/json_reader.h"

#include <QMetaObject>

#include <functional>

template <class T>
using NetDone = std::function<void(ModelResult<T>)>;

template <class T, class Decode>
NetReply decodedReply(T emptyValue, Decode decode, NetDone<T> done)
{
    return [emptyValue = std::move(emptyValue), decode = std::move(decode), done = std::move(done)](const QString& text) {
        if (text.isEmpty()) {
            done(emptyValue);
            return;
        }
        done(JsonText::catching([&] { return decode(text); }));
    };
}

// For a request that cannot be sent (its file cannot be read): the error, delivered later.
template <class T>
void deliverError(NetService& net, const QString& problem, NetDone<T> done)
{
    QMetaObject::invokeMethod(
        &net, [problem, done = std::move(done)] { done(ModelError{ModelError::Kind::format, problem}); },
        Qt::QueuedConnection);
}

// For a request that is not sent (a text from outside failed its check): the empty value,
// delivered later like any reply.
template <class T>
void deliverEmpty(NetService& net, T emptyValue, NetDone<T> done)
{
    QMetaObject::invokeMethod(
        &net, [emptyValue = std::move(emptyValue), done = std::move(done)] { done(emptyValue); }, Qt::QueuedConnection);
}

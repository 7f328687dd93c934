/*
 * Checks the HTTP client itself: headers, bodies and queries, how replies are judged, time and
 * size limits, cancelling, and the single shared instance. Most tests use the fixture's client and
 * fake service, but those that need exact header lines, a refused connection or fresh state build
 * their own. A failed request ends with an empty text in its callback; what went wrong shows in
 * the message passed to the toast sink and in the code on retCodeStream(). Time limits run on the
 * fixture's clock, so a test first waits until the request is under way and then moves the clock
 * by hand.
 */
#include "net_fixture.h"

#include "drip_reply.h"
#include "manager/net/cancel_token.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <iostream>

namespace {

// Reads one raw request off the socket (the fake service drops empty header values, so the
// exact header lines are read here) and answers it with a success envelope.
class RawCapture {
public:
    RawCapture()
    {
        // Without a port number the system picks a free one, so captures never clash; baseUrl()
        // asks for it afterwards.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            // The socket is also the context object, so the connection to the lambda ends together
            // with the socket.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                raw += socket->readAll();
                // A request may arrive in pieces. The bytes are gathered until the empty line that
                // ends the headers, and only then is an answer sent.
                if (!raw.contains("\r\n\r\n"))
                    return;
                const QByteArray body = R"({"ret":200,"msg":"ok","data":null})";
                // The exact length and "Connection: close" tell the client where the reply ends,
                // so its callback runs at once instead of waiting for more.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closes only after the pending bytes are written; abort() would throw the answer
                // away.
                socket->disconnectFromHost();
            });
        });
    }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    // The header lines in the order sent, as name and value.
    QList<QPair<QByteArray, QByteArray>> headers() const
    {
        QList<QPair<QByteArray, QByteArray>> lines;
        const QList<QByteArray> all = raw.left(raw.indexOf("\r\n\r\n")).split('\n');
        // Starts at 1 to skip the request line. Splitting at '\n' leaves a '\r' on each line,
        // which trimmed() removes.
        for (qsizetype i = 1; i < all.size(); ++i) {
            const QByteArray line = all[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Only the first colon separates name and value, as a value such as a host with its
            // port may hold another.
            lines.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        return lines;
    }

    QTcpServer server;
    // Everything received so far. It is never cleared, so one capture serves one request.
    QByteArray raw;
};

TEST_F(NetFixture, SendsTheNineDefaultHeadersInOrderUnderTheirExactNames)
{
    const NetHeaders expected = API::defHeaders(QStringLiteral("1.2.0"));
    // The system name and version depend on the machine, so they are taken from defHeaders(). The
    // remaining values are written out, so a change to them is noticed.
    const QByteArray os = expected.value("os").toUtf8();
    const QList<QPair<QByteArray, QByteArray>> nine = {
        {"Accept", "application/json,text/json,text/javascript,text/plain,text/html"},
        {"Content-type", "application/json"},
        {"accessToken", ""},
        {"language", "de"},
        {"os", os},
        {"osVersion", expected.value("osVersion").toUtf8()},
        {"deviceModel", os},
        {"appVersion", "1.2.0"},
        {"model", ""},
    };
    // Every verb, a POST with and without a body among them, sends the defaults in their order.
    const struct {
        const char* name;
        std::function<void(NetService&, NetReply)> send;
    } verbs[] = {
        {"get", [](NetService& c, NetReply d) { c.get2(QStringLiteral("/api/x"), d); }},
        {"post without body", [](NetService& c, NetReply d) { c.post2(QStringLiteral("/api/x"), {}, d); }},
        {"post with body", [](NetService& c, NetReply d) { c.post2(QStringLiteral("/api/x"), Json{{"a", 1}}, d); }},
        {"put", [](NetService& c, NetReply d) { c.put(QStringLiteral("/api/x"), d); }},
    };
    for (const auto& verb : verbs) {
        SCOPED_TRACE(verb.name);
        // Declared before the client and so destroyed after it: the server is still there while
        // the client shuts down.
        RawCapture capture;
        NetService client(capture.baseUrl(), API::defHeaders(QStringLiteral("1.2.0")));
        // The empty first argument leaves the token as it is, so accessToken is still sent, with
        // an empty value.
        client.updateHeaders({}, QStringLiteral("de"));
        run([&](NetReply done) { verb.send(client, done); });

        QList<QPair<QByteArray, QByteArray>> sent;
        for (const auto& header : capture.headers()) {
            // Qt adds headers of its own, such as Host. Only names from the list are kept,
            // compared without regard to case, so a wrongly spelled header stays in and fails the
            // exact comparison below.
            for (const auto& wanted : nine) {
                if (wanted.first.compare(header.first, Qt::CaseInsensitive) == 0)
                    sent.append(header);
            }
        }
        // Compares spelling, values and order at once; a header that is missing or sent twice
        // fails as well.
        EXPECT_EQ(sent, nine);
    }
    // The comparison above would also pass if both sides were empty, so the values from the
    // machine are checked here.
    EXPECT_FALSE(expected.value("os").isEmpty());
    EXPECT_FALSE(expected.value("osVersion").isEmpty());
}

TEST_F(NetFixture, BodiesOfTheThreeVerbs)
{
    service.reply("/api/v", CannedReply::envelope(200));
    // A POST without data still sends "{}", while GET and PUT send no body. With data, the keys
    // keep the order given, b before a, and are not sorted.
    struct Case {
        const char* name;
        std::function<void(NetReply)> send;
        const char* method;
        const char* body;
    } cases[] = {
        {"post without body", [&](NetReply d) { net.post2(QStringLiteral("/api/v"), {}, d); }, "POST", "{}"},
        {"post with body", [&](NetReply d) { net.post2(QStringLiteral("/api/v"), Json{{"b", 1.5}, {"a", 2}}, d); },
         "POST", R"({"b":1.5,"a":2})"},
        {"get", [&](NetReply d) { net.get2(QStringLiteral("/api/v"), d); }, "GET", ""},
        {"put", [&](NetReply d) { net.put(QStringLiteral("/api/v"), d); }, "PUT", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.send);
        const RecordedRequest request = service.last();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.body, c.body);
        // The JSON type is sent even where there is no body.
        EXPECT_EQ(request.header("Content-type"), "application/json");
    }
}

TEST_F(NetFixture, QueryParametersAreEncoded)
{
    service.reply("/api/q", CannedReply::envelope(200));
    run([&](NetReply d) {
        net.get2(QStringLiteral("/api/q"), GetOptions{{{QStringLiteral("model"), QStringLiteral("P1 S&x=ü")}}, {}}, d);
    });
    // The space becomes %20, '&' %26, '=' %3D, and the ü its two UTF-8 bytes C3 and BC. Left bare,
    // the '&' would start a second parameter.
    EXPECT_EQ(service.last().query, "model=P1%20S%26x%3D%C3%BC");
}

TEST_F(NetFixture, SuccessfulReplyKeepsKeyOrderAndNumberForms)
{
    CannedReply reply;
    // Code 2018 counts as a success just like 200.
    reply.body = R"({"ret":2018,"msg":"ok","data":{"b":1.0,"a":2}})";
    service.reply("/api/ok", reply);
    const auto result = run([&](NetReply d) { net.get2(QStringLiteral("/api/ok"), d); });
    // The callback gets the whole envelope as text. The number 1.0 must not turn into 1, and b
    // must stay before a, since callers parse this text again.
    EXPECT_EQ(*result, QStringLiteral(R"({"ret":2018,"msg":"ok","data":{"b":1.0,"a":2}})"));
    EXPECT_TRUE(toasts.isEmpty());
}

// One row of the failure table: a reply, whether the caller gets a text, the messages shown, and
// the code left on the stream.
struct FailureCase {
    const char* name;
    CannedReply reply;
    bool succeeds;
    QStringList toasts;
    // Stays 0 unless the envelope brought a failing code; successes, HTTP errors and unreadable
    // replies do not publish one.
    int streamValue;
};

CannedReply withStatus(int status, const std::string& body)
{
    CannedReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// Sets the content type apart from the body, since the client judges both: valid JSON sent as
// text/plain is refused.
CannedReply withType(const std::string& body, const std::string& type)
{
    CannedReply reply;
    reply.body = body;
    reply.contentType = type;
    return reply;
}

// The service closes the connection without an answer, which the client treats as a network error.
CannedReply dropped()
{
    CannedReply reply;
    reply.mode = CannedReply::Mode::drop;
    return reply;
}

TEST_F(NetFixture, FailureTable)
{
    // The rows fall into groups. HTTP errors fail silently, even when the body says ret 200.
    // Failing codes are published, most with a message: 2002 and 4004 share the one for 500, 4002
    // and 2021 show none, and an unlisted code such as 1234 gets the general text. Replies that
    // are not a JSON object with an integer ret get that text too but publish nothing; 200.0 is
    // not taken for 200.
    const FailureCase cases[] = {
        {"ret 200", CannedReply::envelope(200), true, {}, 0},
        {"ret 2018", CannedReply::envelope(2018), true, {}, 0},
        {"http 500", withStatus(500, R"({"ret":200,"msg":"ok"})"), false, {}, 0},
        {"http 401", withStatus(401, "{}"), false, {}, 0},
        {"http 404", withStatus(404, "{}"), false, {}, 0},
        {"ret 2003", CannedReply::envelope(2003), false, {"NetworkCode2003"}, 2003},
        {"ret 2002", CannedReply::envelope(2002), false, {"NetworkCode500"}, 2002},
        {"ret 4004", CannedReply::envelope(4004), false, {"NetworkCode500"}, 4004},
        {"ret 2012 (no catalog key)", CannedReply::envelope(2012), false, {"NetworkCode2012"}, 2012},
        {"ret 4002", CannedReply::envelope(4002), false, {}, 4002},
        {"ret 2021", CannedReply::envelope(2021), false, {}, 2021},
        {"ret 1234", CannedReply::envelope(1234), false, {"net error unknown"}, 1234},
        {"not json", withType("<html>busy</html>", "text/html"), false, {"net error unknown"}, 0},
        {"json as text/plain", withType(R"({"ret":200,"msg":"ok"})", "text/plain"), false, {"net error unknown"}, 0},
        {"json list", withType("[1,2]", "application/json"), false, {"net error unknown"}, 0},
        {"no ret", withType(R"({"msg":"ok"})", "application/json"), false, {"net error unknown"}, 0},
        {"ret 200.0", withType(R"({"ret":200.0,"msg":"ok"})", "application/json"), false, {"net error unknown"}, 0},
        {"dropped connection", dropped(), false, {"NetworkCode6"}, 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new client, so its stream starts at 0 and a message shown for an earlier
        // row cannot hold back the next one.
        NetService client(QString::fromStdString(service.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")));
        QStringList seen;
        client.setToastSink([&seen](const QString& text) { seen.append(text); });
        service.reply("/api/f", c.reply);
        const auto result = run([&](NetReply d) { client.post2(QStringLiteral("/api/f"), {}, d); });
        // Tells a callback that never came from one that brought an empty text; the latter is the
        // normal form of a failure.
        ASSERT_TRUE(result);
        EXPECT_EQ(!result->isEmpty(), c.succeeds);
        EXPECT_EQ(seen, c.toasts);
        EXPECT_EQ(client.retCodeStream().value(), c.streamValue);
    }
}

TEST_F(NetFixture, LateListenerGetsTheLatestCodeFirst)
{
    std::vector<int> early;
    // Listening delivers the current value at once, which is 0 here as no code has failed yet. The
    // returned subscription is kept because resetting it ends the delivery.
    auto earlySub = net.retCodeStream().listen([&](const int& code) { early.push_back(code); });
    service.reply("/api/a", CannedReply::envelope(2009));
    service.reply("/api/b", CannedReply::envelope(4002));
    // run() waits for each reply, so the two codes reach the stream in this order.
    run([&](NetReply d) { net.get2(QStringLiteral("/api/a"), d); });
    run([&](NetReply d) { net.get2(QStringLiteral("/api/b"), d); });

    std::vector<int> late;
    auto lateSub = net.retCodeStream().listen([&](const int& code) { late.push_back(code); });
    EXPECT_EQ(early, (std::vector<int>{0, 2009, 4002}));
    EXPECT_EQ(late, (std::vector<int>{4002}));
    // After the reset a further failing code is published, but this listener's list must not grow.
    lateSub.reset();
    run([&](NetReply d) { net.get2(QStringLiteral("/api/a"), d); });
    EXPECT_EQ(late, (std::vector<int>{4002}));
}

TEST_F(NetFixture, ReceiveTimeoutAfterFifteenSecondsOnTheClock)
{
    CannedReply held = CannedReply::envelope(200);
    // The service accepts the request but keeps its answer back until releaseHeld().
    held.mode = CannedReply::Mode::hold;
    service.reply("/api/slow", held);
    std::optional<QString> result;
    net.get2(QStringLiteral("/api/slow"), [&](const QString& text) { result = text; });
    // The clock may only move once the client is waiting for the reply. Moved earlier, the time
    // would pass before the limit began to count.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1 && net.requestsAwaitingReply() == 1; }));

    // Stops one millisecond short of the limit, so the callback must not run yet, even after
    // pending events are handled. The next single millisecond has to trigger it.
    clock.advance(NetService::kTimeoutMs - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QString());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("NetworkCode6")});
    // Lets the service finish the request it still holds, so nothing is left waiting when the
    // fixture ends.
    service.releaseHeld();
}

TEST_F(NetFixture, AReplyThatDripsEndsTwoMinutesAfterItsRequest)
{
    // A byte a second keeps the idle limit from ever striking.
    const qint64 twoMinutes = 2 * 60'000;
    struct Case {
        const char* name;
        std::function<void(NetService&, const QString&, NetReply)> start;
    };
    const Case cases[] = {
        {"get2", [](NetService& n, const QString& path, NetReply d) { n.get2(path, d); }},
        {"post2", [](NetService& n, const QString& path, NetReply d) { n.post2(path, {}, d); }},
        {"put", [](NetService& n, const QString& path, NetReply d) { n.put(path, d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path of its own for each verb keeps the count of sent bytes apart from the replies of
        // the earlier cases.
        const std::string path = std::string("/api/drip/") + c.name;
        // With one byte a second, the 300 characters last longer than the 130 seconds watched, so
        // the reply cannot end by being complete.
        CannedReply drip = CannedReply::envelope(200, "\"" + std::string(300, 'x') + "\"");
        drip.mode = CannedReply::Mode::drip;
        // A type the server does not compress: compressed, the bytes would wait for the end.
        drip.contentType = "application/json; charset=utf-8";
        service.reply(path, drip);
        // The client and its message list are shared by the three cases, so the messages of the
        // case before have to go.
        toasts.clear();
        std::optional<QString> result;
        c.start(net, QString::fromStdString(path), [&](const QString& text) { result = text; });
        ASSERT_TRUE(waitFor([&] { return net.requestsAwaitingReply() == 1; }));

        // Moves the clock in steps of 1000 ms, for at most 130 seconds, and gives the time at
        // which the result came, or nothing if it never did.
        const std::optional<qint64> endedAt =
            dripUntil(service, path, clock, 1000, twoMinutes + 10'000, [&] { return result.has_value(); },
                      [&] { return net.bytesHeld(); });
        ASSERT_TRUE(endedAt) << "still open after " << (twoMinutes + 10'000) / 1000 << " s";
        // The limit of 120,000 ms is a multiple of the step, so the end can be expected at exactly
        // that time.
        EXPECT_EQ(*endedAt, twoMinutes);
        EXPECT_EQ(*result, QString());
        EXPECT_EQ(toasts, QStringList{QStringLiteral("NetworkCode6")});
        // A request that was given up must also release its reply object, not just call back.
        EXPECT_EQ(net.openReplies(), 0);
    }
}

TEST_F(NetFixture, RefusedLargeRepliesLeaveNothingHeld)
{
    // Three requests of the start-up answered with 300 MiB each, past the cap of the client. A
    // reply that announces its length is refused before its body; one that does not is read up
    // to the cap and no further. The server's count shows what the client let in.
    constexpr size_t kReplyBytes = 300u << 20;
    constexpr int kRequests = 3;
    // Socket buffers of the loopback connection on both sides.
    constexpr qint64 kInFlight = 16 << 20;
    // The limits cover all three requests together. With an announced length nothing may be held;
    // without one, each request may hold the cap plus the read-ahead. The sent bytes may exceed
    // that by what the socket buffers take up: for announced lengths 3 times 16 MiB, against the
    // 900 MiB on offer.
    struct Case {
        const char* name;
        bool announceLength;
        qint64 mostHeld;  // at any moment, over all three
        qint64 mostSent;
    };
    const Case cases[] = {
        {"length announced", true, 0, kRequests * kInFlight},
        {"chunked", false, kRequests * (NetService::kMaxReplyBytes + NetService::kReadAheadBytes),
         kRequests * (NetService::kMaxReplyBytes + kInFlight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // The service counts over its whole life, so the count before the case is subtracted at
        // the end.
        const size_t floodedBefore = service.floodedBytes();
        std::vector<std::optional<QString>> results(kRequests);
        int answered = 0;
        // Starts at -1, which no measurement gives, so the check for 0 cannot pass if the last
        // callback never ran.
        qint64 heldAtLastRefusal = -1;
        qint64 peak = 0;
        for (int i = 0; i < kRequests; ++i) {
            const std::string path = std::string("/api/large/") + (c.announceLength ? "sized/" : "chunked/") + std::to_string(i);
            CannedReply flood;
            flood.mode = CannedReply::Mode::flood;
            flood.floodBytes = kReplyBytes;
            flood.announceLength = c.announceLength;
            flood.contentType = "application/json; charset=utf-8";
            service.reply(path, flood);
            net.get2(QString::fromStdString(path), [&, i](const QString& text) {
                results[i] = text;
                // Measured inside the last callback: the bytes of a refused reply have to be gone
                // before the caller hears of the refusal, not some time after.
                if (++answered == kRequests)
                    heldAtLastRefusal = net.bytesHeld();
            });
        }
        // Hundreds of MiB cross the loopback before the refusals: a wait far past the usual
        // one, for the sanitizer build.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The peak is sampled each time the wait tests its condition, while events are being
            // handled in between.
            peak = std::max(peak, net.bytesHeld());
            return answered == kRequests;
        }, 180'000));
        const qint64 sent = qint64(service.floodedBytes() - floodedBefore);
        std::cout << c.name << ": held at most " << (peak >> 20) << " MiB, at the last refusal " << heldAtLastRefusal
                  << " bytes; the server sent " << (sent >> 20) << " MiB\n";
        for (const std::optional<QString>& result : results)
            EXPECT_EQ(*result, QString());
        EXPECT_EQ(heldAtLastRefusal, 0);
        EXPECT_LE(peak, c.mostHeld);
        // Had the client gone on reading and thrown the bytes away, memory would look fine but
        // this count would approach 900 MiB.
        EXPECT_LE(sent, c.mostSent);
        EXPECT_EQ(net.openReplies(), 0);
        // Each refusal shows its own message; the grouping of messages applies to network errors.
        EXPECT_EQ(toasts, QStringList(kRequests, QStringLiteral("net error unknown")));
    }
}

TEST_F(NetFixture, ConnectionRefusedShowsTheNetworkErrorMessage)
{
    // Listening for a moment yields a port that was free. Once it is closed, a connection to it is
    // refused at once, without waiting for a time limit.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    NetService client(QStringLiteral("http://127.0.0.1:%1").arg(port), API::defHeaders(QStringLiteral("1.2.0")));
    QStringList seen;
    client.setToastSink([&seen](const QString& text) { seen.append(text); });
    const auto result = run([&](NetReply d) { client.get2(QStringLiteral("/api/x"), d); });
    EXPECT_EQ(*result, QString());
    EXPECT_EQ(seen, QStringList{QStringLiteral("NetworkCode6")});
}

TEST_F(NetFixture, OneOutageIsOneMessageNotOnePerRequest)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    NetService client(QStringLiteral("http://127.0.0.1:%1").arg(port), API::defHeaders(QStringLiteral("1.2.0")));
    QStringList seen;
    client.setToastSink([&seen](const QString& text) { seen.append(text); });
    // Starts all requests before waiting for the first answer, as a page that loads several lists
    // would. The wait also keeps the counter alive until the last callback has used it.
    const auto burst = [&](int requests) {
        int answered = 0;
        for (int i = 0; i < requests; ++i)
            client.get2(QStringLiteral("/api/list/%1").arg(i), [&](const QString&) { ++answered; });
        EXPECT_TRUE(waitFor([&] { return answered == requests; }));
    };
    // A reload and a picker that opens right after: one message.
    burst(3);
    // Half of the quiet time has passed, so the failures of the second burst must not show another
    // message.
    clock.advance(NetService::kNetworkToastQuietMs / 2);
    burst(2);
    EXPECT_EQ(seen, QStringList{QStringLiteral("NetworkCode6")});
    // A later failure is news again.
    clock.advance(NetService::kNetworkToastQuietMs);
    // One and a half quiet times have passed since the message and a whole one since the last
    // failure. The result is the same whichever of the two the client counts from.
    burst(2);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("NetworkCode6"), QStringLiteral("NetworkCode6")}));
}

TEST_F(NetFixture, CancelledPostGivesEmptyTextWithoutToast)
{
    CannedReply held = CannedReply::envelope(200);
    held.mode = CannedReply::Mode::hold;
    service.reply("/api/slow", held);
    CancelToken token;
    std::optional<QString> result;
    // The token is handed over by its address, so it has to outlive the request.
    net.post2(QStringLiteral("/api/slow"), {}, [&](const QString& text) { result = text; }, &token);
    // Waits until the service has the request, so cancel() meets one that is really running and
    // not one that has yet to start.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1; }));
    token.cancel();
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, QString());
    // The caller asked for the end, so it is no failure to report; the callback still runs, with
    // an empty text.
    EXPECT_TRUE(toasts.isEmpty());

    // A token cancelled before the request stops it as well.
    const auto again = run([&](NetReply d) { net.post2(QStringLiteral("/api/slow"), {}, d, &token); });
    EXPECT_EQ(*again, QString());
    EXPECT_TRUE(toasts.isEmpty());
    service.releaseHeld();
}

TEST_F(NetFixture, HeaderSetters)
{
    net.updateHeaders(QStringLiteral("t1"), QStringLiteral("fr"));
    // Empty arguments mean "leave as it is" and do not clear a header; clearing the token takes
    // cleanUserHeadrs().
    net.updateHeaders({}, {});
    EXPECT_EQ(net.headers().value("accessToken"), QStringLiteral("t1"));
    EXPECT_EQ(net.headerLang(), QStringLiteral("fr"));
    net.updateHeaders(QStringLiteral("t2"));
    EXPECT_EQ(net.headers().value("accessToken"), QStringLiteral("t2"));
    EXPECT_EQ(net.headerLang(), QStringLiteral("fr"));

    // A copy, taken before the cleaning so that each of the other entries can be compared by its
    // position.
    const NetHeaders before = net.headers();
    net.cleanUserHeadrs();
    EXPECT_EQ(net.headers().value("accessToken"), QString());
    // The token is emptied but its entry stays, so there are still nine headers in the same order.
    ASSERT_EQ(net.headers().entries().size(), 9);
    for (int i = 0; i < 9; ++i) {
        if (before.entries()[i].first != "accessToken")
            EXPECT_EQ(net.headers().entries()[i], before.entries()[i]);
    }

    net.updateAllHeaders({{"model", QStringLiteral("m")}, {"extra", QStringLiteral("x")}});
    EXPECT_EQ(net.headers().value("model"), QStringLiteral("m"));
    // A known name such as model is overwritten in its place, and an unknown one is appended: 9
    // entries become 10.
    EXPECT_EQ(net.headers().entries().size(), 10);
}

// The shared instance lives as long as the process and this test never takes it down, so the check
// for a missing init() has to come first and holds only if nothing else in the process has called
// it.
TEST(NetServiceSingleton, InitOnceThenInstance)
{
    EXPECT_THROW(
        {
            try {
                // EXPECT_THROW checks the type alone, so the text is compared in an inner handler,
                // which throws the same exception on for the outer check.
                NetService::instance();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "APIService is not initialized, call init() first");
                throw;
            }
        },
        std::logic_error);
    NetService::init(QStringLiteral("http://127.0.0.1:1"), API::defHeaders(QStringLiteral("1.0")));
    // A second init() changes nothing: address and headers below are still those of the first.
    NetService::init(QStringLiteral("http://127.0.0.1:2"), API::defHeaders(QStringLiteral("2.0")));
    EXPECT_EQ(netSerice().baseUrl(), QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(netSerice().headers().value("appVersion"), QStringLiteral("1.0"));
    EXPECT_EQ(&netSerice(), &NetService::instance());
}

TEST(NetServiceResolve, PathsJoinTheBaseAndFullAddressesStand)
{
    // The base ends with a slash and the paths start with one; the result must have a single slash
    // at the joint.
    NetService client(QStringLiteral("https://api.example/"), {});
    EXPECT_EQ(client.resolve(QStringLiteral("/api/user/login")).toString(), QStringLiteral("https://api.example/api/user/login"));
    EXPECT_EQ(client.resolve(QStringLiteral("https://cdn.example/a.png")).toString(), QStringLiteral("https://cdn.example/a.png"));
    // An address that is already encoded must be left alone: %252B may become neither %2B nor
    // %25252B. The signed share request depends on this, as its values are encoded twice.
    // FullyEncoded is asked for because the default text form of QUrl may decode some characters.
    EXPECT_EQ(client.resolve(QStringLiteral("/api/share/getAliSTS?sign=a%252B")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://api.example/api/share/getAliSTS?sign=a%252B"));
}

} // namespace

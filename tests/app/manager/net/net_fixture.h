#pragma once
// A service client pointed at a fresh fake service, on a fake clock, collecting its toasts.
#include "fake_clock.h"
#include "fake_service.h"
#include "env/env.h"
#include "manager/net/api.h"
#include "manager/net/net_operation.h"

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

inline CannedReply withStatusOf(int status)
{
    CannedReply reply;
    reply.status = status;
    reply.body = "{}";
    return reply;
}

class NetFixture : public ::testing::Test {
protected:
    NetFixture()
        : net(QString::fromStdString(service.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")))
    {
        net.setToastSink([this](const QString& text) { toasts.append(text); });
    }

    // Starts one request and runs the event loop until its callback has run.
    template <typename Start>
    std::optional<QString> run(Start start)
    {
        std::optional<QString> result;
        start([&result](const QString& text) { result = text; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result;
    }

    // Starts one operation and runs the event loop until its result has arrived.
    template <typename T, typename Start>
    ModelResult<T> result(Start start)
    {
        std::optional<ModelResult<T>> outcome;
        start([&outcome](ModelResult<T> value) { outcome.emplace(std::move(value)); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
        return outcome ? std::move(*outcome) : ModelResult<T>(ModelError{ModelError::Kind::format, QStringLiteral("no reply")});
    }

    // Runs the event loop until `done` holds.
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

    FakeClock clock;
    FakeService service;
    NetService net;
    QStringList toasts;
};

#pragma once
// A library context over a real database in a temporary folder and a client of a fresh fake
// service, with the user, the printer model and the filter in the test's hands.
#include "fake_clock.h"
#include "fake_service.h"
#include "manager/database/hive_manager.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/template_widget/provider/template_library_context.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class LibraryFixture : public ::testing::Test {
protected:
    LibraryFixture()
        : net(QString::fromStdString(service.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")))
    {
        net.setToastSink([](const QString&) {});
    }

    void SetUp() override
    {
        ASSERT_TRUE(db.initDB(dir.filePath(QStringLiteral("data"))).ok());
        context.db = &db;
        context.net = &net;
        context.localRoot = dir.filePath(QStringLiteral("data/TemplateLocal"));
        context.deviceName = [this] { return device; };
        context.user = [this] { return user; };
        context.filter = filter;
        context.saveContext = [this] {
            LabelSaveContext save;
            save.db = &db;
            save.localRoot = context.localRoot;
            save.historyRoot = dir.filePath(QStringLiteral("data/TemplateHistory"));
            save.settleDelayMs = 0;
            save.fetchPreview = [](const QString&, std::function<void(int, QByteArray)> done) { done(200, previewPng()); };
            return save;
        };
    }

    void signIn(qint64 id = 77)
    {
        user.accessToken = QStringLiteral("token");
        user.id = id;
    }

    static QByteArray previewPng();

    // Runs the event loop (and the fake clock's due timers) until `done` holds.
    bool waitFor(const std::function<bool()>& done)
    {
        return QTest::qWaitFor([&] {
            clock.advance(0);
            return done();
        }, 10000);
    }

    // A page of `count` rows with ids from `firstId`, in the reply envelope.
    static CannedReply rows(int count, int firstId = 1, const std::string& device = "M1")
    {
        std::string list;
        for (int i = 0; i < count; ++i) {
            if (i)
                list += ',';
            list += R"({"id":)" + std::to_string(firstId + i) + R"(,"name":"L)" + std::to_string(firstId + i)
                + R"(","preview":"http://127.0.0.1:1/p.png","width":50,"height":30,"device":")" + device + R"(","hasBg":true,"updateTime":"2024-01-0)"
                + std::to_string(1 + i % 9) + R"("})";
        }
        return CannedReply::envelope(200, R"({"total":100,"pageCount":3,"rows":[)" + list + "]}");
    }

    FakeClock clock;
    FakeService service;
    NetService net;
    QTemporaryDir dir;
    HiveManager db;
    QString device = QStringLiteral("M1");
    UserModel user;
    std::shared_ptr<TemplateFilterViewModel> filter = std::make_shared<TemplateFilterViewModel>();
    TemplateLibraryContext context;
};

inline QByteArray LibraryFixture::previewPng()
{
    // The smallest PNG: one white pixel.
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8/5+hHgAHggJ/PchI7wAAAABJRU5ErkJggg==");
}

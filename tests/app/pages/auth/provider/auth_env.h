#pragma once
// What the account code reaches, made real for tests: the service and the providers' token
// endpoints as fakes on 127.0.0.1, a service client on the fake clock, a database in a
// temporary folder, a recorder in place of the browser, and every log line captured.
#include "fake_clock.h"
#include "fake_service.h"
#include "common/log/llog.h"
#include "common/web/url_tool.h"
#include "env/env.h"
#include "manager/database/hive_manager.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/auth/provider/agreement_state_vm.h"
#include "pages/auth/provider/third_login.h"
#include "pages/auth/provider/user_info_view_model.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// An attempt that runs out of time after `ms` instead of 30 days, so that a test which lets it
// run out needs no 30 days of polls on the fake clock.
struct ShortPolling {
    explicit ShortPolling(qint64 ms) { ThirdLogin::installPollingTotal(ms); }
    ~ShortPolling() { ThirdLogin::installPollingTotal(0); }
    ShortPolling(const ShortPolling&) = delete;
    ShortPolling& operator=(const ShortPolling&) = delete;
};

struct AuthEnv {
    explicit AuthEnv(bool withOverlay = false)
        : net(QString::fromStdString(service.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")))
    {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(db.initDB(dir.filePath(QStringLiteral("data"))).ok());
        net.setToastSink([this](const QString& text) { toasts.append(text); });
        for (Logger* logger : {&llog().logger(), &llogT().logger()}) {
            logger->setPassEvents(true);
            logger->setSink([this](LogLevel, const QString& line) { logLines.append(line); });
        }
        UrlTool::setLauncher([this](const QString& address) {
            opened.append(address);
            return browserOpens;
        });
        const QString provider = QString::fromStdString(this->provider.baseUrl());
        settings = {QStringLiteral("apple.client"), QStringLiteral("apple-secret-jwt"), QStringLiteral("fb-client"),
                    QStringLiteral("fb0123456789abcdef0123456789abcd"), QStringLiteral("amzn1.client"),
                    QStringLiteral("amzn1.secret.0123"), provider, provider, provider, provider, provider,
                    QString::fromStdString(service.baseUrl())};
        ThirdLogin::installOAuthSettings(settings);
        UserInfoViewModel::Services services{[this]() -> NetService& { return net; },
                                             [this]() -> std::optional<HiveUserModelEx> { return db.users(); },
                                             [this](const QString& key) { toasts.append(key); }, {}, {}};
        if (!withOverlay) {
            services.showLoading = [this] { ++loadingShown; };
            services.closeLoading = [this] { ++loadingClosed; };
        }
        installUserInfoServices(services);
        userInfoViewModelProvider().reset();
        agreementStateVMProvider().reset();
    }
    ~AuthEnv()
    {
        userInfoViewModelProvider().reset();
        UrlTool::setLauncher(nullptr);
        for (Logger* logger : {&llog().logger(), &llogT().logger()}) {
            logger->setSink({});
            logger->setPassEvents(!isRelease);
        }
    }

    std::shared_ptr<UserInfoViewModel> vm() { return userInfoViewModelProvider().read(); }

    // Runs the event loop until `done` holds (replies arrive on real sockets).
    static bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
    // Waits until the service has seen `count` requests and every reply has reached its caller.
    bool settle(FakeService& server, size_t count)
    {
        return waitFor([&] { return server.requestCount() >= count && net.openReplies() == 0; });
    }

    bool logMentions(const QString& text) const
    {
        return std::any_of(logLines.begin(), logLines.end(), [&](const QString& line) { return line.contains(text); });
    }

    void storeUser(const UserModel& user) { ASSERT_TRUE(db.users().updataUserModel(user)); }

    FakeClock clock;
    FakeService service;
    FakeService provider;
    QTemporaryDir dir;
    HiveManager db;
    NetService net;
    OAuthSettings settings;
    QStringList toasts;
    QStringList logLines;
    QStringList opened;
    bool browserOpens = true;
    int loadingShown = 0;
    int loadingClosed = 0;
};

inline UserModel signedInUser()
{
    UserModel user;
    user.id = 42;
    user.email = QStringLiteral("kept@example.com");
    user.nickname = QStringLiteral("Old");
    user.accessToken = QStringLiteral("tok-STORED-1234");
    user.avatar = QStringLiteral("https://cdn.example/a.png");
    user.emailVerification = 1;
    user.isSubscribe = 1;
    user.systemLanguage = QStringLiteral("en");
    user.sub = QStringLiteral("s");
    user.uuid = QStringLiteral("u");
    user.setCountryId = 7;
    user.isDesigner = 1;
    user.appleId = QStringLiteral("apple-old");
    return user;
}

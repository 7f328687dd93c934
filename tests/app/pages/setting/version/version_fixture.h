/*
 * Brings a version test to the point where a check or a download can run. The constructor opens
 * the database, lets the package information load and only then builds the version check from
 * these and the client. Tests set the service's replies, with answer() for the version check, and
 * use waitFor for what comes over the network.
 */
#pragma once
// The window with its overlays, a service client pointed at a fresh fake service, a real
// database in a temporary folder and package information that is read at once.
#include "../../../widget/kit_fixture.h"
#include "fake_service.h"
#include "manager/database/hive_manager.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/home/provider/package_data_view_model.h"
#include "pages/setting/version/version_check_view_model.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class VersionFixture : public KitFixture {
protected:
    VersionFixture()
        : net(QString::fromStdString(fake.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")))
    {
        net.setToastSink([this](const QString& text) { toasts.append(text); });
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(db.initDB(dir.path()).ok());
        package = std::make_shared<PackageDataViewModel>(
            [] { return PackageInfo{QStringLiteral("Quorventa"), QStringLiteral("Quorventa_desktop"), QStringLiteral("1.2.0")}; });
        package->state();
        // Advancing by zero runs what is already due without moving the time, so the package
        // information asked for by state() is loaded before the check is built.
        clock.advance(0);
        check = std::make_shared<VersionCheckViewModel>(net, db.keyValue(), package);
    }

    // A service answer of the version check.
    void answer(bool hasNewVersion, bool showDialog = true, const std::string& content = "notes")
    {
        // The content goes into the JSON unescaped, so it must hold no quotes, backslashes or line
        // breaks. currentVersion differs from the 1.2.0 of the package information, so a test can
        // tell which of the two was used.
        fake.reply("/api/firmware/verifyForDesk",
                      CannedReply::envelope(200, std::string("{\"content\":\"") + content
                                                   + "\",\"hasNewVersion\":" + (hasNewVersion ? "true" : "false")
                                                   + ",\"installPackagePath\":\"http://127.0.0.1/setup.exe\","
                                                     "\"version\":\"1.3.0\",\"currentVersion\":\"9.9.9\",\"showDialog\":"
                                                   + (showDialog ? "true" : "false") + "}"));
    }

    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }

    // Members are built in this order: fake must come before net, whose initializer reads its
    // address.
    FakeService fake;
    NetService net;
    QStringList toasts;
    QTemporaryDir dir;
    HiveManager db;
    std::shared_ptr<PackageDataViewModel> package;
    std::shared_ptr<VersionCheckViewModel> check;
};

/*
 * Installs catalogue services that lead to members of the fixture, so a test sets the device and
 * user and reads back toasts and the loading count. The row helpers supply the service's answers.
 */
#pragma once
// The catalogues over a service client pointed at the fake service, a real local store in a
// temporary folder, and a signed-in user or none.
#include "app/manager/net/net_fixture.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/provider/net/catalogue_services.h"

#include <QTemporaryDir>

#include <string>

class CatalogueFixture : public NetFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.initDB(dir.path()));
        CatalogueServices s;
        s.net = &net;
        s.db = &db;
        // Read at each call, so a test can change the device or sign in after SetUp.
        s.deviceName = [this] { return device; };
        s.currentUser = [this] { return user; };
        s.imageHistoryFolder = [this] { return dir.filePath(QStringLiteral("ImageHistory")); };
        s.toast = [this](const QString& key) { catalogueToasts << key; };
        s.showLoading = [this] { ++loadingShown; };
        s.dismissLoading = [this] { --loadingShown; };
        installCatalogueServices(s);
    }
    // The installed functions capture this fixture and must not outlast it.
    void TearDown() override { installCatalogueServices({}); }

    void signIn(bool designer = false)
    {
        user.accessToken = QStringLiteral("token");
        user.isDesigner = designer ? 1 : 0;
    }

    // {"total":..,"rows":[{"id":first},…]} with `n` rows.
    static std::string rowsOf(int n, int first = 1, const std::string& extra = {})
    {
        // The total and page count stay the same whatever n is. Text in extra lands inside each
        // row after the image, so it has to start with a comma.
        std::string rows;
        for (int i = 0; i < n; ++i) {
            if (i)
                rows += ",";
            rows += R"({"id":)" + std::to_string(first + i) + R"(,"image":"http://p/)" + std::to_string(first + i) + R"(.png")"
                    + extra + "}";
        }
        return R"({"total":999,"pageCount":9,"rows":[)" + rows + "]}";
    }
    static CannedReply held(CannedReply reply)
    {
        reply.mode = CannedReply::Mode::hold;
        return reply;
    }

    QTemporaryDir dir;
    HiveManager db;
    QString device = QStringLiteral("P1,BT");
    UserModel user;
    QStringList catalogueToasts;
    // Back at zero once every show has had its dismiss.
    int loadingShown = 0;
};

#pragma once
// The banner list and the help link over a fresh fake service: a service client on the fake
// clock, a database in a temporary folder, a chosen-model holder over it, a catalogue whose
// service answer the test hands over, and the language kept in memory.
#include "app/l10n/memory_key_value_store.h"
#include "fake_clock.h"
#include "fake_service.h"
#include "l10n/app_lang.h"
#include "manager/database/hive_manager.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/home/provider/banner_view_model.h"
#include "pages/home/provider/home_info_sources.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The body of /api/banner/list for banners {image, link}; a null link is left out.
inline std::string bannerList(const std::vector<std::pair<std::string, const char*>>& banners)
{
    std::string data = "[";
    int id = 1;
    for (const auto& [image, link] : banners) {
        if (data.size() > 1)
            data += ",";
        data += "{\"id\":" + std::to_string(id++) + ",\"image\":\"" + image + "\",";
        if (link)
            data += "\"link\":\"" + std::string(link) + "\",";
        data += "\"intervalTime\":0,\"linkType\":0}";
    }
    return data + "]";
}

class HomeInfoEnv {
public:
    HomeInfoEnv()
        : net(QString::fromStdString(service.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")))
    {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(db.initDB(dir.path()).ok());
        net.setToastSink([this](const QString& text) { toasts.append(text); });
        selection = std::make_shared<SelectPrinterViewModel>(db);
        catalogue = std::make_shared<PrinterInfoViewModel>(
            db, [] { return ModelResult<QString>(QStringLiteral(R"({"ret": 0, "msg": "", "data": []})")); },
            [this](std::function<void(QList<PrinterInfoModel>)> done) { catalogueDone = std::move(done); });
        installHomeInfoSources({.net = [this]() -> NetService& { return net; },
                                .lang = {},
                                .catalogue = [this] { return catalogue; },
                                .selection = [this] { return selection; }});
        getBannerProvider().reset();
    }
    ~HomeInfoEnv()
    {
        getBannerProvider().reset();
        installHomeInfoSources({});
    }

    void choose(const QString& deviceName)
    {
        PrinterInfoModel model;
        model.deviceName = deviceName;
        selection->update(model, false);
    }

    // Requests of one path, in the order sent.
    std::vector<RecordedRequest> requestsTo(const std::string& path) const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& r : service.requests())
            if (r.path == path)
                found.push_back(r);
        return found;
    }

    // Runs the event loop until the service has seen `count` requests and all replies are in.
    bool settle(size_t count)
    {
        return QTest::qWaitFor([&] { return service.requestCount() >= count && net.openReplies() == 0; }, 10000);
    }

    FakeClock clock;
    FakeService service;
    QTemporaryDir dir;
    HiveManager db;
    NetService net;
    QStringList toasts;
    std::shared_ptr<SelectPrinterViewModel> selection;
    std::shared_ptr<PrinterInfoViewModel> catalogue;
    std::function<void(QList<PrinterInfoModel>)> catalogueDone;
};

// The language holder of these tests keeps its choice in memory only.
inline const bool kHomeInfoLangInstalled = [] {
    installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QStringLiteral("en"); }});
    return true;
}();

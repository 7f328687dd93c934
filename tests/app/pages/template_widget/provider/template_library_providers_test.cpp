// The library's app-wide holders, kept in step with the interface language.
#include "app/manager/database/temporary_program_folders.h"
#include "fake_clock.h"
#include "fake_service.h"
#include "l10n/app_lang.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/template_widget/provider/template_net_category_view_model.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Compares the whole path, so requests to other addresses do not disturb the count.
size_t requestsTo(const FakeService& service, const std::string& path)
{
    size_t n = 0;
    for (const RecordedRequest& r : service.requests())
        n += r.path == path;
    return n;
}

// The service names the categories in the language of the request: a new interface language
// asks for the tree again.
TEST(TemplateLibraryProviders, ANewInterfaceLanguageAsksForTheCategoryTreeAgain)
{
    FakeClock clock;
    ASSERT_TRUE(useTemporaryProgramFolders());
    FakeService service;
    NetService::init(QString::fromStdString(service.baseUrl()), API::defHeaders(QStringLiteral("1.2.0")));
    netSerice().setToastSink([](const QString&) {});
    PrinterInfoModel model;
    model.deviceName = QStringLiteral("M1");
    // The selected printer's name becomes the last part of the category path, so it has to be set
    // before the tree is loaded.
    selectPrinterViewModelProvider().read()->update(model, false);
    const std::string path = "/api/templateVip/getCategory/M1";
    service.reply(path, CannedReply::envelope(200, R"([{"id":3,"name":"Food","children":[]}])"));

    const auto tree = templateNetCategoryViewModelProvider().read();
    // Settled means both that the tree has stopped loading and that no request is still awaiting
    // its reply.
    const auto answered = [&] {
        clock.advance(0);
        return !tree->state().loading && netSerice().requestsAwaitingReply() == 0;
    };
    tree->reloadTree();
    ASSERT_TRUE(QTest::qWaitFor(answered, 5000));
    // Taken as a baseline because the first load may have asked more than once; after it, each
    // language change must add exactly one request.
    const size_t before = requestsTo(service, path);
    ASSERT_GE(before, 1u);

    appLangProvider().read()->changeLang(LangType::de);
    // The count alone would be met while the reply is still on its way, so the wait also asks for
    // a settled tree.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(service, path) == before + 1 && answered(); }, 5000));
    // The reply carries one category, so one of the two entries does not come from it.
    EXPECT_EQ(tree->state().tree.size(), 2);
    appLangProvider().read()->changeLang(LangType::en);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(service, path) == before + 2 && answered(); }, 5000));
}

} // namespace

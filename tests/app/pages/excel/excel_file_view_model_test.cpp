/*
 * Exercises the chooser's view model without a widget: how it merges stored files with the cloud
 * list of a signed-in user, pages through them, selects, deletes, and turns an entry into a path
 * on disk. The view models are built over the fixture's database, network client and fake clock.
 * They read the token through a callback, so a changed token takes effect at the next load. A
 * canned reply stays in place for later requests to its path, so a test swaps it before the load
 * that should see the new one.
 */
#include "app/manager/net/net_fixture.h"

#include "manager/database/hive_manager.h"
#include "pages/auth/provider/user_info_view_model.h"
#include "pages/excel/provider/excel_file_view_model.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class ExcelFiles : public NetFixture {
protected:
    ExcelFiles()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        // Runs after the two variables are set and before the database opens, so added copies end
        // up under `home` and go away with it.
        fileTool().configDirectory();
        EXPECT_TRUE(db.initDB(home.filePath(QStringLiteral("db"))).ok());
    }
    QString writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // Turns the callback into a plain result by spinning the event loop. A load that fails returns
    // false; one that gives no answer also returns false, but fails the expectation first.
    bool load(ExcelFileViewModel& files)
    {
        std::optional<bool> ok;
        files.updateSelectTypeModel([&](bool r) { ok = r; });
        EXPECT_TRUE(waitFor([&] { return ok.has_value(); }));
        return ok.value_or(false);
    }

    QTemporaryDir home;
    HiveManager db;
    QString token;
};

TEST_F(ExcelFiles, SizesAndTheChooserLimit)
{
    // A kilobyte is 1000 bytes here, shown with at least one and at most two decimals: 12000 gives
    // 12.0, and 12345 is 12.345, rounded to 12.35. When `fileSize` is set it wins over `size` and
    // is printed as it stands, so 999 with 7 reads "7 KB".
    struct Case {
        qint64 size;
        std::optional<qint64> fileSize;
        const char* text;
    } cases[] = {{12500, std::nullopt, "12.5 KB"}, {12000, std::nullopt, "12.0 KB"}, {12345, std::nullopt, "12.35 KB"},
                 {0, std::nullopt, "0.0 KB"}, {70, std::nullopt, "0.07 KB"}, {1010, std::nullopt, "1.01 KB"},
                 {299'990, std::nullopt, "299.99 KB"}, {999, 7, "7 KB"}};
    for (const Case& c : cases) {
        CloudExcelItem item;
        item.size = c.size;
        item.fileSize = c.fileSize;
        EXPECT_EQ(ExcelFileViewModel::sizeText(item), QString::fromLatin1(c.text)) << c.size;
    }
    // The limit is inclusive: 300'000 bytes pass and one more does not.
    EXPECT_TRUE(ExcelFileViewModel::acceptsPickedFile(300'000));
    EXPECT_FALSE(ExcelFileViewModel::acceptsPickedFile(300'001));
}

TEST_F(ExcelFiles, AddedFilesKeepTheirOwnNamesAndSelectionIsSingle)
{
    ExcelFileViewModel files(db, net, [this] { return token; });
    ASSERT_TRUE(load(files));
    EXPECT_EQ(service.requestCount(), 0u);  // signed out: no cloud request
    const QString picked = writeFile(home.filePath(QStringLiteral("data.xlsx")), "one");
    const auto first = files.addLocalFile(picked);
    // Without a later timestamp for the second copy, the newest-first order checked below would
    // not be settled.
    clock.advance(5);
    const auto second = files.addLocalFile(picked);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->originalName, QStringLiteral("data.xlsx"));
    // Adding the same file twice makes a second copy; the number goes before the extension so the
    // file type is kept.
    EXPECT_EQ(second->originalName, QStringLiteral("data(1).xlsx"));
    ASSERT_EQ(files.state().size(), 2);
    EXPECT_EQ(files.state()[0].originalName, QStringLiteral("data(1).xlsx"));  // newest first
    EXPECT_EQ(db.excel().getAllExcelItemModel().size(), 2);

    files.selectItem(files.state()[1]);
    ASSERT_TRUE(files.selected());
    EXPECT_EQ(files.selected()->originalName, QStringLiteral("data.xlsx"));
    files.selectItem(files.state()[0]);
    EXPECT_EQ(files.selected()->originalName, QStringLiteral("data(1).xlsx"));
    // Selecting the entry that is already selected takes the selection away, so selectItem() works
    // as a toggle.
    files.selectItem(*files.selected());
    EXPECT_FALSE(files.selected());

    // Deleting has to reach three places: the list, the copy on disk and the database record. The
    // checks below look at each.
    files.deleteItem(files.state()[0]);
    ASSERT_EQ(files.state().size(), 1);
    EXPECT_FALSE(QFile::exists(fileTool().excelDirPath() + QStringLiteral("/data(1).xlsx")));
    EXPECT_EQ(db.excel().getAllExcelItemModel().size(), 1);
}

TEST_F(ExcelFiles, SignedInListsLocalAndCloudTogetherAndReusesCopies)
{
    ExcelFileViewModel files(db, net, [this] { return token; });
    ASSERT_TRUE(load(files));
    clock.advance(1000);
    const auto local = files.addLocalFile(writeFile(home.filePath(QStringLiteral("mine.csv")), "a,b\n"));
    ASSERT_TRUE(local);
    // The cloud row below carries this hash as its `code`, which marks it as having the same
    // content as the local file.
    const QString md5 = FileToolEX::fileMD5(fileTool().excelDirPath() + QStringLiteral("/mine.csv"));
    // The clock has not moved since mine.csv was added, so `t` is also its timestamp. Rows at t +
    // 10 and t - 10 therefore land on either side of it: cloud 1, local, cloud 2.
    const qint64 t = clock.nowMs();
    const std::string rows = R"({"total":2,"pageCount":1,"rows":[
        {"id":1,"code":")" + md5.toStdString() + R"(","originalName":"mine.csv","fileName":"s1.csv","timestamp":)" + std::to_string(t + 10) + R"(},
        {"id":2,"code":"ffff","originalName":"old.csv","fileName":"s2.csv","timestamp":)" + std::to_string(t - 10) + R"(}]})";
    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, rows));
    token = QStringLiteral("tok");
    ASSERT_TRUE(load(files));
    // The cloud row with the same content as mine.csv is listed beside it, not merged into it: two
    // cloud rows and one local file make three.
    ASSERT_EQ(files.state().size(), 3);
    EXPECT_EQ(files.state()[0].id, 1);
    EXPECT_TRUE(files.state()[1].isLocalFile);
    EXPECT_EQ(files.state()[2].id, 2);
    EXPECT_FALSE(files.hasNextPage());

    // The cloud file whose content is already here is not downloaded.
    const size_t before = service.requestCount();
    std::optional<ModelResult<QString>> path;
    files.localPathOf(files.state()[0], [&](ModelResult<QString> r) { path.emplace(std::move(r)); });
    ASSERT_TRUE(waitFor([&] { return path.has_value(); }));
    ASSERT_TRUE(path->ok());
    EXPECT_EQ(**path, fileTool().excelDirPath() + QStringLiteral("/mine.csv"));
    EXPECT_EQ(service.requestCount(), before);

    // A local entry whose file vanished says so.
    QFile::remove(fileTool().excelDirPath() + QStringLiteral("/mine.csv"));
    // Cleared first, or the wait below would be satisfied by the previous answer.
    path.reset();
    files.localPathOf(files.state()[1], [&](ModelResult<QString> r) { path.emplace(std::move(r)); });
    ASSERT_TRUE(waitFor([&] { return path.has_value(); }));
    ASSERT_FALSE(path->ok());
    EXPECT_EQ(path->error().message, QStringLiteral("fileNoExistBad"));
}

// A cloud list of `count` rows, ids from `firstId`, older the higher the id.
std::string cloudRows(int count, int firstId)
{
    std::string rows;
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        // A comma goes before every row but the first, which keeps the array valid JSON.
        // Timestamps fall as ids rise, for example 99999 for id 1 and 99998 for id 2, so the
        // newest-first order matches the order of ids.
        rows += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"code":"c)" + std::to_string(id)
                + R"(","originalName":"f)" + std::to_string(id) + R"(.csv","fileName":"s.csv","timestamp":)"
                + std::to_string(100000 - id) + "}";
    }
    // `pageCount` stays 1 whatever the count. The paging test still sees a next page after such a
    // reply, so the view model does not take its end from this number alone.
    return R"({"total":)" + std::to_string(count) + R"(,"pageCount":1,"rows":[)" + rows + "]}";
}

TEST_F(ExcelFiles, SigningInWhileOpenReloadsWithTheCloudFiles)
{
    auto user = std::make_shared<UserInfoViewModel>(UserInfoViewModel::Services{
        [this]() -> NetService& { return net; }, [] { return std::optional<HiveUserModelEx>(); }, {}, {}, {}});
    // Besides reading the token, this view model is given the user model itself, which lets it
    // notice a sign-in while it is open.
    ExcelFileViewModel files(db, net, [user] { return user->model().accessToken; }, user);
    ASSERT_TRUE(load(files));
    ASSERT_TRUE(files.addLocalFile(writeFile(home.filePath(QStringLiteral("mine.csv")), "a\n")));
    EXPECT_EQ(service.requestCount(), 0u);
    // The reply is in place before the sign-in, because the reload follows without any further
    // call from the test.
    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, cloudRows(2, 1)));

    UserModel signedIn;
    signedIn.accessToken = QStringLiteral("tok");
    user->updataModel(signedIn);
    EXPECT_EQ(files.state().size(), 1);  // not before the delay
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return files.state().size() == 3; }));
    EXPECT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(service.last().header("accessToken"), "tok");

    // Signing out does not reload.
    user->updataModel(UserModel{});
    // Moves well past the 1 ms that the sign-in reload needed and runs the event loop, so a reload
    // would have had its chance to send a request.
    clock.advance(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(service.requestCount(), 1u);
}

TEST_F(ExcelFiles, AFullPageAsksForTheNextAndAStalePageIsDropped)
{
    token = QStringLiteral("tok");
    ExcelFileViewModel files(db, net, [this] { return token; });
    ASSERT_TRUE(files.addLocalFile(writeFile(home.filePath(QStringLiteral("mine.csv")), "a\n")));
    // 998 cloud rows and the local file fill the first page.
    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, cloudRows(998, 1)));
    ASSERT_TRUE(load(files));
    ASSERT_EQ(files.state().size(), 999);
    EXPECT_TRUE(files.hasNextPage());

    // A reload while the second page is under way: that page never lands.
    std::optional<bool> stale;
    // The loading flag is set within this call, before any answer. The reload below then makes the
    // answer out of date, but the callback still has to run, with false, so its caller is not left
    // waiting.
    files.loadNextPage([&](bool r) { stale = r; });
    EXPECT_TRUE(files.paging().state().loading);
    ASSERT_TRUE(load(files));
    ASSERT_TRUE(waitFor([&] { return stale.has_value(); }));
    EXPECT_FALSE(*stale);
    // First page, abandoned second page, and the reload.
    EXPECT_EQ(service.requestCount(), 3u);
    EXPECT_EQ(files.state().size(), 999);

    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, cloudRows(3, 2000)));
    std::optional<bool> ok;
    files.loadNextPage([&](bool r) { ok = r; });
    ASSERT_TRUE(waitFor([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    // The reload started the page count again, so the next request is for page 2 and not page 3.
    // Its three rows bring the list from 999 to 1002.
    EXPECT_NE(service.last().body.find(R"("pageNo":2)"), std::string::npos);
    EXPECT_EQ(files.state().size(), 1002);
    EXPECT_FALSE(files.hasNextPage());
    EXPECT_EQ(files.state().back().id, 2002);  // later pages follow, each newest first
    const size_t asked = service.requestCount();
    files.loadNextPage();
    EXPECT_EQ(service.requestCount(), asked);  // the last page has come

    // A page that fails says why and is not asked for again by itself.
    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, R"("no rows")"));
    // A failed page leaves its error in the paging state and clears the loading flag, so the
    // chooser does not stay in its loading state.
    EXPECT_FALSE(load(files));
    EXPECT_TRUE(files.paging().state().error.has_value());
    EXPECT_FALSE(files.paging().state().loading);
}

TEST_F(ExcelFiles, APageThatComesAfterTheChooserClosedTouchesNothing)
{
    token = QStringLiteral("tok");
    CannedReply held = CannedReply::envelope(200, cloudRows(2, 1));
    held.mode = CannedReply::Mode::hold;
    service.reply("/api/templateVip/getExcelList", held);
    auto files = std::make_shared<ExcelFileViewModel>(db, net, [this] { return token; });
    std::optional<bool> ok;
    files->updateSelectTypeModel([&](bool r) { ok = r; });
    // Waits until the request has reached the service, so that the view model is destroyed with an
    // answer really outstanding.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() == 1u; }));

    files.reset();  // the chooser, its only holder, has closed
    service.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return ok.has_value(); }));
    // The callback runs even though its view model is gone, and reports false. It writes to a
    // local variable of this test, which is why the test waits for it before returning.
    EXPECT_FALSE(*ok);
}

} // namespace

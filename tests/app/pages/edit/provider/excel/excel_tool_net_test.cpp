/*
 * Opens spreadsheets and looks up the file a label is bound to, with a temporary home directory
 * and a service that gives prepared replies. Opening goes by a file's content and handles text and
 * newer workbooks locally, while an old workbook is sent to the service. The lookup tries local
 * files first, then the service's list and a download, which need a token. Request counts add up
 * within a test, so the checks on them depend on the order of the steps.
 */
#include "app/manager/net/net_fixture.h"
#include "xlsx_fixture.h"

#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/excel_tool_net.h"
#include "tool/file/file_tool.h"
#include "tool/file/file_tool_ex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ExcelToolNet : public NetFixture {
protected:
    // The temporary directory is declared last in the class but is still constructed before this
    // body runs. The variables must be set before configDirectory() is called, so that the paths
    // fall under that directory and not the user's own.
    ExcelToolNet()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
    }
    QString writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The file is closed when the function returns, so its content is completely written
        // before a caller opens the path.
        return file.fileName();
    }
    ModelResult<ExcelRibbonModel> open(const QString& path)
    {
        return result<ExcelRibbonModel>([&](auto d) { ExcelTool::inOpenExcel(net, path, d); });
    }
    // The result, advancing the fake clock by 300 ms at a time while it is awaited.
    ModelResult<QString> check(const QString& token, const TemplateModel& label)
    {
        std::optional<ModelResult<QString>> outcome;
        ExcelTool::checkHasExcel(net, token, label, [&](ModelResult<QString> r) { outcome.emplace(std::move(r)); });
        EXPECT_TRUE(waitFor([&] {
            clock.advance(300);
            return outcome.has_value();
        }));
        // When the wait gives up, an error result is returned, since reading the empty optional
        // would be undefined. The callback writes to a local variable, so it must not run after
        // this function has returned.
        return outcome ? std::move(*outcome) : ModelResult<QString>(ModelError{ModelError::Kind::format, QStringLiteral("none")});
    }
    // Builds a label with a text and a spreadsheet element that has just a file name and a
    // checksum, the two values the lookup compares. No sheet is needed.
    static TemplateModel labelBoundTo(const QString& fileName, const QString& md5)
    {
        ExcelRibbonModel source;
        source.fileName = fileName;
        source.md5 = md5;
        TemplateModel label;
        label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(
            {ribbonTransformTool().getRibbonBaseModel(RibbonModel(TextRibbonModel{})),
             ribbonTransformTool().getRibbonBaseModel(RibbonModel(source))});
        return label;
    }
    // A download answers with the bare bytes of the file, without the envelope that wraps the
    // service's other replies.
    static CannedReply fileReply(const std::string& body)
    {
        CannedReply reply;
        reply.body = body;
        reply.contentType = "application/octet-stream";
        return reply;
    }

    QTemporaryDir home;
};

TEST_F(ExcelToolNet, EachKindTakesItsRoad)
{
    EXPECT_FALSE(open(home.filePath(QStringLiteral("missing.csv"))).ok());
    EXPECT_FALSE(open(home.path()).ok());  // a folder

    // The name says workbook but the content is plain text, and it is read as text: one sheet
    // named Sheet1 whose codes keep their leading zeros.
    const auto csv = open(writeFile(home.filePath(QStringLiteral("looks.xlsx")), "id,name\n0012,\"0012\"\n"));
    ASSERT_TRUE(csv.ok());
    ASSERT_EQ(csv->sheetModelList.size(), 1);
    EXPECT_EQ(csv->sheetName, QStringLiteral("Sheet1"));
    EXPECT_EQ(csv->sheetModelList[0].cells[1].rowDataList[0].value, QStringLiteral("0012"));

    // A large workbook comes back whole from the worker, with its rows cut.
    XlsxFixture::Book book;
    std::string rows;
    // The remainders differ from row to row so that the file compresses badly and stays above the
    // size asserted below. Row 1, for example, holds 7919, 104729.5 and 1.
    for (long long r = 1; r <= 5000; ++r)
        rows += XlsxFixture::numberRow(r, {std::to_string(r * 7919 % 1000003), std::to_string(r * 104729 % 999983) + ".5",
                                           std::to_string(r * r % 65521)});
    book.sheets = {{"Big", rows}};
    const QString big = home.filePath(QStringLiteral("big.xlsx"));
    ASSERT_TRUE(XlsxFixture::write(big, XlsxFixture::parts(book)));
    ASSERT_GE(QFileInfo(big).size(), 100'000);
    const auto large = open(big);
    ASSERT_TRUE(large.ok());
    EXPECT_FALSE(large->err);
    ASSERT_EQ(large->sheetModelList.size(), 1);
    // The 5000 rows are cut to 2001, yet the checksum is that of the whole file, so it still
    // matches the file on disk.
    EXPECT_EQ(large->sheetModelList[0].cells.size(), 2001);
    EXPECT_EQ(large->md5, FileToolEX::fileMD5(big));
    // Must stay ahead of the old workbook, which makes the first request.
    EXPECT_EQ(service.requestCount(), 0u);

    // An old workbook goes to the service's parser.
    service.reply("/api/template/parseXls",
                  CannedReply::envelope(200, R"([[{"columnIndex":0,"sheetIndex":1,"sheetName":"Old","value":"v"}]])"));
    // The length covers the four leading bytes that mark an old workbook and the word after them.
    // Nothing in it can be parsed, so the sheet name below can only come from the reply.
    const QString xls = writeFile(home.filePath(QStringLiteral("old.xls")), QByteArray("\xD0\xCF\x11\xE0rest", 8));
    const auto parsed = open(xls);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(service.requestCount(), 1u);
    EXPECT_EQ(parsed->sheetName, QStringLiteral("Old"));
}

TEST_F(ExcelToolNet, CheckHasExcelFindsOrFetchesTheBoundFile)
{
    // No spreadsheet element: no disk, no service.
    TemplateModel plain;
    plain.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({ribbonTransformTool().getRibbonBaseModel(RibbonModel(TextRibbonModel{}))});
    EXPECT_EQ(*check(QStringLiteral("tok"), plain), QStringLiteral("0"));

    // A local copy by content.
    const QString local = writeFile(fileTool().excelDirPath() + QStringLiteral("/renamed.csv"), "a,b\n");
    // The label asks for orders.csv but the file is called renamed.csv, so it is found by its
    // checksum, and the path of the local file is returned.
    EXPECT_EQ(*check(QString(), labelBoundTo(QStringLiteral("orders.csv"), FileToolEX::fileMD5(local))), local);
    // Nothing here and signed out.
    EXPECT_EQ(*check(QString(), labelBoundTo(QStringLiteral("data.csv"), QStringLiteral("0123"))), QStringLiteral("1"));
    EXPECT_EQ(service.requestCount(), 0u);

    // Signed in: a file merely containing the name is not taken for it.
    const char* list = R"({"total":2,"pageCount":1,"rows":[
        {"id":1,"code":"aaa","originalName":"a.csv","fileName":"s1.csv"},
        {"id":2,"code":"bbb","originalName":"","fileName":"s2.csv"}]})";
    service.reply("/api/templateVip/getTemplateExcelList", CannedReply::envelope(200, list));
    EXPECT_EQ(*check(QStringLiteral("tok"), labelBoundTo(QStringLiteral("data.csv"), QStringLiteral("0123"))), QStringLiteral("1"));

    // The first row matches by code alone and the second by name alone. The first is expected to
    // be fetched, and the different file contents show which one was.
    const char* matching = R"({"total":2,"pageCount":1,"rows":[
        {"id":1,"code":"0123","originalName":"old.csv","fileName":"s1.csv"},
        {"id":2,"code":"zzz","originalName":"data.csv","fileName":"s2.csv"}]})";
    service.reply("/api/templateVip/getTemplateExcelList", CannedReply::envelope(200, matching));
    service.reply("/api/templateVip/download/s1.csv/tok", fileReply("x,y\n"));
    service.reply("/api/templateVip/download/s2.csv/tok", fileReply("p,q\n"));
    const auto fetched = check(QStringLiteral("tok"), labelBoundTo(QStringLiteral("data.csv"), QStringLiteral("0123")));
    ASSERT_TRUE(fetched.ok()) << fetched.error().message.toStdString();
    // The saved name joins the code and the original name, 0123 and old.csv, and not the name the
    // label asked for.
    EXPECT_EQ(*fetched, fileTool().excelNetDirPath() + QStringLiteral("/0123-old.csv"));
    QFile copy(*fetched);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "x,y\n");
    // The token travels in the download path, so it must not show up in the accessToken header of
    // any request.
    for (const RecordedRequest& request : service.requests())
        EXPECT_EQ(request.header("accessToken").find("tok"), std::string::npos);

    // A failed download fails the check.
    service.reply("/api/templateVip/download/s1.csv/tok", withStatusOf(404));
    // The code still matches the first row, but its download now answers 404. That gives an error
    // and not "1", so a caller can tell a failed fetch from a file that does not exist.
    EXPECT_FALSE(check(QStringLiteral("tok"), labelBoundTo(QStringLiteral("gone.csv"), QStringLiteral("0123"))).ok());
}

} // namespace

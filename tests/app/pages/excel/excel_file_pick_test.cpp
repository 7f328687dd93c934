#include "app/manager/net/net_fixture.h"

#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "pages/excel/widget/excel_file_pick.h"
#include "pages/excel/widget/excel_file_row.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/null_box_widget.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

class FilePick : public NetFixture {
protected:
    FilePick()
    {
        // Set before configDirectory() runs, so that paths taken from these variables fall inside
        // the temporary directory and not in the user's own data.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
        EXPECT_TRUE(db.initDB(home.filePath(QStringLiteral("db"))).ok());
        window.resize(1280, 800);
        setOverlayService(&overlay);
        window.show();
        open();
    }
    // Members are destroyed after this body, so the global pointer is cleared while `overlay`
    // still exists.
    ~FilePick() override { setOverlayService(nullptr); }
    void open()
    {
        files = std::make_shared<ExcelFileViewModel>(db, net, [this] { return token; });
        pick = std::make_unique<ExcelFilePick>(ExcelFilePick::Args{
            files, [this](const QString& path) { chosen.append(path); }, [this] { ++closed; }, [this] { return picked; },
            [this] { ++signInAsked; }});
        // The optional tells "no answer yet" from "answered false". A load that fails still counts
        // as finished, which the test of the failed page relies on.
        std::optional<bool> ok;
        files->updateSelectTypeModel([&](bool r) { ok = r; });
        EXPECT_TRUE(waitFor([&] { return ok.has_value(); }));
    }
    QStringList toastTexts() const
    {
        QStringList texts;
        for (QWidget* toast : overlay.toastContents())
            for (QLabel* label : toast->findChildren<QLabel*>())
                texts.append(label->text());
        return texts;
    }
    QString writeFile(const QString& name, qint64 size)
    {
        QFile file(home.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'a'));
        return file.fileName();
    }
    void tap(ExcelFileRow* row)
    {
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The order matters: `overlay` takes the address of `window`, and destruction runs backwards,
    // so the chooser and its view model go before the overlay, window and database they were built
    // on.
    QTemporaryDir home;
    HiveManager db;
    QWidget window;
    OverlayService overlay{&window};
    QString token;
    int signInAsked = 0;
    std::shared_ptr<ExcelFileViewModel> files;
    std::unique_ptr<ExcelFilePick> pick;
    QString picked;
    QStringList chosen;
    int closed = 0;
};

TEST_F(FilePick, UploadedFilesAreSizeCheckedAndHandedOn)
{
    EXPECT_TRUE(pick->showsEmptyList());
    // One byte over the limit; the 300'000 bytes used next are exactly on it and are accepted.
    picked = writeFile(QStringLiteral("big.csv"), 300'001);
    pick->uploadNewFile();
    EXPECT_TRUE(files->state().isEmpty());
    EXPECT_TRUE(chosen.isEmpty());

    picked = writeFile(QStringLiteral("fits.csv"), 300'000);
    pick->uploadNewFile();
    ASSERT_TRUE(waitFor([&] { return !chosen.isEmpty(); }));
    // The path handed on is the stored copy in the application's spreadsheet directory, not the
    // file that was picked.
    EXPECT_EQ(chosen, QStringList{fileTool().excelDirPath() + QStringLiteral("/fits.csv")});
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(pick->rows().size(), 1);
    EXPECT_EQ(pick->rows().front()->sizeText(), QStringLiteral("300.0 KB"));
}

TEST_F(FilePick, SingleTapSelectsAndDoubleTapConfirms)
{
    ASSERT_TRUE(files->addLocalFile(writeFile(QStringLiteral("a.csv"), 10)));
    // Gives b.csv a later timestamp. The list is newest first, so rows()[0] is b.csv and rows()[1]
    // is a.csv.
    clock.advance(1);
    ASSERT_TRUE(files->addLocalFile(writeFile(QStringLiteral("b.csv"), 10)));
    ASSERT_EQ(pick->rows().size(), 2);
    EXPECT_FALSE(pick->okButton()->args().isEnable);

    tap(pick->rows()[1]);
    // A single tap counts once 180 ms have passed: nothing is selected at 179, and one more
    // millisecond selects the row.
    clock.advance(179);
    EXPECT_FALSE(files->selected());
    clock.advance(1);
    ASSERT_TRUE(files->selected());
    EXPECT_EQ(files->selected()->originalName, QStringLiteral("a.csv"));
    EXPECT_TRUE(pick->okButton()->args().isEnable);
    EXPECT_TRUE(chosen.isEmpty());

    tap(pick->rows()[0]);
    // The second tap comes 100 ms after the first, inside the 180 ms, so the pair confirms the row
    // as well as selecting it.
    clock.advance(100);
    tap(pick->rows()[0]);
    clock.advance(80);
    EXPECT_EQ(files->selected()->originalName, QStringLiteral("b.csv"));
    ASSERT_TRUE(waitFor([&] { return !chosen.isEmpty(); }));
    EXPECT_EQ(chosen, QStringList{fileTool().excelDirPath() + QStringLiteral("/b.csv")});
}

TEST_F(FilePick, UploadWhileSignedOutAsksForSignIn)
{
    ASSERT_TRUE(files->addLocalFile(writeFile(QStringLiteral("a.csv"), 10)));
    ASSERT_EQ(pick->rows().size(), 1);
    pick->rows().front()->uploadButton()->click();
    EXPECT_EQ(signInAsked, 1);
    EXPECT_EQ(overlay.toastCount(), 0);
    EXPECT_FALSE(overlay.loadingOpen());
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(FilePick, AFailedDownloadClosesTheNoticeSaysSoAndKeepsTheChooserOpen)
{
    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, R"({"total":1,"pageCount":1,"rows":[
        {"id":7,"code":"0123456789abcdef0123456789abcdef","originalName":"far.csv","fileName":"s7.csv","timestamp":5}]})"));
    token = QStringLiteral("tok");
    // The list was loaded with an empty token, so a new chooser is needed to fetch the cloud row.
    open();
    ASSERT_EQ(pick->rows().size(), 1);
    pick->userExcel(pick->rows().front()->item());
    EXPECT_TRUE(overlay.loadingOpen());
    ASSERT_TRUE(waitFor([&] { return !overlay.loadingOpen(); }));
    EXPECT_TRUE(toastTexts().contains(keyLookup(QStringLiteral("openExcelError"))));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(closed, 0);
}

TEST_F(FilePick, AFailedPageShowsItsNoteInPlaceOfTheEmptyList)
{
    // The payload is a string where the list object belongs, so the page fails although an answer
    // came.
    service.reply("/api/templateVip/getExcelList", CannedReply::envelope(200, R"("no rows")"));
    token = QStringLiteral("tok");
    open();
    EXPECT_FALSE(pick->showsEmptyList());
    auto* note = qobject_cast<NullBoxWidget*>(pick->errorNote());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->titleLabel()->text(), keyLookup(QStringLiteral("NetworkCode6")));
}

} // namespace

// Printing a history entry again: the bound spreadsheet read afresh from its local copy on each
// reprint, and the reprint sent through the real CUPS scheduler to the test set-up's cups-pdf
// queue, adding a new, newest entry.
#include "pages/print_history/print_history_page.h"

#include "app/widget/kit_fixture.h"
#include "cups_test_queue.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pdf_page.h"
#include "print_panel_labels.h"
#include "printer/print_road.h"
#include "tool/file/file_tool.h"
#include "app/manager/database/temporary_program_folders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace PrintPanelLabels;

namespace {

constexpr const char* kPanelTag = "printTemplate";

class PrintHistoryReprintTest : public KitFixture {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useTemporaryProgramFolders());
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
        RibbonViewModels::registerAll();
    }
    ~PrintHistoryReprintTest() override
    {
        while (!service->dialogTags().isEmpty())
            service->dismiss(service->dialogTags().last());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString sheetPath() { return fileTool().excelDirPath() + QStringLiteral("/rows.csv"); }

    // The spreadsheet's local copy: a header line, then one row per code.
    static void writeSheet(const QStringList& codes)
    {
        QDir().mkpath(fileTool().excelDirPath());
        QFile file(sheetPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("name,code\n");
        for (int i = 0; i < codes.size(); ++i)
            file.write(QStringLiteral("Item %1,%2\n").arg(i + 1).arg(codes[i]).toUtf8());
    }

    // A stored history entry whose text shows column "code" of rows.csv as imported now, data
    // rows 1..rows chosen; like every stored label it keeps no sheets of its own.
    static TemplateModel storeBoundEntry(const QString& dir, int rows)
    {
        ExcelRibbonModel source = ExcelTool::openExcel(sheetPath());
        source.fileName = QStringLiteral("rows.csv");
        source.firstRowSelected = true;
        source.seletedIndexs.clear();
        for (int i = 1; i <= rows; ++i)
            source.seletedIndexs.append(i);
        source.sheetModelList.clear();
        source.filePath.reset();
        TextRibbonModel code = text(QStringLiteral("unbound"));
        code.excelFileName = source.fileName;
        code.excelColumnName = QStringLiteral("code");
        code.excelColumCoordinate = QStringLiteral("B");
        TemplateModel entry = label({code, source}, 0);
        return storeEntry(entry, dir);
    }

    static TemplateModel storeEntry(TemplateModel entry, const QString& dir)
    {
        entry.device = QStringLiteral("M1");
        entry.localDirectoryName = dir;
        entry.localStorageType = 1;
        entry.localHistoryPrintNum = 1;
        entry.localHistoryPrintDevice = QStringLiteral("Old printer");
        entry.localHistoryPrintTimeMillis = appClock().nowMs() - 86'400'000;
        EXPECT_TRUE(hiveDB().templateHistory().addTemplateHistoryModel(entry));
        return entry;
    }

    // Prints the entry again and returns the panel it opened.
    PrintTemplateDialog4* reprint(const TemplateModel& entry)
    {
        PrintHistoryPage::printAgain(entry);
        const QString tag = QString::fromLatin1(kPanelTag);
        if (!QTest::qWaitFor([this, tag] { return service->dialogTags().contains(tag); }, 10000))
            return nullptr;
        return service->dialogContent(tag)->findChild<PrintTemplateDialog4*>();
    }

    // What the first text element of the panel's own copy shows now.
    static QString shownText(PrintTemplateDialog4& panel)
    {
        for (const auto& view : panel.labelBoard().elements()->getLastState()) {
            const RibbonModel model = view->ribbonViewModel->getLastState();
            if (const auto* t = std::get_if<TextRibbonModel>(&model))
                return t->content;
        }
        return {};
    }

    void closePanel()
    {
        service->dismiss(QString::fromLatin1(kPanelTag));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PrintHistoryReprintTest, EachReprintReadsTheBoundSpreadsheetAfresh)
{
    writeSheet({QStringLiteral("FRESH-1"), QStringLiteral("FRESH-2")});
    const TemplateModel entry = storeBoundEntry(QStringLiteral("bound1"), 2);

    PrintTemplateDialog4* panel = reprint(entry);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_EQ(panel->navigationText()->text(), QStringLiteral("1 / 2"));
    EXPECT_EQ(shownText(*panel), QStringLiteral("FRESH-1"));
    panel->navigate(PrintTemplateDialog4::Nav::next);
    EXPECT_EQ(shownText(*panel), QStringLiteral("FRESH-2"));
    closePanel();

    // The file changed since the print: the next reprint shows what it holds now.
    writeSheet({QStringLiteral("CHANGED-1"), QStringLiteral("CHANGED-2")});
    panel = reprint(entry);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shownText(*panel), QStringLiteral("CHANGED-1"));
    closePanel();

    // No local copy any more: the panel still opens, without rows, and the overlay is closed.
    ASSERT_TRUE(QFile::remove(sheetPath()));
    panel = reprint(entry);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(service->loadingOpen());
    // No range to choose: the label prints as stored, once per copy.
    EXPECT_TRUE(!panel->rangeSection() || !panel->rangeSection()->isVisible());
    closePanel();
    EXPECT_EQ(*hiveDB().templateHistory().getTemplateHistoryModel(QStringLiteral("bound1")), entry);
}

QStringList jobFiles()
{
    return QDir(CupsTestQueue::outputDir()).entryList({QStringLiteral("job_*.pdf")}, QDir::Files);
}

int darkPixels(const QByteArray& pdf)
{
    const QImage page = firstPdfPage(pdf);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

TEST_F(PrintHistoryReprintTest, ReprintGoesToTheCupsQueueAndAddsTheNewestEntry)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    CupsJobNamedOutput names({queue});
    const TemplateModel entry = storeEntry(label({text(QStringLiteral("QV REPRINT 0077"))}, 0), QStringLiteral("cups1"));
    const qsizetype entriesBefore = hiveDB().templateHistory().getAllTemplateHistoryModel().size();

    PrintTemplateDialog4* panel = reprint(entry);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->printers().state().phase != PrinterListState::Phase::loading; }, 30'000));
    ASSERT_TRUE(panel->printers().updateCurrentPrint(queue));
    const QStringList filesBefore = jobFiles();

    QSignalSpy done(panel, &PrintTemplateDialog4::printFinished);
    panel->tapPrint();
    clock.advance(PrintTemplateDialog4::kPrintDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        clock.advance(PrintRoad::kPollMs);
        return !done.isEmpty();
    }, 90'000));
    const PrintReport report = done.first().first().value<PrintReport>();
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString() << report.error.toStdString();
    EXPECT_EQ(report.completed, 1);

    // The job's file, once cups-pdf has written it whole.
    QByteArray pdf;
    const auto written = [&] {
        for (const QString& name : jobFiles()) {
            if (filesBefore.contains(name))
                continue;
            QFile file(QDir(CupsTestQueue::outputDir()).filePath(name));
            if (file.open(QIODevice::ReadOnly) && (pdf = file.readAll()).contains("%%EOF")) {
                file.remove();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(written, 30'000));
    EXPECT_GT(darkPixels(pdf), 100);

    // The history copy is written after the save's settling delay.
    clock.advance(5'000);
    ASSERT_TRUE(QTest::qWaitFor([entriesBefore] {
        return hiveDB().templateHistory().getAllTemplateHistoryModel().size() == entriesBefore + 1;
    }, 10'000));
    QList<TemplateModel> all = hiveDB().templateHistory().getAllTemplateHistoryModel();
    const auto newest = std::max_element(all.begin(), all.end(), [](const TemplateModel& a, const TemplateModel& b) {
        return a.localHistoryPrintTimeMillis < b.localHistoryPrintTimeMillis;
    });
    EXPECT_EQ(newest->localHistoryPrintDevice, queue);
    EXPECT_EQ(newest->localHistoryPrintNum, 1);
    EXPECT_EQ(newest->name, entry.name);
    EXPECT_NE(newest->localUUID, entry.localUUID);
    EXPECT_NE(newest->localDirectoryName, entry.localDirectoryName);
    // The entry printed again is left as it was.
    EXPECT_EQ(*hiveDB().templateHistory().getTemplateHistoryModel(QStringLiteral("cups1")), entry);
}

} // namespace

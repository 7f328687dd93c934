// Printing through the real CUPS scheduler to cups-pdf queues; the files cups-pdf writes are read
// back. The shared test queue is only printed to; queues that a test disables or deletes are the
// test's own.
#include "cups_test_queue.h"
#include "recording_print_service.h"
#include "serial_code_renderer.h"

#include "printer/cups_print_service.h"
#include "printer/print_page_format.h"
#include "printer/print_road.h"
#include "printer/printer_list.h"
#include "support/test_files.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The range runs from 1 to copies, so plan(2, true) carries {1, 2}. The tests later expect these
// same numbers back, as failed labels or as the decoded serial codes.
PrintPlan plan(int copies, bool serial)
{
    QList<int> range;
    for (int i = 1; i <= copies; ++i)
        range.append(i);
    return PrintPlan::make(IndexPageModel{copies, 1, 1, PrintRangeType::all, {}}, range, serial, false, true);
}

PrintRoadRequest request(const QString& queue, const PrintPlan& plan)
{
    TemplateModel label;
    label.width = 50;
    label.height = 30;
    label.rotation = 90;
    PrintRoadRequest r;
    r.printer = Printer{queue, queue, false, true};
    r.pageFormat = PrintPageFormat::getPdfPageFormat(label);
    r.plan = plan;
    return r;
}

struct ReadBack {
    QString code;
    QString pageSize;
};

// Both tools read from a path, so the bytes first go into a temporary folder that vanishes on
// return. Only the first page counts, and the document must have fewer than ten pages: pdftoppm
// pads its page numbers, so a ten-page document would yield p-01.png instead of p-1.png.
ReadBack readBack(const QByteArray& pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    writeFile(path, pdf);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(10'000);
    QString size;
    // "Page size:" is ten characters long, so mid(10) leaves just the value, and simplified()
    // drops the padding pdfinfo puts before it.
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:")))
            size = line.mid(10).simplified();
    // execute() blocks until pdftoppm has exited, so the picture is complete when it is loaded
    // below. At 406 dpi a 50 mm side becomes about 799 pixels.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("406"), QStringLiteral("-png"), path,
                                                   dir.filePath(QStringLiteral("p"))});
    return {decodeBarcode(QImage(dir.filePath(QStringLiteral("p-1.png")))), size};
}

class CupsPrintTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs; ownQueueAdded is then
    // false and no queue is touched.
    void SetUp() override
    {
        queue = CupsTestQueue::queueName();
        if (!CupsTestQueue::queueExists(queue))
            GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
        // The process number keeps two test runs on one scheduler from sharing, or deleting, each
        // other's queue.
        ownQueue = QStringLiteral("QvPrintTest%1").arg(QCoreApplication::applicationPid());
        // This must be in place before the first print, because takeOutput finds files by job
        // number. The test's own queue may be named before it exists: only a line in an options
        // file is written for it.
        names = std::make_unique<CupsJobNamedOutput>(QStringList{queue, ownQueue});
    }
    // This also runs after a failed ASSERT has left the test early, so a queue added by then does
    // not stay on the scheduler.
    void TearDown() override
    {
        if (ownQueueAdded)
            CupsTestQueue::removeQueue(ownQueue);
    }

    // The recording service stands between the road and the real service and fills jobIds, by
    // which the tests find each job's file. If nothing finishes within 90 seconds, the expectation
    // fails and an empty report is returned, so the signal's arguments are not read when there are
    // none.
    PrintReport print(const PrintRoadRequest& r, QList<int>* jobIds)
    {
        RecordingService recording(service, jobIds);
        PrintRoad road(recording, renderer);
        QSignalSpy done(&road, &PrintRoad::finished);
        road.start(r);
        EXPECT_TRUE(done.wait(90'000));
        return done.isEmpty() ? PrintReport{} : done.first().first().value<PrintReport>();
    }

    QString queue;
    QString ownQueue;
    bool ownQueueAdded = false;
    std::unique_ptr<CupsJobNamedOutput> names;
    CupsPrintService service;
    SerialCodeRenderer renderer;
};

} // namespace

TEST_F(CupsPrintTest, FiveCopiesOfAPlainLabelAreFiveCompletedJobsOfTheSamePage)
{
    QList<int> ids;
    const PrintReport report = print(request(queue, plan(5, false)), &ids);
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, 5);
    ASSERT_EQ(ids.size(), 5);
    for (int id : ids) {
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(id);
        ASSERT_TRUE(pdf) << "job " << id;
        const ReadBack page = readBack(*pdf);
        EXPECT_EQ(page.code, QStringLiteral("PLAIN"));
        // The job asks for the label's own page size (the panel's page-size test checks it).
        EXPECT_FALSE(page.pageSize.isEmpty());
    }
}

TEST_F(CupsPrintTest, FiftyCopiesOfASerialLabelPrintTheSerialsInOrder)
{
    QList<int> ids;
    const PrintReport report = print(request(queue, plan(50, true)), &ids);
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    ASSERT_EQ(ids.size(), 50);
    QStringList codes;
    for (int id : ids) {
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(id);
        // A missing file adds an empty string, so the list keeps its positions: if the third job
        // left nothing, only codes[2] differs from the expected serials.
        codes.append(pdf ? readBack(*pdf).code : QString());
    }
    QStringList expected;
    for (int i = 1; i <= 50; ++i)
        expected.append(QString::number(i));
    EXPECT_EQ(codes, expected);
}

// A disabled CUPS queue still accepts jobs but does not process them, which is why both jobs count
// as accepted and neither as completed.
TEST_F(CupsPrintTest, JobsHeldByADisabledQueueAreReportedAsFailedAndCancelled)
{
    ASSERT_TRUE(CupsTestQueue::addQueue(ownQueue));
    // Set directly after the queue is added, before the next assertion can leave the test, so that
    // TearDown knows to remove it.
    ownQueueAdded = true;
    ASSERT_TRUE(CupsTestQueue::disableQueue(ownQueue));
    QList<int> ids;
    const PrintReport report = print(request(ownQueue, plan(2, true)), &ids);
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.accepted, 2);
    EXPECT_EQ(report.completed, 0);
    EXPECT_EQ(report.failedLabels, (QList<int>{1, 2}));
    for (int id : ids) {
        // Waiting proves only that the job has ended in some way; the state check after it tells a
        // cancelled job from a completed one.
        EXPECT_TRUE(CupsTestQueue::waitForJob(id));
        EXPECT_EQ(service.jobState(id), PrintJobState::cancelled);
    }
}

TEST_F(CupsPrintTest, PrinterListFollowsTheScheduler)
{
    QTemporaryDir dir;
    HiveManager db;
    ASSERT_TRUE(db.initDB(dir.path()).ok());
    ASSERT_TRUE(CupsTestQueue::addQueue(ownQueue));
    ownQueueAdded = true;
    // Each call builds a new list over the same database, which stands in for a restart of the
    // program, and lets events run until loading is over.
    const auto open = [&] {
        auto list = std::make_shared<PrinterList>(db, PrinterList::serviceLister(service));
        list->state();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->state().phase != PrinterListState::Phase::loading; }, 30'000));
        return list;
    };
    {
        // The block ends this test's hold on the first list, so the next one has to take the
        // chosen printer from the database.
        auto list = open();
        const QStringList names = list->getAllPrinter();
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), QStringLiteral("PDF"));
        EXPECT_TRUE(names.contains(queue));
        EXPECT_TRUE(list->updateCurrentPrint(ownQueue));
    }
    EXPECT_EQ(open()->currentPrinter().name, ownQueue);  // after a restart
    CupsTestQueue::removeQueue(ownQueue);
    // The queue is already gone, so TearDown has nothing left to remove. The third list still
    // finds the stored choice in the database but must fall back to the pseudo printer.
    ownQueueAdded = false;
    auto gone = open();
    EXPECT_EQ(gone->currentPrinter(), pseudoPrinter());
    EXPECT_FALSE(gone->getAllPrinter().contains(ownQueue));
}

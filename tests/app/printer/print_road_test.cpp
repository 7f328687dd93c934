/*
 * Runs whole prints against a fake print service and a renderer that draws each label as a
 * barcode, so a sent PDF can be read back to tell which label it carries. A request joins printer,
 * page format, rotation and plan; the road draws the labels, submits them as jobs, follows those
 * jobs and ends with one report in its finished signal. The first tests wait in real time, while
 * the later ones move a fake clock by the poll interval, so that long waits and stalled queues
 * pass quickly.
 */
#include "fake_print_service.h"
#include "pdf_page.h"
#include "serial_code_renderer.h"

#include "printer/index_page_vm2.h"
#include "printer/print_page_format.h"
#include "printer/print_road.h"
#include "support/clock_wait.h"

#include <QProcess>
#include <QTransform>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TemplateModel label50x30(qint64 rotation = 90)
{
    TemplateModel model;
    model.width = 50;
    model.height = 30;
    model.rotation = rotation;
    return model;
}

// The page format and the rotation come from the same argument, since a page shaped for one
// direction would not fit a picture turned to another.
PrintRoadRequest request(const PrintPlan& plan, qint64 rotation = 90, bool mirror = false)
{
    PrintRoadRequest r;
    r.printer = Printer{QStringLiteral("Queue"), QStringLiteral("Queue"), false, true};
    r.pageFormat = PrintPageFormat::getPdfPageFormat(label50x30(rotation));
    r.rotation = rotation;
    r.mirror = mirror;
    r.plan = plan;
    return r;
}

// The range is taken as given and not derived from the copies, so a caller has to pass a matching
// one, such as 1…5 for 5 plain copies.
PrintPlan plan(int copies, QList<int> range, bool serialOrExcel, bool excel, bool header = true,
               PrintRangeType type = PrintRangeType::all)
{
    return PrintPlan::make(IndexPageModel{copies, 1, 1, type, {}}, range, serialOrExcel, excel, header);
}

QList<int> span(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list.append(i);
    return list;
}

// The barcode on the single page of a sent PDF.
QString pageCode(const QByteArray& pdf)
{
    return decodeBarcode(firstPdfPage(pdf));
}

// The service and the renderer belong to the fixture, so their counts add up over several runs
// within one test and start afresh with the next test.
class PrintRoadTest : public ::testing::Test {
protected:
    PrintReport run(const PrintRoadRequest& r, IndexPageVM2* range = nullptr)
    {
        PrintRoad road(service, renderer);
        QSignalSpy done(&road, &PrintRoad::finished);
        road.start(r, range);
        // The wait notices just those signals that arrive while it runs, so a refused request too
        // has to report from the event loop and not from within start().
        EXPECT_TRUE(done.wait(20'000));
        EXPECT_EQ(done.size(), 1);
        // After a timeout an empty report is returned, because first() on an empty spy would crash
        // the whole test program.
        return done.isEmpty() ? PrintReport{} : done.first().first().value<PrintReport>();
    }
    QStringList sentCodes()
    {
        QStringList codes;
        // One code per sent job in the order of sending, so comparing the list checks content and
        // order together.
        for (const FakePrintService::Sent& s : service.sent())
            codes.append(pageCode(s.pdf));
        return codes;
    }

    FakePrintService service;
    SerialCodeRenderer renderer;
};

} // namespace

TEST_F(PrintRoadTest, PlainLabelIsDrawnOnceAndSentOncePerCopy)
{
    const PrintReport report = run(request(plan(5, span(1, 5), false, false)));
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, 5);
    EXPECT_EQ(renderer.plainCalls, 1);
    ASSERT_EQ(service.sent().size(), 5);
    for (const FakePrintService::Sent& s : service.sent()) {
        EXPECT_EQ(s.jobName, QStringLiteral("Document"));
        // The bytes are equal, not just the look: the page is built once and the same PDF goes out
        // for each copy.
        EXPECT_EQ(s.pdf, service.sent().first().pdf);
    }
    EXPECT_EQ(pageCode(service.sent().first().pdf), QStringLiteral("PLAIN"));
}

TEST_F(PrintRoadTest, SerialLabelsGoOutNumberedInOrder)
{
    IndexPageVM2 range(0, {});
    // Twelve labels reach two digits, so an order by text, with 10 before 2, would be noticed.
    range.updateTotalPage(12);
    const PrintReport report = run(request(plan(12, span(1, 12), true, false)), &range);
    EXPECT_TRUE(report.ok());
    ASSERT_EQ(renderer.labelCalls.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(renderer.labelCalls[i].first, i + 1);
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected.append(QString::number(i));
    EXPECT_EQ(sentCodes(), expected);
    // The road also moves the holder it was given: after the last job the shown label is 12 and
    // the progress 100.
    EXPECT_EQ(range.state().currentIndex, 12);
    EXPECT_EQ(range.state().index, 12);
    EXPECT_EQ(range.progress(), 100);
}

TEST_F(PrintRoadTest, SpreadsheetCopiesAreCollatedAndEachRowDrawnOnce)
{
    // 4 rows, 2 copies, first row not a header: rows 0…3 are filled.
    const PrintReport report = run(request(plan(2, span(1, 4), true, true, false)));
    EXPECT_TRUE(report.ok());
    // Each pair is a label and its data row. There are four drawings for eight jobs, so the second
    // pass reuses the pages of the first.
    EXPECT_EQ(renderer.labelCalls, (QList<QPair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));
    EXPECT_EQ(sentCodes(), (QStringList{"1", "2", "3", "4", "1", "2", "3", "4"}));
}

TEST_F(PrintRoadTest, MirrorAndTurnReachThePage)
{
    run(request(plan(1, {1}, false, false), 0, true));
    ASSERT_EQ(service.sent().size(), 1);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("p.pdf")));
    f.open(QIODevice::WriteOnly);
    f.write(service.sent().first().pdf);
    // Closing writes out what is still buffered; pdftoppm could otherwise read a cut-off file.
    f.close();
    // Without -singlefile the tool adds the page number to the name, hence p-1.png below.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("203"), QStringLiteral("-png"),
                                                   f.fileName(), dir.filePath(QStringLiteral("p"))});
    const QImage page(dir.filePath(QStringLiteral("p-1.png")));
    EXPECT_EQ(page.size(), QSize(240, 400));
    // Flipped, then a quarter clockwise.
    const QImage expected = renderer.draw(QStringLiteral("PLAIN")).mirrored(true, false).transformed(QTransform().rotate(90));
    // Images compare equal only in the same pixel format, so the page read from the PNG is
    // converted to the one the renderer's picture is expected in.
    EXPECT_EQ(page.convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(PrintRoadTest, EachLabelIsCapturedOnceThroughTheOneCaptureAtTheLabelsDots)
{
    // The capture says on the developer console what it took: once per label, at its dots.
    testing::internal::CaptureStdout();
    run(request(plan(1, span(1, 3), true, false), 0));
    // Fetching the text also ends the capture and gives standard output back to the test run.
    const QString console = QString::fromStdString(testing::internal::GetCapturedStdout());
    // The size is 400 x 240 although rotation 0 prints a 240 × 400 page, so the capture happens
    // before the turn.
    EXPECT_EQ(console.count(QStringLiteral("logical size: 400 x 240, picture: 400 x 240")), 3) << console.toStdString();
    EXPECT_EQ(service.sent().size(), 3);
}

TEST_F(PrintRoadTest, FailedJobsAreReportedWithTheirLabels)
{
    // Submissions are counted from 0, so n == 1 is the second job, which carries label 2. The
    // false at the end marks a refusal that is final, and the print goes on with label 3.
    service.refuse = [](int n) {
        return n == 1 ? JobSubmission{0, QStringLiteral("printer refused"), false} : JobSubmission{1, {}, false};
    };
    const PrintReport report = run(request(plan(3, span(1, 3), true, false)));
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.accepted, 2);
    EXPECT_EQ(report.completed, 2);
    EXPECT_EQ(report.failedLabels, (QList<int>{2}));
    EXPECT_EQ(report.failures, (QList<PrintFailure>{{PrintProblem::refused, {2}}}));
    EXPECT_TRUE(report.problems.contains(QStringLiteral("the printer did not take the job: printer refused")));
}

TEST_F(PrintRoadTest, AbortedJobsAndAStoppedQueueAreFailuresAndStoppedJobsAreCancelled)
{
    service.stateOfNewJobs = PrintJobState::aborted;
    PrintReport report = run(request(plan(2, span(1, 2), false, false)));
    EXPECT_EQ(report.completed, 0);
    EXPECT_EQ(report.failedLabels.size(), 2);

    // A second service is needed because the first already holds the aborted jobs of the run
    // above. The road is built by hand, since run() uses the fixture's service.
    FakePrintService stopped;
    stopped.stateOfNewJobs = PrintJobState::pending;
    stopped.queueStopped = true;
    PrintRoad road(stopped, renderer);
    QSignalSpy done(&road, &PrintRoad::finished);
    road.start(request(plan(3, span(1, 3), true, false)));
    ASSERT_TRUE(done.wait(20'000));
    report = done.first().first().value<PrintReport>();
    // Being accepted does not decide the outcome: the three jobs were taken, and still count as
    // failed once the queue is found stopped.
    EXPECT_EQ(report.accepted, 3);
    EXPECT_EQ(report.failedLabels, (QList<int>{1, 2, 3}));
    EXPECT_EQ(report.failures, (QList<PrintFailure>{{PrintProblem::printerStopped, {1, 2, 3}}}));
    EXPECT_TRUE(report.problems.first().startsWith(QStringLiteral("the printer is stopped")));
    // Cancelling may still be under way when the report arrives, so its result is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.cancelled().size(), 3, 10'000);
}

TEST_F(PrintRoadTest, ABusyServiceGetsThePageAgain)
{
    service.refuse = [](int n) {
        // The true at the end marks a passing refusal. Submission 0 offers label 1 and is turned
        // away, submission 1 offers it again, and label 2 follows, so neither label is lost or
        // doubled.
        return n == 0 ? JobSubmission{0, QStringLiteral("too many jobs"), true} : JobSubmission{1, {}, false};
    };
    const PrintReport report = run(request(plan(2, span(1, 2), true, false)));
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(sentCodes(), (QStringList{"1", "2"}));
}

TEST_F(PrintRoadTest, BadRequestsAreRefusedWithAReasonAndSendNothing)
{
    struct Case {
        const char* name;
        PrintRoadRequest request;
    };
    PrintRoadRequest pdf = request(plan(1, {1}, false, false));
    pdf.printer = pseudoPrinter();
    PrintRoadRequest zero = request(plan(1, {1}, false, false));
    // A default template has no size, which gives the page of the 0 mm case.
    zero.pageFormat = PrintPageFormat::getPdfPageFormat(TemplateModel{});
    PrintRoadRequest huge = request(plan(1, {1}, false, false));
    TemplateModel square = label50x30();
    square.width = square.height = 1000;
    huge.pageFormat = PrintPageFormat::getPdfPageFormat(square);
    // 2,000 copies of 1,000 rows make 2,000,000 jobs.
    PrintRoadRequest tooMany = request(plan(2'000, span(1, 1'000), true, true));
    const Case cases[] = {
        {"no printer chosen", pdf},
        {"rotation 45", request(plan(1, {1}, false, false), 45)},
        {"copies 0", request(plan(0, {}, false, false))},
        {"0 mm label", zero},
        {"1000 mm square label", huge},
        {"two million jobs", tooMany},
    };
    for (const Case& c : cases) {
        const PrintReport report = run(c.request);
        EXPECT_FALSE(report.error.isEmpty()) << c.name;
    }
    // The cases share one service and one renderer, so these zeros cover the six runs together: a
    // bad request is turned down before drawing starts.
    EXPECT_EQ(service.submissions(), 0);
    EXPECT_TRUE(renderer.labelCalls.isEmpty());
    EXPECT_EQ(renderer.plainCalls, 0);
}

TEST_F(PrintRoadTest, ASecondStartWhileRunningIsRefused)
{
    PrintRoad road(service, renderer);
    QSignalSpy done(&road, &PrintRoad::finished);
    road.start(request(plan(3, span(1, 3), true, false)));
    // Called before the event loop has run again, so the first print cannot have finished yet.
    road.start(request(plan(3, span(1, 3), true, false)));
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 20'000);
    // The refusal is reported through the same finished signal and comes first, ahead of the
    // report of the running print. A listener therefore cannot take the first signal as the end of
    // that print.
    EXPECT_EQ(done.first().first().value<PrintReport>().error, QStringLiteral("a print is already running"));
    EXPECT_EQ(service.sent().size(), 3);
}

TEST_F(PrintRoadTest, ALabelThatCannotBeDrawnIsReportedNotSent)
{
    renderer.failToDraw = true;
    const PrintReport report = run(request(plan(2, span(1, 2), true, false)));
    EXPECT_EQ(report.failedLabels, (QList<int>{1, 2}));
    // Nothing was submitted, so the two failed labels come from the drawing and not from the
    // service.
    EXPECT_EQ(service.submissions(), 0);
}

// Runs the road on the fake clock, polls firing as the clock moves.
class PrintRoadClockTest : public PrintRoadTest {
protected:
    // The caller builds the road, so a test can watch its other signals or give it another
    // service. The meanwhile step runs after start() and before this function moves the clock; a
    // test can use it to bring the print to a chosen point and then change the service.
    PrintReport runOnClock(PrintRoad& road, const PrintRoadRequest& r, const std::function<void()>& meanwhile = {})
    {
        QSignalSpy done(&road, &PrintRoad::finished);
        road.start(r);
        if (meanwhile)
            meanwhile();
        // Steps of one poll interval let the road ask once per step, and the condition is looked
        // at between steps.
        EXPECT_TRUE(advanceUntil(clock, PrintRoad::kPollMs, [&] { return !done.isEmpty(); }, 20'000));
        return done.isEmpty() ? PrintReport{} : done.first().first().value<PrintReport>();
    }
    FakeClock clock;
};

TEST_F(PrintRoadClockTest, JobsForgottenAfterTheyWereSeenPrintingCountAsCompleted)
{
    service.stateOfNewJobs = PrintJobState::processing;
    PrintRoad road(service, renderer);
    QSignalSpy accepted(&road, &PrintRoad::jobAccepted);
    const PrintReport report = runOnClock(road, request(plan(6, span(1, 6), true, false)), [&] {
        // Every job seen printing once (by a poll asked after the road knew of all six), then
        // finished and dropped from the history at once.
        ASSERT_TRUE(advanceUntil(clock, PrintRoad::kPollMs, [&] { return accepted.size() == 6; }, 20'000));
        // Two more polls are awaited, since the first one counted may have been asked before the
        // road knew of the sixth job.
        const int polls = service.pollsSeeing(0);
        ASSERT_TRUE(advanceUntil(clock, PrintRoad::kPollMs, [&] { return service.pollsSeeing(0) >= polls + 2; }, 20'000));
        // The limit is set before the jobs complete, so that each is dropped as it finishes and no
        // poll can see it completed.
        service.historyLimit = 0;
        for (const FakePrintService::Sent& sent : service.sent())
            service.setState(sent.jobId, PrintJobState::completed);
    });
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, 6);
    EXPECT_TRUE(report.failedLabels.isEmpty());
}

TEST_F(PrintRoadClockTest, AJobForgottenBeforeItWasSeenPrintingIsNotCountedAsPrinted)
{
    service.historyLimit = 0;  // finished and forgotten within the submission
    PrintRoad road(service, renderer);
    const PrintReport report = runOnClock(road, request(plan(2, span(1, 2), true, false)));
    EXPECT_EQ(report.completed, 0);
    // Without a sighting there is no proof of printing, so both labels are reported as lost jobs
    // instead of being counted as done.
    EXPECT_EQ(report.failures, (QList<PrintFailure>{{PrintProblem::jobLost, {1, 2}}}));
}

// The service holds some more jobs than the road keeps waiting there and forgets a finished job
// as soon as a new one comes while it is full; the printer finishes one job every fourth poll. Sending
// all it takes would fill the service with waiting jobs, and a job finished just before the
// next offer would be forgotten unseen by any poll.
TEST_F(PrintRoadClockTest, APrintLongerThanTheServicesMemoryHasEveryLabelReportedPrinted)
{
    service.stateOfNewJobs = PrintJobState::pending;
    service.finishWhenFull = true;
    // The room above the road's own limit lets the test tell the two apart: a road that ignored
    // its limit would push the unfinished jobs beyond it.
    service.maxJobs = int(PrintRoad::kMaxQueuedJobs) + 20;
    // Three times what the service can hold, so finished jobs must be forgotten while the print is
    // still going on.
    const int total = 3 * *service.maxJobs;
    PrintRoad road(service, renderer);
    QSignalSpy done(&road, &PrintRoad::finished);
    road.start(request(plan(total, span(1, total), true, false)));
    int ticks = 0;
    EXPECT_TRUE(advanceUntil(clock, PrintRoad::kPollMs, [&] {
        // One job finishes in every fourth step, which keeps the queue filled and makes the road
        // wait for room again and again.
        if (++ticks % 4 == 0)
            service.finishNext();
        return !done.isEmpty();
    }, 60'000));
    ASSERT_FALSE(done.isEmpty());
    const PrintReport report = done.first().first().value<PrintReport>();
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, total);
    EXPECT_TRUE(report.failedLabels.isEmpty());
    // This is the rule that makes the rest work: with the unfinished jobs held at the limit,
    // finished ones stay listed long enough for a poll to see them.
    EXPECT_LE(service.mostUnfinished(), PrintRoad::kMaxQueuedJobs);
    EXPECT_EQ(service.sent().size(), total);
}

// A printer that takes jobs but prints none: once it has stopped moving, the jobs it holds are
// reported waiting there and the labels never sent as not printed; nothing is cancelled.
TEST_F(PrintRoadClockTest, APrinterThatStopsMovingWithItsQueueFullGetsNoMoreJobs)
{
    service.stateOfNewJobs = PrintJobState::pending;
    // Seven labels more than the road keeps queued, so exactly those seven find no room.
    const int total = int(PrintRoad::kMaxQueuedJobs) + 7;
    PrintRoad road(service, renderer);
    const PrintReport report = runOnClock(road, request(plan(total, span(1, total), true, false)));
    EXPECT_EQ(report.waiting, PrintRoad::kMaxQueuedJobs);
    EXPECT_EQ(report.waitingLabels, span(1, int(PrintRoad::kMaxQueuedJobs)));
    // The labels that were never offered count as refused, beginning with the one right after the
    // limit, while those already queued are listed as waiting.
    EXPECT_EQ(report.failures, (QList<PrintFailure>{{PrintProblem::refused, span(int(PrintRoad::kMaxQueuedJobs) + 1, total)}}));
    EXPECT_EQ(service.sent().size(), PrintRoad::kMaxQueuedJobs);
    EXPECT_TRUE(service.cancelled().isEmpty());
}

// CUPS may leave a job out of its list yet know it when asked for it alone.
TEST_F(PrintRoadClockTest, AJobMissingFromTheListIsAskedForBeforeItIsJudged)
{
    // The list of jobs comes back empty and the rest of the status is kept, so a job's state can
    // be learned just by asking for that job.
    struct Unlisting : FakePrintService {
        std::optional<PrintQueueStatus> queueStatus(const Printer& p, int first) override
        {
            std::optional<PrintQueueStatus> status = FakePrintService::queueStatus(p, first);
            status->jobs.clear();
            return status;
        }
    };
    struct Case {
        PrintJobState state;
        qint64 completed;
        QList<PrintFailure> failures;
    };
    // The state found by the single question decides: completed counts as printed, while cancelled
    // and aborted each give their own problem for both labels.
    const Case cases[] = {
        {PrintJobState::completed, 2, {}},
        {PrintJobState::cancelled, 0, {{PrintProblem::jobCancelled, {1, 2}}}},
        {PrintJobState::aborted, 0, {{PrintProblem::jobAborted, {1, 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        Unlisting unlisting;
        unlisting.stateOfNewJobs = c.state;
        PrintRoad road(unlisting, renderer);
        const PrintReport report = runOnClock(road, request(plan(2, span(1, 2), true, false)));
        EXPECT_EQ(report.completed, c.completed);
        EXPECT_EQ(report.failures, c.failures);
    }
}

TEST_F(PrintRoadClockTest, JobsThatNeverMoveAreReportedStillQueuedNeitherFailedNorCancelled)
{
    service.stateOfNewJobs = PrintJobState::processing;  // an unreachable device: CUPS keeps trying
    PrintRoad road(service, renderer);
    const PrintReport report = runOnClock(road, request(plan(2, span(1, 2), true, false)));
    // Waiting jobs keep the report from being ok even though no label has failed, so a caller has
    // to look at waiting as well as at failedLabels.
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.waiting, 2);
    EXPECT_EQ(report.waitingLabels, (QList<int>{1, 2}));
    EXPECT_TRUE(report.failedLabels.isEmpty());
    EXPECT_TRUE(service.cancelled().isEmpty());
}

TEST_F(PrintRoadClockTest, PicturesAreDrawnAtThePrintersResolutionAndTheSenderKnowsThePage)
{
    struct Case {
        double printerDpi;
        double modelDpi;
        double drawnAt;
    };
    // A resolution known for the printer wins over the one in the request, whether higher or
    // lower; 0 means unknown and falls back to the request. 2400 is cut to kMaxDpi.
    const Case cases[] = {{0, 203, 203}, {0, 300, 300}, {300, 203, 300}, {203, 300, 203}, {2400, 203, PrintRoad::kMaxDpi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printerDpi);
        service.dpi = c.printerDpi;
        PrintRoadRequest r = request(plan(1, {1}, false, false), 0);
        r.dpi = c.modelDpi;
        PrintRoad road(service, renderer);
        EXPECT_TRUE(runOnClock(road, r).ok());
        EXPECT_EQ(renderer.dpi, c.drawnAt);
        // The road reports the resolution it really used, so it must agree with what the renderer
        // was given.
        EXPECT_EQ(road.dotsPerInch(), c.drawnAt);
    }
    // Rotation 0 feeds the 50 × 30 mm label sideways: a 30 × 50 mm page.
    ASSERT_FALSE(service.senderPages.isEmpty());
    EXPECT_NEAR(service.senderPages.last().width(), 30, 1e-9);
    EXPECT_NEAR(service.senderPages.last().height(), 50, 1e-9);
}

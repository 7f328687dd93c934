// The print panel printing through the real CUPS scheduler: prints longer than the scheduler's
// job history, a stopped printer, and the page size every job asks for.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "cups_test_queue.h"
#include "print_panel_cups.h"
#include "print_panel_labels.h"
#include "printer/cups_print_service.h"
#include "recording_print_service.h"
#include "runner/cups_jobs.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PrintPanelLabels;

namespace {

class PrintPanelJobsCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        queue = CupsTestQueue::queueName();
        if (!CupsTestQueue::queueExists(queue))
            GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
        ASSERT_TRUE(db.initDB(dir.path()).ok());
    }
    void TearDown() override
    {
        for (const QString& q : ownQueues)
            CupsTestQueue::removeQueue(q);
    }

    QString addOwnQueue(const QString& suffix, int socketPort = 0)
    {
        const QString name = queue + QStringLiteral("_") + suffix;
        CupsTestQueue::removeQueue(name);
        const bool added = socketPort ? CupsTestQueue::addSocketQueue(name, socketPort) : CupsTestQueue::addQueue(name);
        EXPECT_TRUE(added) << name.toStdString();
        ownQueues.append(name);
        return name;
    }

    // Prints `copies` of the label on `printer` through the panel; the ids of the jobs CUPS took
    // go to `ids`. The clock moves about as fast as real time, so a slow scheduler is not taken
    // for a printer that stopped answering.
    PrintReport print(const TemplateModel& label, const QString& printer, int copies, QList<int>* ids, int deadlineMs = 120'000)
    {
        CupsPrintService cups;
        RecordingService service(cups, ids);
        PrintTemplateDialog4 panel(label, false, std::nullopt, PrintPanelCups::deps(db, cups, service, 100'000, &toasts));
        EXPECT_TRUE(PrintPanelCups::waitForPrinters(panel));
        EXPECT_TRUE(panel.printers().updateCurrentPrint(printer)) << printer.toStdString();
        panel.setCopies(copies);
        const std::optional<PrintReport> report = PrintPanelCups::print(panel, clock, 10, deadlineMs);
        EXPECT_TRUE(report);
        return report.value_or(PrintReport{});
    }

    QString queue;
    QStringList ownQueues;
    QTemporaryDir dir;
    HiveManager db;
    FakeClock clock;
    QStringList toasts;
};

} // namespace

// CUPS keeps the last 500 jobs (MaxJobs); a print longer than that must still report every label
// that printed as printed.
class PrintPanelLongPrint : public PrintPanelJobsCups, public ::testing::WithParamInterface<int> {};

TEST_P(PrintPanelLongPrint, EveryLabelIsReportedCompletedThoughCupsForgetsTheFirstJobs)
{
    const int copies = GetParam();
    SinkPrinter sink;
    ASSERT_GT(sink.port(), 0);
    const QString printer = addOwnQueue(QStringLiteral("Sink"), sink.port());
    QList<int> ids;
    const PrintReport report = print(label({text(QStringLiteral("QV LONG RUN")), serial()}), printer, copies, &ids, 600'000);
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, copies);
    EXPECT_TRUE(report.failedLabels.isEmpty());
    EXPECT_EQ(report.waiting, 0);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'\n').toStdString();
    ASSERT_EQ(ids.size(), copies);
    EXPECT_GE(sink.documents(), copies - 1);  // the last may still be on its way
    // The print outlived the scheduler's memory of its first job.
    EXPECT_EQ(runner::jobState(ids.first()), runner::CupsJobState::unknown) << "job " << ids.first() << " is still known";
}

INSTANTIATE_TEST_SUITE_P(Copies, PrintPanelLongPrint, ::testing::Values(600, 1000));

TEST_F(PrintPanelJobsCups, AStoppedPrinterFailsAndCancelsOnlyThisPrintsJobsAndSaysWhich)
{
    const QString printer = addOwnQueue(QStringLiteral("Stopped"));
    ASSERT_TRUE(CupsTestQueue::disableQueue(printer));
    // A job of someone else's already waits on the stopped printer.
    QTemporaryDir files;
    const QString other = files.filePath(QStringLiteral("other.txt"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("queued before\n");
    }
    QProcess lp;
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), printer, other});
    ASSERT_TRUE(lp.waitForFinished(20'000));
    const QRegularExpressionMatch id = QRegularExpression(QStringLiteral(R"(request id is \S+-(\d+))"))
                                           .match(QString::fromUtf8(lp.readAllStandardOutput()));
    ASSERT_TRUE(id.hasMatch());
    const int otherJob = id.captured(1).toInt();

    QList<int> ids;
    const PrintReport report = print(label({serial()}), printer, 3, &ids);
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.completed, 0);
    EXPECT_EQ(report.failures, (QList<PrintFailure>{{PrintProblem::printerStopped, {1, 2, 3}}}));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Labels 1–3 were not printed: the printer is stopped.")});
    for (int job : ids) {
        EXPECT_TRUE(CupsTestQueue::waitForJob(job));
        EXPECT_EQ(runner::jobState(job), runner::CupsJobState::cancelled) << "job " << job;
    }
    EXPECT_EQ(runner::jobState(otherJob), runner::CupsJobState::pending);
}

// Without a paper the user chose, the job's page is the label's size in its feed direction; with
// one, the printer's page is the chosen paper.
TEST_F(PrintPanelJobsCups, PagesAreTheLabelsSizeUnlessTheUserChoseAPaper)
{
    struct Case {
        double width;
        double height;
        qint64 rotation;
        QSizeF page;  // millimetres
    };
    const Case cases[] = {
        {50, 30, 90, {50, 30}},      {50, 30, 0, {30, 50}},        {76.2, 50.8, 90, {76.2, 50.8}},
        {76.2, 50.8, 0, {50.8, 76.2}}, {210, 297, 90, {210, 297}}, {210, 297, 0, {297, 210}},
    };
    const auto printCase = [&](const Case& c) -> QSizeF {
        TemplateModel model = label({text(QStringLiteral("QV SIZE"))}, c.rotation);
        model.width = c.width;
        model.height = c.height;
        QList<int> ids;
        const PrintReport report = print(model, queue, 1, &ids);
        EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
        if (ids.size() != 1)
            return {};
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(ids.first(), 60'000);
        EXPECT_TRUE(pdf) << "job " << ids.first();
        if (pdf && !qEnvironmentVariableIsEmpty("QV_KEEP_PRINTED_PAGE")) {
            QFile keep(QStringLiteral("%1-%2x%3-r%4.pdf").arg(qEnvironmentVariable("QV_KEEP_PRINTED_PAGE")).arg(c.width).arg(c.height).arg(c.rotation));
            if (keep.open(QIODevice::WriteOnly))
                keep.write(*pdf);
        }
        return pdf ? CupsTestQueue::pdfPageMm(*pdf) : QSizeF();
    };
    {
        CupsJobNamedOutput names({queue});
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 mm, rotation %3").arg(c.width).arg(c.height).arg(c.rotation).toStdString());
            const QSizeF page = printCase(c);
            EXPECT_NEAR(page.width(), c.page.width(), 0.5);
            EXPECT_NEAR(page.height(), c.page.height(), 0.5);
        }
    }
    // Letter chosen in the printer's options dialog (stored as the user's default) wins.
    CupsJobNamedOutput names({queue}, QStringLiteral("media=na_letter_8.5x11in"));
    for (const Case& c : {cases[0], cases[3]}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 mm on letter").arg(c.width).arg(c.height).toStdString());
        const QSizeF page = printCase(c);
        EXPECT_NEAR(page.width(), 215.9, 0.5);
        EXPECT_NEAR(page.height(), 279.4, 0.5);
    }
}

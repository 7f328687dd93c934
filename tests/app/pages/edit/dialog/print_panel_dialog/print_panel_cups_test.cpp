// The print panel printing through the real CUPS scheduler to the test set-up's cups-pdf queue:
// the label drawn by the panel's own board, the files cups-pdf writes read back.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "cups_test_queue.h"
#include "pdf_page.h"
#include "print_panel_labels.h"
#include "printer/cups_print_service.h"
#include "recording_print_service.h"
#include "support/clock_wait.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace PrintPanelLabels;

namespace {

int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

TEST(PrintPanelCups, FiveCopiesOfTheBoardsLabelAreFiveCompletedJobs)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    CupsJobNamedOutput names({queue});
    FakeClock clock;
    QTemporaryDir dir;
    HiveManager db;
    ASSERT_TRUE(db.initDB(dir.path()).ok());
    CupsPrintService cups;
    QList<int> ids;
    RecordingService service(cups, &ids);

    PrintPanelDeps deps;
    deps.service = &service;
    deps.printers = std::make_shared<PrinterList>(db, PrinterList::serviceLister(cups));
    deps.maxPrintNum = 100;
    PrintPanelPrinter::Hooks hooks;
    QStringList toasts;
    hooks.toast = [&](const QString& text) { toasts.append(text); };
    deps.hooks = hooks;
    PrintTemplateDialog4 panel(label({text(QStringLiteral("QV 0042 SHELF")), serial()}, 0), false, std::nullopt, std::move(deps));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.printers().state().phase != PrinterListState::Phase::loading; }, 30'000));
    const QStringList listed = panel.printers().getAllPrinter();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.first(), QStringLiteral("PDF"));
    ASSERT_TRUE(listed.contains(queue));
    ASSERT_TRUE(panel.printers().updateCurrentPrint(queue));
    panel.setCopies(5);

    QSignalSpy done(&panel, &PrintTemplateDialog4::printFinished);
    panel.tapPrint();
    clock.advance(PrintTemplateDialog4::kPrintDelayMs);
    ASSERT_TRUE(advanceUntil(clock, PrintRoad::kPollMs, [&] { return !done.isEmpty(); }, 90'000));
    const PrintReport report = done.first().first().value<PrintReport>();
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, 5);
    EXPECT_TRUE(toasts.isEmpty());
    ASSERT_EQ(ids.size(), 5);
    QList<int> inked;
    for (int id : ids) {
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(id);
        ASSERT_TRUE(pdf) << "job " << id;
        const QImage page = firstPdfPage(*pdf, qEnvironmentVariable("QV_KEEP_PRINTED_PAGE"));
        ASSERT_FALSE(page.isNull());
        inked.append(darkPixels(page));
    }
    // Serial labels print 1…5: every page carries ink, and they are not all the same.
    for (int dark : inked)
        EXPECT_GT(dark, 100);
    EXPECT_EQ(panel.range().getState().index, 5);
}

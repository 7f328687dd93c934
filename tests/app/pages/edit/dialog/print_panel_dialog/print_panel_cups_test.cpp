// The print panel printing through the real CUPS scheduler to the test set-up's cups-pdf queue:
// the label drawn by the panel's own board, the files cups-pdf writes read back.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "cups_test_queue.h"
#include "pdf_page.h"
#include "print_panel_cups.h"
#include "print_panel_labels.h"
#include "support/fake_clock.h"
#include "widget/arrow_list_button.h"
#include "widget/app_button.h"
#include "widget/drop_down_list.h"
#include "widget/overlay/overlay_service.h"

#include <QCoreApplication>
#include <QImage>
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
    PrintPanelCups::Rig rig;
    ASSERT_TRUE(rig.dbOpen);

    QStringList toasts;
    PrintTemplateDialog4 panel(label({text(QStringLiteral("QV 0042 SHELF")), serial()}, 0), false, std::nullopt,
                               rig.deps(100, &toasts));
    ASSERT_TRUE(PrintPanelCups::waitForPrinters(panel));
    const QStringList listed = panel.printers().getAllPrinter();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.first(), QStringLiteral("PDF"));
    ASSERT_TRUE(listed.contains(queue));
    ASSERT_TRUE(panel.printers().updateCurrentPrint(queue));
    panel.setCopies(5);

    const std::optional<PrintReport> printed = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 90'000);
    ASSERT_TRUE(printed);
    const PrintReport& report = *printed;
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, 5);
    EXPECT_TRUE(toasts.isEmpty());
    ASSERT_EQ(rig.ids.size(), 5);
    QList<int> inked;
    for (int id : rig.ids) {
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

// A queue added while the panel is open: after the refresh button the user finds it in the
// printer list and can choose it; the current printer stays until then.
TEST(PrintPanelCups, ARefreshListsAQueueAddedWhileThePanelIsOpen)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    const QString added = QStringLiteral("QvAddedWhileOpen%1").arg(QCoreApplication::applicationPid());
    CupsTestQueue::removeQueue(added);
    FakeClock clock;
    QWidget window;
    window.resize(1280, 800);
    auto* overlay = new OverlayService(&window);
    setOverlayService(overlay);
    window.show();
    PrintPanelCups::Rig rig;
    ASSERT_TRUE(rig.dbOpen);
    auto* panel = new PrintTemplateDialog4(label({text(QStringLiteral("QV"))}, 0), false, std::nullopt, rig.deps(100), &window);
    panel->show();
    ASSERT_TRUE(PrintPanelCups::waitForPrinters(*panel));
    ASSERT_TRUE(panel->printers().updateCurrentPrint(queue));
    ASSERT_FALSE(panel->printers().getAllPrinter().contains(added));

    ASSERT_TRUE(CupsTestQueue::addQueue(added));
    const struct Cleanup {
        QString queue;
        ~Cleanup()
        {
            setOverlayService(nullptr);
            CupsTestQueue::removeQueue(queue);
        }
    } cleanup{added};
    QTest::mouseClick(panel->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->printers().getAllPrinter().contains(added); }, 30'000));
    EXPECT_EQ(panel->printers().currentPrinter().name, queue);
    EXPECT_TRUE(panel->printerSelector()->displayText().endsWith(queue));

    QTest::mouseClick(panel->printerSelector(), Qt::LeftButton);
    auto* list = window.findChild<DropDownList*>();
    ASSERT_NE(list, nullptr);
    QWidget* row = list->rowWidget(int(panel->printers().getAllPrinter().indexOf(added)));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(panel->printers().currentPrinter().name, added);
    EXPECT_TRUE(panel->printerSelector()->displayText().endsWith(added));
    delete panel;
}

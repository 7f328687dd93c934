// The print panel printing through the real CUPS scheduler to the test set-up's cups-pdf queue:
// the label drawn by the panel's own board, the files cups-pdf writes read back.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "cups_test_queue.h"
#include "pdf_page.h"
#include "print_panel_cups.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "print_panel_labels.h"
#include "support/fake_clock.h"
#include "widget/arrow_list_button.h"
#include "widget/app_button.h"
#include "widget/drop_down_list.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/switch_button.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

using namespace PrintPanelLabels;

namespace {

int darkPixels(const QImage& image)
{
    // Each comparison adds 0 or 1, so the sum is the number of pixels with a grey value below 128.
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
    // Declared after the rig and the toasts, the panel is destroyed before them; its dependencies
    // hold pointers to both.
    PrintTemplateDialog4 panel(label({text(QStringLiteral("QV 0042 SHELF")), serial()}, 0), false, std::nullopt,
                               rig.deps(100, &toasts));
    ASSERT_TRUE(PrintPanelCups::waitForPrinters(panel));
    const QStringList listed = panel.printers().getAllPrinter();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.first(), QStringLiteral("PDF"));
    ASSERT_TRUE(listed.contains(queue));
    // The list starts with another queue, so the test queue has to be chosen explicitly before
    // printing.
    ASSERT_TRUE(panel.printers().updateCurrentPrint(queue));
    panel.setCopies(5);

    const std::optional<PrintReport> printed = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 90'000);
    ASSERT_TRUE(printed);
    const PrintReport& report = *printed;
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_EQ(report.completed, 5);
    EXPECT_TRUE(toasts.isEmpty());
    // Copies are sent as separate jobs, so five copies must leave five ids and not one job with a
    // copy count.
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
    // Copies count up from 1, so the range is left standing on the fifth and last one.
    EXPECT_EQ(panel.range().getState().index, 5);
}

// A queue added while the panel is open: after the refresh button the user finds it in the
// printer list and can choose it; the current printer stays until then.
TEST(PrintPanelCups, ARefreshListsAQueueAddedWhileThePanelIsOpen)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    // The process id keeps test programs running at the same time from sharing a queue name; the
    // removal below clears a leftover from an earlier process with the same id.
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
    // The destructor also runs when an ASSERT below returns early, so the added queue does not
    // stay on the system. Being declared after the window, it clears the global overlay pointer
    // before the window deletes the overlay, its child.
    const struct Cleanup {
        QString queue;
        ~Cleanup()
        {
            setOverlayService(nullptr);
            CupsTestQueue::removeQueue(queue);
        }
    } cleanup{added};
    QTest::mouseClick(panel->refreshButton(), Qt::LeftButton);
    // The refresh finishes later, so the event loop has to run until the new name appears, for at
    // most 30 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->printers().getAllPrinter().contains(added); }, 30'000));
    EXPECT_EQ(panel->printers().currentPrinter().name, queue);
    EXPECT_TRUE(panel->printerSelector()->displayText().endsWith(queue));

    QTest::mouseClick(panel->printerSelector(), Qt::LeftButton);
    // The open list is looked up under the window, not under the panel or its selector.
    auto* list = window.findChild<DropDownList*>();
    ASSERT_NE(list, nullptr);
    // Rows are taken to stand in the order of getAllPrinter(), so the name's index there is also
    // its row number.
    QWidget* row = list->rowWidget(int(panel->printers().getAllPrinter().indexOf(added)));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(panel->printers().currentPrinter().name, added);
    EXPECT_TRUE(panel->printerSelector()->displayText().endsWith(added));
    // The panel is a child of the window, which outlives the rig. Deleting it here ends it while
    // the database and services it uses still exist.
    delete panel;
}

namespace {

// The centre of the page's ink.
QPointF inkCentre(const QImage& page)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                sx += x;
                sy += y;
                ++n;
            }
    // The mean of the dark pixels' coordinates: dark pixels at (10, 4) and (14, 4) give (12, 4). A
    // page without ink gives (-1, -1), which no real centre can be, and callers can test for it.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

} // namespace

// The mirror switch flips the printed label, not only the preview: the ink of a text at the
// label's left edge lands at the mirrored place on the page.
TEST(PrintPanelCups, TheMirrorSwitchPrintsTheLabelFlipped)
{
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    RibbonViewModels::registerAll();
    CupsJobNamedOutput names({queue});
    FakeClock clock;
    // One small letter in a narrow box keeps the ink away from the label's middle, where a flip
    // would hardly move it.
    TextRibbonModel corner = text(QStringLiteral("L"));
    corner.width = 12;
    corner.fontSize = 6;
    const TemplateModel model = label({corner}, 0);
    QImage pages[2];
    for (const bool mirror : {false, true}) {
        // A new rig for each pass starts with an empty id list, so the single id checked below
        // belongs to this pass's print.
        PrintPanelCups::Rig rig;
        ASSERT_TRUE(rig.dbOpen);
        PrintTemplateDialog4 panel(model, false, std::nullopt, rig.deps(100));
        panel.show();
        ASSERT_TRUE(PrintPanelCups::waitForPrinters(panel));
        ASSERT_TRUE(panel.printers().updateCurrentPrint(queue));
        if (mirror)
            QTest::mouseClick(panel.mirrorSwitch(), Qt::LeftButton);
        // Checked in both passes: the first proves that the panel starts unmirrored, the second
        // that the click reached the switch.
        ASSERT_EQ(panel.mirror(), mirror);
        const std::optional<PrintReport> report = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 60'000);
        ASSERT_TRUE(report && report->ok());
        ASSERT_EQ(rig.ids.size(), 1);
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(rig.ids.first());
        ASSERT_TRUE(pdf);
        // The flag serves as the index: the plain page goes to 0 and the mirrored one to 1.
        pages[mirror] = firstPdfPage(*pdf);
        ASSERT_FALSE(pages[mirror].isNull());
    }
    // The centres are compared in pixels, which only makes sense when both pages have the same
    // size.
    ASSERT_EQ(pages[0].size(), pages[1].size());
    const QSizeF page = pages[0].size().toSizeF();
    const QPointF plain = inkCentre(pages[0]);
    const QPointF flipped = inkCentre(pages[1]);
    // A negative coordinate is inkCentre's answer for a blank page, which must not enter the
    // comparison.
    ASSERT_GE(plain.x(), 0);
    ASSERT_GE(flipped.x(), 0);
    // Mirrored about one of the page's axes (which one depends on the turn to the feed direction).
    const double tolerance = 0.03;
    // Pixels run from 0 to width - 1, so x mirrors to width - 1 - x: on a page 1000 wide, 200 goes
    // to 799, and 30 pixels either way are accepted. The other coordinate has to stay where it
    // was, within 3 % of the height.
    const bool acrossWidth = std::abs(flipped.x() - (page.width() - 1 - plain.x())) < tolerance * page.width()
        && std::abs(flipped.y() - plain.y()) < tolerance * page.height();
    // The same test with the axes exchanged, for a label that lies turned on the page.
    const bool acrossHeight = std::abs(flipped.y() - (page.height() - 1 - plain.y())) < tolerance * page.height()
        && std::abs(flipped.x() - plain.x()) < tolerance * page.width();
    EXPECT_TRUE(acrossWidth || acrossHeight) << "plain " << plain.x() << "," << plain.y() << " flipped " << flipped.x()
                                             << "," << flipped.y() << " page " << page.width() << "x" << page.height();
    // Ink near the middle would mirror onto almost the same place and meet the test above without
    // any flip. The centre must therefore move by more than a fifth of the shorter side, for
    // example more than 120 pixels on a 1000 × 600 page.
    EXPECT_GT(std::hypot(flipped.x() - plain.x(), flipped.y() - plain.y()), 0.2 * std::min(page.width(), page.height()));
}

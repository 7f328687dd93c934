// A label of four codes printed by the print panel through the real CUPS scheduler to the test
// set-up's cups-pdf queue, and read back with a scanner's decoder from the page cups-pdf wrote.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "code/code_reader.h"
#include "cups_test_queue.h"
#include "pages/edit/models/model_make_tool.h"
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

BarcodeRibbonModel barcodeAt(const QRectF& mm, BarcodeEncodingType type, const QString& content)
{
    BarcodeRibbonModel m = makeBarcodeModel();
    m.x = mm.x();
    m.y = mm.y();
    m.width = mm.width();
    m.height = mm.height();
    m.encondingType = int(type);
    m.content = content;
    return m;
}

} // namespace

// Off with the table above: its label is not yet read back from the page.
TEST(PrintCodesCups, DISABLED_Code128Code39Ean13AndQrScanFromThePrintedPage)
{
    RibbonViewModels::registerAll();  // as the program does at start: codes draw as codes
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

    struct Placed {
        QRectF mm;
        std::string decoded;
    };
    // New elements' sizes; the QR at its new 10 mm.
    const Placed placed[] = {
        {{2, 2, 20, 10}, "Probe-42"},
        {{26, 2, 22, 10}, "CODE39-12"},
        {{2, 16, 20, 12}, "5901234123457"},
        {{32, 16, 10, 10}, "https://example.com/p/42"},
    };
    QrRibbonModel qr = makeQrModel();
    qr.x = placed[3].mm.x();
    qr.y = placed[3].mm.y();
    qr.width = placed[3].mm.width();
    qr.height = placed[3].mm.height();
    qr.content = QString::fromStdString(placed[3].decoded);
    const TemplateModel model = label({barcodeAt(placed[0].mm, BarcodeEncodingType::code128, "Probe-42"),
                                       barcodeAt(placed[1].mm, BarcodeEncodingType::code39, "CODE39-12"),
                                       barcodeAt(placed[2].mm, BarcodeEncodingType::ean13, "5901234123457"), qr},
                                      0);

    PrintPanelDeps deps;
    deps.service = &service;
    deps.printers = std::make_shared<PrinterList>(db, PrinterList::serviceLister(cups));
    deps.maxPrintNum = 100;
    PrintPanelPrinter::Hooks hooks;
    QStringList toasts;
    hooks.toast = [&](const QString& text) { toasts.append(text); };
    deps.hooks = hooks;
    PrintTemplateDialog4 panel(model, false, std::nullopt, std::move(deps));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.printers().state().phase != PrinterListState::Phase::loading; }, 30'000));
    ASSERT_TRUE(panel.printers().updateCurrentPrint(queue));

    QSignalSpy done(&panel, &PrintTemplateDialog4::printFinished);
    panel.tapPrint();
    clock.advance(PrintTemplateDialog4::kPrintDelayMs);
    ASSERT_TRUE(advanceUntil(clock, PrintRoad::kPollMs, [&] { return !done.isEmpty(); }, 90'000));
    const PrintReport report = done.first().first().value<PrintReport>();
    EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u';').toStdString();
    ASSERT_EQ(ids.size(), 1);
    const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(ids.first());
    ASSERT_TRUE(pdf);
    const QImage page = firstPdfPage(*pdf, qEnvironmentVariable("QV_KEEP_PRINTED_PAGE"));
    ASSERT_FALSE(page.isNull());
    // The page is the 50 × 30 mm label as printed; each code is read from its own place on it.
    const double dotsPerMm = page.width() / 50.0;
    EXPECT_NEAR(page.height() / dotsPerMm, 30, 0.5);
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.decoded);
        const QRectF r = p.mm.adjusted(-1, -1, 1, 1);
        const QImage code = page.copy(QRectF(r.topLeft() * dotsPerMm, r.size() * dotsPerMm).toAlignedRect());
        EXPECT_EQ(CodeReader::read(code), p.decoded);
    }
}

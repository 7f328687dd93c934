// A label of four codes printed by the print panel through the real CUPS scheduler to the test
// set-up's cups-pdf queue, and read back with a scanner's decoder from the page cups-pdf wrote.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "code/code_reader.h"
#include "cups_test_queue.h"
#include "pages/edit/models/model_make_tool.h"
#include "pdf_page.h"
#include "print_panel_cups.h"
#include "print_panel_labels.h"
#include "printer/print_page_format.h"
#include "support/fake_clock.h"

#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

using namespace PrintPanelLabels;

namespace {

constexpr double kLabelMm = 60;

// One code on its own quarter of the label, centred there: any turn keeps it inside.
struct Placed {
    QPointF centreMm;
    QSizeF mm;  // its own frame, before the turn
    bool twoD;
    int type;
    QString content;
    std::string decoded;
};


} // namespace

TEST(PrintCodesCups, Code128Code39Ean13AndQrScanFromThePrintedPageAtEveryQuarterTurn)
{
    RibbonViewModels::registerAll();  // as the program does at start: codes draw as codes
    const QString queue = CupsTestQueue::queueName();
    if (!CupsTestQueue::queueExists(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/cups-test-queue.sh adds it)";
    CupsJobNamedOutput names({queue});
    FakeClock clock;
    PrintPanelCups::Rig rig;
    ASSERT_TRUE(rig.dbOpen);

    // New elements' sizes, the QR at its new 10 mm; the Code 128 at 26 mm: at 20 mm it has one
    // 300-dpi dot a module, which the print renderer's picture keeps but the page does not.
    const Placed placed[] = {
        {{15, 15}, {26, 10}, false, int(BarcodeEncodingType::code128), "Probe-42", "Probe-42"},
        {{45, 15}, {22, 10}, false, int(BarcodeEncodingType::code39), "CODE39-12", "CODE39-12"},
        {{15, 45}, {20, 12}, false, int(BarcodeEncodingType::ean13), "5901234123457", "5901234123457"},
        {{45, 45}, {10, 10}, true, int(QrcodeEncodingType::qrcode), "https://example.com/p/42", "https://example.com/p/42"},
    };
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE("codes turned " + std::to_string(rotation));
        QList<RibbonModel> elements;
        for (const Placed& p : placed)
            elements.append(code(p.twoD, p.type, p.content, p.centreMm, p.mm, rotation));
        TemplateModel model = label(elements, 0);
        model.width = kLabelMm;
        model.height = kLabelMm;

        QStringList toasts;
        PrintTemplateDialog4 panel(model, false, std::nullopt, rig.deps(100, &toasts));
        ASSERT_TRUE(PrintPanelCups::waitForPrinters(panel));
        ASSERT_TRUE(panel.printers().updateCurrentPrint(queue));

        const std::optional<PrintReport> printed = PrintPanelCups::print(panel, clock, PrintRoad::kPollMs, 90'000);
        ASSERT_TRUE(printed);
        const PrintReport& report = *printed;
        EXPECT_TRUE(report.ok()) << report.problems.join(u';').toStdString();
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u';').toStdString();
        ASSERT_FALSE(rig.ids.isEmpty());
        const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(rig.ids.takeFirst());
        ASSERT_TRUE(pdf);
        QString keep = qEnvironmentVariable("QV_KEEP_PRINTED_PAGE");
        if (!keep.isEmpty())
            keep.replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(rotation));
        // Drawn at twice the queue's 300 dpi, so every printed dot stays whole on the picture.
        const QImage fed = firstPdfPage(*pdf, keep, 600);
        ASSERT_FALSE(fed.isNull());
        // The page is the label as the printer feeds it; turned back, each code is read from its
        // own quarter.
        const std::optional<int> turn = PrintPageFormat::turnDegrees(model.rotation);
        ASSERT_TRUE(turn);
        const QImage page = fed.transformed(QTransform().rotate(-*turn));
        const double dotsPerMm = page.width() / kLabelMm;
        EXPECT_NEAR(page.height() / dotsPerMm, kLabelMm, 0.5);
        for (const Placed& p : placed) {
            SCOPED_TRACE(p.decoded);
            const QRectF r(p.centreMm - QPointF(14, 14), QSizeF(28, 28));
            const QImage code = page.copy(QRectF(r.topLeft() * dotsPerMm, r.size() * dotsPerMm).toAlignedRect());
            // zbar, the decoder of its own: the drawing library reads no Code 39 whose wide bars
            // are exactly two narrow ones, as they are at one dot a module.
            EXPECT_EQ(CodeReader::readWithZbar(code), p.decoded);
        }
    }
}

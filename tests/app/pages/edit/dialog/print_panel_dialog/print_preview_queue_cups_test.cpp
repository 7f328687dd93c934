// The print panel's preview marks a code as the chosen queue prints it: a Code 39 too small for a
// 203-dpi printer carries the error mark while that queue is chosen and none on a 300-dpi queue,
// which prints it whole.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

#include "cups_test_queue.h"
#include "pages/edit/dialog/print_panel_dialog/print_preview_view.h"
#include "print_panel_cups.h"
#include "print_panel_labels.h"
#include "queue_print.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace PrintPanelLabels;

namespace {

// Pixels of the error mark's red.
int markPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 100 && c.blue() < 100;
        }
    return count;
}

} // namespace

using PrintPreviewQueueCups = QueuePrint::QueuePrintTest;

TEST_F(PrintPreviewQueueCups, TheMarkFollowsTheChosenQueuesDots)
{
    const QString at203 = CupsTestQueue::queueAtDpi(203);
    const QString at300 = CupsTestQueue::queueAtDpi(300);
    CupsJobNamedOutput names(QList<std::pair<QString, QString>>{{at203, CupsTestQueue::resolutionOption(203)},
                                                                 {at300, CupsTestQueue::resolutionOption(300)}});
    PrintPanelCups::Rig rig;
    ASSERT_TRUE(rig.dbOpen);
    // 155 modules and the quiet zones need 167 dots: 160 at 203 dpi, 236 at 300.
    TemplateModel model = label({code(false, int(BarcodeEncodingType::code39), "1234567890", {20, 7.5}, {20, 10}, 0)}, 90);
    model.width = 40;
    model.height = 15;
    PrintTemplateDialog4 panel(model, false, std::nullopt, rig.deps(100));
    panel.show();
    ASSERT_TRUE(PrintPanelCups::waitForPrinters(panel));
    const auto judgedAt = [&](int dpi) {
        return QTest::qWaitFor([&] { return panel.labelBoard().printDots().dpi == dpi; }, 30'000);
    };

    struct Step {
        const QString& queue;
        int dpi;
        bool marked;
    };
    for (const Step& step : {Step{at300, 300, false}, Step{at203, 203, true}, Step{at300, 300, false}}) {
        SCOPED_TRACE(step.queue.toStdString());
        ASSERT_TRUE(panel.printers().updateCurrentPrint(step.queue));
        ASSERT_TRUE(judgedAt(step.dpi));
        const QImage shown = panel.preview()->shownPicture();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(markPixels(shown) > 0, step.marked);
        EXPECT_EQ(panel.labelBoard().renderPlain().isNull(), step.marked) << panel.labelBoard().lastRefusal().toStdString();
        if (const QString keep = qEnvironmentVariable("QV_KEEP_PANEL_SHOT"); !keep.isEmpty())
            panel.grab().save(keep + QStringLiteral("-%1.png").arg(step.dpi));
    }
}

// The print panel over label printers' own drivers in the real CUPS scheduler: a roll-tape driver
// with custom sizes and unprintable edges, and a roll-label driver with fixed sizes only. Each
// queue sends what the driver makes to a printer on 127.0.0.1 that keeps it.
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"

#include "app/widget/kit_fixture.h"
#include "code/code_reader.h"
#include "cups_test_queue.h"
#include "label_raster.h"
#include "l10n/localize.h"
#include "pages/edit/dialog/print_panel_dialog/print_preview_view.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "print_panel_cups.h"
#include "print_panel_labels.h"
#include "support/clock_wait.h"
#include "widget/app_button.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace PrintPanelLabels;

namespace {

const QString kTapeModel = QStringLiteral("ptouch:0/ppd/ptouch-driver/Brother-QL-570-ptouch-ql.ppd");
const QString kRollModel = QStringLiteral("drv:///sample.drv/dymo.ppd");

// A driver queue of the test's own, removed at the end.
class DriverQueue {
public:
    DriverQueue(const QString& name, const QString& model) : m_name(name)
    {
        CupsTestQueue::removeQueue(m_name);
        m_ok = printer.port() > 0 && CupsTestQueue::addDriverQueue(m_name, model, printer.port());
    }
    ~DriverQueue() { CupsTestQueue::removeQueue(m_name); }
    bool ok() const { return m_ok; }
    const QString& name() const { return m_name; }
    SinkPrinter printer{true};

private:
    QString m_name;
    bool m_ok = false;
};

class PrintPanelMediaCups : public KitFixture {
protected:
    void SetUp() override
    {
        RibbonViewModels::registerAll();
        if (!CupsTestQueue::queueExists(CupsTestQueue::queueName()))
            GTEST_SKIP() << "no CUPS scheduler with the test queue (scripts/cups-test-queue.sh adds it)";
        ASSERT_TRUE(rig.dbOpen);
    }

    // The panel on `queue`, once the printer's paper is known.
    std::unique_ptr<PrintTemplateDialog4> open(const TemplateModel& model, const QString& queue)
    {
        auto panel = std::make_unique<PrintTemplateDialog4>(model, false, std::nullopt, rig.deps(100));
        panel->resize(panel->size());
        panel->show();
        EXPECT_TRUE(PrintPanelCups::waitForPrinters(*panel));
        EXPECT_TRUE(panel->printers().updateCurrentPrint(queue));
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->media().has_value(); }, 20'000));
        return panel;
    }

    // The question the panel asks before printing, or none.
    QWidget* question() const
    {
        const QStringList tags = service->dialogTags();
        return tags.isEmpty() ? nullptr : service->dialogContent(tags.last());
    }

    static QString textOf(QWidget* dialog)
    {
        QStringList texts;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        return texts.join(u'\n');
    }

    static void press(QWidget* dialog, const QString& title)
    {
        for (AppButton* button : dialog->findChildren<AppButton*>()) {
            if (button->args().title == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    // Lets the print started by Print (or Print anyway) run to its report.
    std::optional<PrintReport> finish(PrintTemplateDialog4& panel, QSignalSpy& done)
    {
        clock.advance(PrintTemplateDialog4::kPrintDelayMs);
        if (!advanceUntil(clock, PrintRoad::kPollMs, [&] { return !done.isEmpty(); }, 60'000))
            return std::nullopt;
        return done.first().first().value<PrintReport>();
    }

    PrintPanelCups::Rig rig;
};

} // namespace

// The tape driver never prints 1.5 mm at the left and right of its paper nor 3 mm at its top and
// bottom: the preview shades those edges where they fall on the label (turned with the print
// direction), and a code that reaches into them is asked about before anything is sent.
TEST_F(PrintPanelMediaCups, TheTapePrintersUnprintedEdgesAreShownAndACodeInThemIsAskedAbout)
{
    DriverQueue tape(QStringLiteral("QvTestTape"), kTapeModel);
    if (!tape.ok())
        GTEST_SKIP() << "no driver " << kTapeModel.toStdString() << " (printer-driver-ptouch)";
    struct Case {
        const char* name;
        qint64 rotation;
        RibbonModel code;
        QMarginsF onLabelMm;  // left, top, right, bottom
        bool asks;
    };
    const QMarginsF across(1.52, 2.96, 1.52, 2.96);  // the page runs along the label
    const QMarginsF turned(2.96, 1.52, 2.96, 1.52);  // the page is the label turned a quarter
    const Case cases[] = {
        {"QR code at the top edge", 90, code(true, int(QrcodeEncodingType::qrcode), QStringLiteral("QV-0042"), {25, 5}, {10, 10}, 0),
         across, true},
        {"Data Matrix at the left edge", 90,
         code(true, int(QrcodeEncodingType::matriz), QStringLiteral("QV-0042"), {4, 15}, {8, 8}, 0), across, true},
        {"QR code 2 mm from the top, turned page", 0,
         code(true, int(QrcodeEncodingType::qrcode), QStringLiteral("QV-0042"), {25, 7}, {10, 10}, 0), turned, false},
        {"QR code 2 mm from the top", 90,
         code(true, int(QrcodeEncodingType::qrcode), QStringLiteral("QV-0042"), {25, 7}, {10, 10}, 0), across, true},
        {"Code 128 inside", 90, code(false, int(BarcodeEncodingType::code128), QStringLiteral("QV0042"), {25, 15}, {30, 10}, 0),
         across, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemplateModel model = label({c.code}, c.rotation);
        auto panel = open(model, tape.name());
        ASSERT_TRUE(panel->media());
        EXPECT_EQ(panel->media()->fit, PrintMedia::Fit::custom);

        // The preview's printed area lies inside by the margins, at the preview's scale.
        PrintPreviewView* preview = panel->preview();
        const double perMm = preview->scale() * panel->labelBoard().document()->getLabelSize().width() / model.width;
        const QRectF printed = preview->printedArea();
        const QSizeF picture = panel->labelBoard().document()->getLabelSize() * preview->scale();
        EXPECT_NEAR(printed.left(), c.onLabelMm.left() * perMm, 0.5);
        EXPECT_NEAR(printed.top(), c.onLabelMm.top() * perMm, 0.5);
        EXPECT_NEAR(picture.width() - printed.right(), c.onLabelMm.right() * perMm, 0.5);
        EXPECT_NEAR(picture.height() - printed.bottom(), c.onLabelMm.bottom() * perMm, 0.5);
        // ...and is shown shaded: a pixel of the left edge is tinted, one of the middle is not.
        const QImage shown = preview->grab().toImage();
        const QPoint edge(qRound(c.onLabelMm.left() * perMm / 2), qRound(picture.height() / 2));
        const QColor tint = shown.pixelColor(edge);
        EXPECT_GT(tint.red(), tint.green() + 30) << tint.name().toStdString();

        const int before = tape.printer.documents();
        QSignalSpy done(panel.get(), &PrintTemplateDialog4::printFinished);
        panel->tapPrint();
        QWidget* asked = question();
        EXPECT_EQ(asked != nullptr, c.asks);
        if (asked) {
            EXPECT_TRUE(textOf(asked).contains(keyLookup(QStringLiteral("printer_codeInMargin")))) << textOf(asked).toStdString();
            // Nothing is sent while the question is open.
            clock.advance(PrintTemplateDialog4::kPrintDelayMs * 2);
            EXPECT_TRUE(panel->printButton()->isEnabled());
            EXPECT_TRUE(done.isEmpty());
            press(asked, QStringLiteral("printAnyway"));
        }
        const std::optional<PrintReport> report = finish(*panel, done);
        ASSERT_TRUE(report);
        EXPECT_TRUE(report->ok()) << report->problems.join(u';').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return tape.printer.documents() == before + 1; }, 60'000));
        // The label itself is as it was.
        EXPECT_EQ(panel->labelBoard().elements()->state().views.size(), 1);
        EXPECT_TRUE(service->dialogTags().isEmpty());
    }
}

// A question answered Cancel sends nothing and leaves Print ready.
TEST_F(PrintPanelMediaCups, ACancelledQuestionSendsNothing)
{
    DriverQueue tape(QStringLiteral("QvTestTape"), kTapeModel);
    if (!tape.ok())
        GTEST_SKIP() << "no driver " << kTapeModel.toStdString() << " (printer-driver-ptouch)";
    auto panel = open(label({code(true, int(QrcodeEncodingType::qrcode), QStringLiteral("QV-0042"), {5, 5}, {10, 10}, 0)}, 90),
                      tape.name());
    QSignalSpy done(panel.get(), &PrintTemplateDialog4::printFinished);
    panel->tapPrint();
    QWidget* asked = question();
    ASSERT_NE(asked, nullptr);
    press(asked, QStringLiteral("button_cancel"));
    clock.advance(PrintTemplateDialog4::kPrintDelayMs * 3);
    QTest::qWait(200);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_TRUE(panel->printButton()->isEnabled());
    EXPECT_TRUE(rig.ids.isEmpty());
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

// The roll-label driver has fixed sizes and no custom one: the label prints unscaled on the
// smallest roll that holds it, and its Code 39 and Codabar read from the dots the driver sends.
TEST_F(PrintPanelMediaCups, ARollLabelPrintsUnscaledOnTheSmallestRollThatHoldsIt)
{
    DriverQueue roll(QStringLiteral("QvTestRoll"), kRollModel);
    if (!roll.ok())
        GTEST_SKIP() << "no driver " << kRollModel.toStdString();
    // Across the label, as the editor makes new barcodes; the page is the label turned a quarter.
    const TemplateModel model = label({code(false, int(BarcodeEncodingType::code39), QStringLiteral("QV39-42"), {25, 8}, {40, 10}, 0),
                                       code(false, int(BarcodeEncodingType::codeBar), QStringLiteral("A40156B"), {25, 22}, {30, 10}, 0)},
                                      0);
    auto panel = open(model, roll.name());
    ASSERT_TRUE(panel->media());
    EXPECT_EQ(panel->media()->fit, PrintMedia::Fit::larger);
    EXPECT_EQ(panel->media()->name, QStringLiteral("custom_35.63x88.9mm_35.63x88.9mm"));

    QSignalSpy done(panel.get(), &PrintTemplateDialog4::printFinished);
    panel->tapPrint();
    EXPECT_EQ(question(), nullptr);  // nothing to ask: it prints unscaled
    const std::optional<PrintReport> report = finish(*panel, done);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->ok()) << report->problems.join(u';').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return roll.printer.kept().size() == 1; }, 60'000));
    const QList<QImage> pages = LabelRaster::dymoPages(roll.printer.kept().first());
    ASSERT_EQ(pages.size(), 1);
    const QImage& page = pages.first();
    page.save(QDir::temp().filePath(QStringLiteral("qv-roll-label-page.png")));
    // 300 dots an inch: the roll's printable width.
    EXPECT_NEAR(page.width(), (35.63 - 2 * 0.71) * 300 / 25.4, 8);
    // The codes printed as long along the feed as the label's own picture at the printer's
    // resolution draws them across: unscaled (scaled to the roll they would be a tenth shorter).
    const auto darkExtent = [](const QImage& image, bool alongRows) {
        int first = -1;
        int last = -1;
        const int count = alongRows ? image.height() : image.width();
        for (int i = 0; i < count; ++i) {
            bool dark = false;
            for (int j = 0; j < (alongRows ? image.width() : image.height()) && !dark; ++j)
            {
                const QRgb dot = alongRows ? image.pixel(j, i) : image.pixel(i, j);
                dark = qAlpha(dot) > 128 && qGray(dot) < 128;  // the picture is clear where it draws nothing
            }
            if (dark) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    panel->labelBoard().setDotsPerInch(300);
    const QImage own = panel->labelBoard().renderPlain();
    ASSERT_FALSE(own.isNull());
    const int drawn = darkExtent(own, false);
    const int printed = darkExtent(page, true);
    EXPECT_GT(drawn, 300);
    EXPECT_NEAR(printed, drawn, 4) << "printed " << printed << " dots of the " << drawn << " the label draws";
    const std::string read = CodeReader::readWithZbar(page);
    EXPECT_NE(read.find("QV39-42"), std::string::npos) << read;
    EXPECT_NE(read.find("40156"), std::string::npos) << read;
}

// A label wider than every roll: the panel says before printing that the printer will scale it.
TEST_F(PrintPanelMediaCups, ALabelNoRollHoldsIsAskedAboutBeforePrinting)
{
    DriverQueue roll(QStringLiteral("QvTestRoll"), kRollModel);
    if (!roll.ok())
        GTEST_SKIP() << "no driver " << kRollModel.toStdString();
    TemplateModel model = label({code(false, int(BarcodeEncodingType::code39), QStringLiteral("QV39-42"), {30, 30}, {40, 10}, 0)}, 0);
    model.width = 80;
    model.height = 60;
    auto panel = open(model, roll.name());
    ASSERT_TRUE(panel->media());
    EXPECT_EQ(panel->media()->fit, PrintMedia::Fit::scaled);
    QSignalSpy done(panel.get(), &PrintTemplateDialog4::printFinished);
    panel->tapPrint();
    QWidget* asked = question();
    ASSERT_NE(asked, nullptr);
    EXPECT_TRUE(textOf(asked).contains(keyLookup(QStringLiteral("printer_scalesLabel")))) << textOf(asked).toStdString();
    press(asked, QStringLiteral("printAnyway"));
    const std::optional<PrintReport> report = finish(*panel, done);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->ok());
    EXPECT_TRUE(QTest::qWaitFor([&] { return roll.printer.documents() == 1; }, 60'000));
}

// The panel over the window, as the editor opens it, on the tape printer (its edges shaded, the
// question about a code in them) and on the roll printer with a label no roll holds. Saved as
// pictures when QV_SCREENSHOT names a file.
TEST_F(PrintPanelMediaCups, Screenshot)
{
    DriverQueue tape(QStringLiteral("QvTestTape"), kTapeModel);
    DriverQueue roll(QStringLiteral("QvTestRoll"), kRollModel);
    if (!tape.ok() || !roll.ok())
        GTEST_SKIP() << "no label printer drivers";
    const QString path = qEnvironmentVariable("QV_SCREENSHOT");
    const auto save = [&path, this](const char* suffix) {
        QCoreApplication::processEvents();
        if (!path.isEmpty())
            EXPECT_TRUE(window->grab().save(QString(path).replace(QStringLiteral(".png"), QString::fromLatin1(suffix) + QStringLiteral(".png"))));
    };
    window->resize(1280, 720);
    struct Shot {
        TemplateModel label;
        QString queue;
        const char* suffix;
    };
    TemplateModel wide = label({code(false, int(BarcodeEncodingType::code39), QStringLiteral("QV39-42"), {30, 30}, {40, 10}, 0)}, 0);
    wide.width = 80;
    wide.height = 60;
    const Shot shots[] = {
        {label({code(true, int(QrcodeEncodingType::qrcode), QStringLiteral("QV-0042"), {6, 6}, {10, 10}, 0),
                code(true, int(QrcodeEncodingType::matriz), QStringLiteral("QV-0042"), {4, 22}, {8, 8}, 0),
                code(false, int(BarcodeEncodingType::code128), QStringLiteral("QV0042"), {32, 15}, {28, 10}, 0)},
               90),
         tape.name(), "-tape"},
        {wide, roll.name(), "-roll"},
    };
    for (const Shot& s : shots) {
        auto* panel = new PrintTemplateDialog4(s.label, false, std::nullopt, rig.deps(100));
        service->showDialog(panel, DialogOptions{});
        clock.advance(300);  // the dialog's entrance
        ASSERT_TRUE(PrintPanelCups::waitForPrinters(*panel));
        ASSERT_TRUE(panel->printers().updateCurrentPrint(s.queue));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->media().has_value(); }, 20'000));
        save(s.suffix);
        panel->tapPrint();
        clock.advance(300);
        ASSERT_EQ(service->dialogTags().size(), 2);
        save((std::string(s.suffix) + "-asked").c_str());
        press(question(), QStringLiteral("button_cancel"));
        service->dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

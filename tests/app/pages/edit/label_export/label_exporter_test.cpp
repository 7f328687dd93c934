/*
 * Runs label exports to PNG, JPEG and PDF with a fake clock, a scripted dialog and a plain red
 * picture, then reads the written files back. exporter() builds the object under test with
 * callbacks that record into the fixture; exportNow() starts an export, advances the clock and
 * returns the result. Tests set the dialog's answer and the capture switches before exporting,
 * because the callbacks read the fixture when they are called. The PDF test also needs the
 * programs pdfinfo, pdfimages and pdftoppm.
 */
#include "pages/edit/label_export/label_exporter.h"

#include "l10n/localize.h"

#include "pages/edit/provider/edit_template_save_view_model.h"
#include "support/fake_clock.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Answers at once with the preset path and keeps the suggested name for checking; an empty
// optional stands for a cancelled dialog.
class AnsweringDialog : public SaveFileDialog {
public:
    std::optional<QString> askPath(const QString& suggestedName, const QString&) override
    {
        asked = suggestedName;
        return answer;
    }
    std::optional<QString> answer;
    QString asked;
};

// A file that can't be opened reads as empty bytes, which then fail the callers' image checks.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The label drawn as the board would: 8 dots per millimetre at ratio 1.
QImage drawnLabel(double widthMM, double heightMM, double ratio)
{
    // Part dots round up: 50.9 mm at ratio 2 is 814.4 dots, so the picture is 815 wide.
    QImage picture(int(std::ceil(widthMM * 8 * ratio)), int(std::ceil(heightMM * 8 * ratio)), QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture;
}

// Returns only standard output, and an empty string if the program can't start or takes over 30
// seconds, so the caller's text checks fail instead of hanging.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30'000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class LabelExporterTest : public ::testing::Test {
protected:
    // Replaces the fixture's document, and the callbacks capture this, so the exporter must not
    // outlive the test.
    LabelExporter exporter(double widthMM = 50, double heightMM = 30)
    {
        TemplateModel model = makeTemplateModel(QStringLiteral("Shelf \"A\""));
        model.width = widthMM;
        model.height = heightMM;
        document = std::make_shared<EditTemplateViewModel>(model);
        const QSizeF mm = document->getLabelSizeMM();
        return LabelExporter(document,
                             [this, mm](double ratio) {
                                 ratios.push_back(ratio);
                                 // Sampled during the capture because the flag is expected to be
                                 // down again once the export ends.
                                 flagWhileDrawn = editTemplateSaveViewModelProvider().read()->state();
                                 // The share scales only the pixels drawn; ratios keeps what the
                                 // exporter asked for.
                                 return failCapture ? QImage() : drawnLabel(mm.width(), mm.height(), ratio * capturedShare);
                             },
                             dialog,
                             {[this] { ++loadingShown; }, [this] { ++loadingClosed; },
                              [this](const QString& key) { toasts.push_back(key); }},
                             6);
    }
    // Any kind other than "pdf" or "jpg" exports PNG. The loading counters run on across exports
    // in one test, so comparing them checks that each loading shown so far was also closed.
    LabelExporter::Result exportNow(LabelExporter& e, const char* kind)
    {
        std::optional<LabelExporter::Result> result;
        auto done = [&](const LabelExporter::Result& r) { result = r; };
        if (QByteArray(kind) == "pdf")
            e.saveAsPDF(lowerCaptureFlag(), raiseCaptureFlag(), done);
        else
            e.saveAsImage(QByteArray(kind) == "jpg", lowerCaptureFlag(), raiseCaptureFlag(), done);
        // The callback writes to a local by reference, so it has to run before this method
        // returns; the export gets 1000 on the fake clock to finish.
        clock.advance(1000);
        EXPECT_TRUE(result.has_value());
        EXPECT_EQ(loadingShown, loadingClosed);
        EXPECT_FALSE(editTemplateSaveViewModelProvider().read()->state());
        return result.value_or(LabelExporter::Result{});
    }

    FakeClock clock;
    QTemporaryDir dir;
    AnsweringDialog dialog;
    std::shared_ptr<EditTemplateViewModel> document;
    std::vector<double> ratios;
    bool flagWhileDrawn = false;
    bool failCapture = false;
    // Below 1 the board draws fewer pixels than asked, as it does for a label past its capture limit.
    double capturedShare = 1;
    int loadingShown = 0;
    int loadingClosed = 0;
    std::vector<QString> toasts;
    // Holds a subscription to the flag for the fixture's lifetime, spanning the reads during and
    // after a capture.
    state::Subscription keepFlag = editTemplateSaveViewModelProvider().watch([](const bool&) {});
};

TEST_F(LabelExporterTest, PngHasTheLabelsSizeInDotsAndClearCorners)
{
    dialog.answer = dir.filePath(QStringLiteral("out.png"));
    LabelExporter e = exporter();
    const LabelExporter::Result result = exportNow(e, "png");
    EXPECT_EQ(result.path, *dialog.answer);
    EXPECT_EQ(dialog.asked, QStringLiteral("Shelf A.png"));
    EXPECT_TRUE(flagWhileDrawn);
    const QImage png = QImage::fromData(read(*dialog.answer), "PNG");
    // 50 x 30 mm at 8 dots per millimetre.
    ASSERT_EQ(png.size(), QSize(400, 240));
    // The drawn picture is red right into its corners, so clear corners can only come from the
    // exporter.
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(png.pixel(399, 239)), 0);
    EXPECT_EQ(png.pixelColor(200, 120), QColor(Qt::red));
    EXPECT_EQ(toasts, std::vector<QString>{QStringLiteral("tips_saveSuccess")});
}

TEST_F(LabelExporterTest, PngAndJpgStateTheResolutionTheirPixelsHave)
{
    // A 70 x 50 mm label is 559 x 400 dots: opened at actual size it must measure 70 x 50 mm.
    for (const char* kind : {"png", "jpg"}) {
        SCOPED_TRACE(kind);
        dialog.answer = dir.filePath(QStringLiteral("sized.") + QString::fromLatin1(kind));
        LabelExporter e = exporter(70, 50);
        exportNow(e, kind);
        const QImage file = QImage::fromData(read(*dialog.answer));
        ASSERT_FALSE(file.isNull());
        // Dots per metre times 0.0254 is dots per inch; 400 dots at 203 per inch measure about
        // 50.05 mm, inside the tolerance.
        EXPECT_NEAR(file.width() / (file.dotsPerMeterX() * 0.0254) * 25.4, 70, 0.2);
        EXPECT_NEAR(file.height() / (file.dotsPerMeterY() * 0.0254) * 25.4, 50, 0.2);
        // Rounded because the image holds whole dots per metre: 7992 works out at 202.997 per
        // inch.
        EXPECT_EQ(std::lround(file.dotsPerMeterX() * 0.0254), 203);
    }
}

TEST_F(LabelExporterTest, ACaptureDrawnSmallerStatesTheResolutionItsPixelsHave)
{
    // Half of 400 x 240 dots arrives, so the stated resolution must halve too for the label to
    // keep its size. Rounding to whole dots per inch costs more here: 200 dots at 102 per inch
    // measure 49.8 mm, hence the wider tolerance.
    capturedShare = 0.5;
    for (const char* kind : {"png", "jpg"}) {
        SCOPED_TRACE(kind);
        dialog.answer = dir.filePath(QStringLiteral("half.") + QString::fromLatin1(kind));
        LabelExporter e = exporter(50, 30);
        exportNow(e, kind);
        const QImage file = QImage::fromData(read(*dialog.answer));
        ASSERT_EQ(file.size(), QSize(200, 120));
        EXPECT_NEAR(file.width() / (file.dotsPerMeterX() * 0.0254) * 25.4, 50, 0.3);
        EXPECT_NEAR(file.height() / (file.dotsPerMeterY() * 0.0254) * 25.4, 30, 0.3);
    }
}

TEST_F(LabelExporterTest, JpgIsRealJpegFlattenedOnWhite)
{
    dialog.answer = dir.filePath(QStringLiteral("out.jpg"));
    LabelExporter e = exporter();
    exportNow(e, "jpg");
    const QByteArray bytes = read(*dialog.answer);
    // Checks the JPEG signature in the bytes, as the file's extension proves nothing about its
    // content.
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    QBuffer buffer(const_cast<QByteArray*>(&bytes));
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage jpg = reader.read();
    ASSERT_EQ(jpg.size(), QSize(400, 240));
    const QColor corner = jpg.pixelColor(0, 0);
    // JPEG has no transparency, so the cut corners must turn white; the limits leave room for
    // lossy compression.
    EXPECT_GT(corner.red(), 245);
    EXPECT_GT(corner.green(), 245);
    EXPECT_GT(corner.blue(), 245);
    const QColor inside = jpg.pixelColor(200, 120);
    EXPECT_GT(inside.red(), 240);
    EXPECT_LT(inside.green(), 20);
}

TEST_F(LabelExporterTest, PdfPageHasTheExactLabelSizeAndHoldsThePictureWhole)
{
    struct Case {
        double w, h;
        double ratio;
        QSize picture;
    };
    // 120 mm is past the 100 mm limit for ratio 2, so that label is captured at 1: 120 * 8 = 960
    // dots.
    const Case cases[] = {
        {50, 30, 2, QSize(800, 480)},
        {50.9, 30, 2, QSize(815, 480)},
        {120, 40, 1, QSize(960, 320)},
    };
    for (const Case& c : cases) {
        dialog.answer = dir.filePath(QStringLiteral("label-%1.pdf").arg(c.w));
        // Captures add up across the loop, and the check below expects exactly one for this label.
        ratios.clear();
        LabelExporter e = exporter(c.w, c.h);
        const LabelExporter::Result result = exportNow(e, "pdf");
        ASSERT_EQ(result.path, *dialog.answer);
        EXPECT_EQ(ratios, std::vector<double>{c.ratio});
        const QSizeF mm = document->getLabelSizeMM();

        const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), *dialog.answer});
        const QRegularExpressionMatch box
            = QRegularExpression(QStringLiteral("MediaBox:\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)")).match(info);
        ASSERT_TRUE(box.hasMatch()) << info.toStdString();
        // PDF points are 1/72 inch, so 50 mm is about 141.73. Captures 3 and 4 are the box's far
        // corner, which equals the page size when the box starts at 0, 0.
        EXPECT_NEAR(box.captured(3).toDouble(), mm.width() * 72 / 25.4, 0.1) << c.w;
        EXPECT_NEAR(box.captured(4).toDouble(), mm.height() * 72 / 25.4, 0.1) << c.w;
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1")));

        const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), *dialog.answer});
        // Accepts the two sizes with any spacing between them, since the tool pads its columns.
        EXPECT_TRUE(images.contains(QStringLiteral("%1   %2").arg(c.picture.width()).arg(c.picture.height()))
                    || QRegularExpression(QStringLiteral("\\b%1\\s+%2\\b").arg(c.picture.width()).arg(c.picture.height()))
                           .match(images)
                           .hasMatch())
            << images.toStdString();
        // The picture has to be stored without JPEG compression.
        EXPECT_FALSE(images.contains(QStringLiteral(" jpeg "))) << images.toStdString();

        // Drawn back at 8 dots per millimetre the picture fills the page up to its edges.
        const QString stem = *dialog.answer + QStringLiteral(".render");
        // 203.2 dots per inch is 8 * 25.4, so one rendered pixel covers an eighth of a millimetre.
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("203.2"), QStringLiteral("-singlefile"),
                                         QStringLiteral("-png"), *dialog.answer, stem});
        const QImage page(stem + QStringLiteral(".png"));
        ASSERT_FALSE(page.isNull());
        const int w = page.width();
        const int h = page.height();
        EXPECT_NEAR(w, mm.width() * 8, 1);
        EXPECT_NEAR(h, mm.height() * 8, 1);
        // Probes one pixel in from the middle of each edge, where a white margin would show; the
        // corners are left out because they may be cut clear.
        for (const QPoint p : {QPoint(w / 2, 1), QPoint(w / 2, h - 2), QPoint(1, h / 2), QPoint(w - 2, h / 2)})
            EXPECT_EQ(page.pixelColor(p), QColor(Qt::red)) << c.w << " at " << p.x() << "," << p.y();
    }
}

TEST_F(LabelExporterTest, NothingIsWrittenWhenCancelledOrTheCaptureFails)
{
    LabelExporter e = exporter();
    dialog.answer.reset();
    EXPECT_TRUE(exportNow(e, "png").path.isEmpty());
    // A cancelled dialog must end the export before anything is captured.
    EXPECT_TRUE(ratios.empty());

    // The same exporter sees the switch, because its capture callback reads the fixture on each
    // call.
    failCapture = true;
    dialog.answer = dir.filePath(QStringLiteral("none.pdf"));
    const LabelExporter::Result failed = exportNow(e, "pdf");
    EXPECT_TRUE(failed.path.isEmpty());
    EXPECT_FALSE(QFile::exists(*dialog.answer));
    // Covers both exports: neither cancelling nor a failed capture shows a toast.
    EXPECT_TRUE(toasts.empty());
}

TEST_F(LabelExporterTest, AFileThatCannotBeWrittenIsReportedNotCalledSaved)
{
    // These folders are never created in the temporary directory, so the path can't be opened for
    // writing.
    dialog.answer = dir.filePath(QStringLiteral("missing/folder/out.png"));
    LabelExporter e = exporter();
    const LabelExporter::Result result = exportNow(e, "png");
    EXPECT_TRUE(result.path.isEmpty());
    EXPECT_FALSE(result.error.isEmpty());
    // The one toast says why, in the user's words, naming the file; never that it was saved.
    ASSERT_EQ(toasts.size(), 1u);
    // With an empty reason the message gives the expected opening; the real toast must start with
    // it and be longer, which shows that a reason was added.
    EXPECT_TRUE(toasts[0].startsWith(Localize().fileNotWritten(*dialog.answer, QString()))) << toasts[0].toStdString();
    EXPECT_GT(toasts[0].size(), Localize().fileNotWritten(*dialog.answer, QString()).size());
}

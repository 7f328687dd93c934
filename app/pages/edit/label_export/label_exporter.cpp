/*
 * Turns one label into a PNG, JPEG or PDF, either as bytes for a caller or as a file. A save first
 * asks for the path, then waits, captures the label as PNG, converts it if needed, and ends by
 * writing the file and reporting the result. The work runs from timers, so the state sits in a
 * shared object that the pending callbacks keep alive, even if the exporter itself is gone by
 * then. The loading sign shown before the question stays up until the export ends or the user
 * cancels.
 */
#include "pages/edit/label_export/label_exporter.h"

#include "common/clock/clock.h"
#include "common/log/llog.h"
#include "common/tool/pdf_tool.h"
#include "common/tool/print_dots.h"
#include "l10n/localize.h"
#include "pages/edit/label_export/label_export_files.h"
#include "pages/edit/provider/edit_template_save_view_model.h"
#include "tool/file/whole_file.h"
#include "tool/image/image_tool.h"

#include <algorithm>

namespace {

constexpr qint64 kCaptureDelayMs = 500;
// Runs before the capture delay, not instead of it: a saved PDF is drawn 200 + 500 = 700 ms after
// the path is chosen.
constexpr qint64 kPdfDelayMs = 200;
// Real JPEG, so that a file named .jpg opens as what its name says in every program.
constexpr int kJpegQuality = 95;

void call(const LabelExporter::Callback& callback)
{
    if (callback)
        callback();
}

} // namespace

// Outlives the exporter while an export is pending. `dialog` is only a reference, so its owner
// must keep it alive as long as saves can be started.
struct LabelExporter::Shared {
    std::shared_ptr<EditTemplateViewModel> document;
    Render render;
    SaveFileDialog& dialog;
    Hooks hooks;
    double cornerRadius;

    // After the capture delay: the label's PNG with its corners cut round (transparent) and its
    // inside on `bgColor` when given; nothing when it cannot be drawn.
    void capture(double pixelRatio, std::optional<QColor> bgColor, std::function<void(std::optional<QByteArray>)> done)
    {
        // The timer holds a bare `this`. That is valid only because every `done` passed in carries
        // the shared pointer; a new caller must do the same.
        appClock().schedule(kCaptureDelayMs, [this, pixelRatio, bgColor, done = std::move(done)] {
            const double labelDots = document->getLabelBgRect().width();
            QSize drawn;
            const std::optional<QByteArray> png = ImageTool::widget2Png(
                [&](double ratio) {
                    // The stated resolution follows the pixels really drawn. A label 400 dots
                    // wide, asked for at ratio 2 but drawn 600 pixels wide, has 600 / 400 = 1.5
                    // pixels per dot, so it states 1.5 times the board's resolution. A null
                    // picture gives 0, which setDotsPerInch ignores.
                    QImage picture = render ? render(ratio) : QImage();
                    // Board pixels at ratio 1 are printer dots, so a viewer at actual size shows the
                    // label at its own size; a capture the board had to make smaller has fewer.
                    LabelExportFiles::setDotsPerInch(picture, PrintDots::kBoardDpi * std::min(ratio, picture.width() / labelDots));
                    // Kept for the crop below, which needs the true pixel size; ratio times label
                    // size would be too large for a reduced capture.
                    drawn = picture.size();
                    return picture;
                },
                std::nullopt, pixelRatio);
            if (!png) {
                llog().w(QStringLiteral("The label could not be captured"));
                return done(std::nullopt);
            }
            const std::optional<QByteArray> rounded
                = ImageTool::cropImage(*png, QRectF(QPointF(0, 0), QSizeF(drawn)), bgColor, cornerRadius);
            // If rounding gives nothing, the capture goes on with square corners and without
            // `bgColor` instead of failing the export.
            done(rounded ? rounded : png);
        });
    }
    void pdf(std::function<void(std::optional<QByteArray>)> done)
    {
        // Read once and carried into the callback, so the pixel ratio and the page come from the
        // same size even if the label changes during the delay. A 100 x 50 mm label is captured at
        // ratio 2, a 120 x 50 mm one at ratio 1.
        const QSizeF labelMM = document->getLabelSizeMM();
        capture(LabelExportFiles::pdfPixelRatio(labelMM), std::nullopt,
                [labelMM, done = std::move(done)](std::optional<QByteArray> png) {
                    const QImage picture = png ? ImageTool::decodeImage(*png) : QImage();
                    // Covers both a failed capture and a PNG that does not decode.
                    if (picture.isNull())
                        return done(std::nullopt);
                    const PdfResult pdf = PdfTool::imageToPDF(LabelExportFiles::getPdfPageFormat(labelMM), picture);
                    if (!pdf.ok()) {
                        llog().w(QStringLiteral("The label's PDF could not be made: ") + pdf.error);
                        return done(std::nullopt);
                    }
                    done(pdf.bytes);
                });
    }
    // Writes the bytes (none: the capture failed, nothing is written) and ends the export.
    void finish(const QString& path, const std::optional<QByteArray>& bytes, const Done& done)
    {
        Result result;
        if (bytes) {
            if (std::optional<WholeFile::WriteError> error = WholeFile::write(path, *bytes)) {
                llog().e(error->text());
                result.error = error->text();
                // The earlier file at the path stays; the user is told why in their language, a full
                // disk as every save says it.
                if (hooks.toast)
                    hooks.toast(error->diskFull ? QStringLiteral("diskFull") : Localize().fileNotWritten(error->path, error->reason));
            } else {
                result.path = path;
            }
        }
        // Closes what ask() opened, on success and failure alike, and before the success message
        // and `done`.
        call(hooks.closeLoading);
        if (!result.path.isEmpty() && hooks.toast)
            hooks.toast(QStringLiteral("tips_saveSuccess"));
        if (done)
            done(result);
    }
    // Shows the loading sign, then asks. With a path the sign stays up, so the caller must reach
    // finish(); on cancel it is closed here and `done` gets an empty Result, so the caller just
    // returns.
    std::optional<QString> ask(const QString& extension, const QString& filter, const Done& done)
    {
        call(hooks.showLoading);
        std::optional<QString> path
            = dialog.askPath(LabelExportFiles::exportFileName(document->getLastState().name, extension), filter);
        if (!path) {
            call(hooks.closeLoading);
            if (done)
                done({});
        }
        return path;
    }
};

LabelExporter::LabelExporter(std::shared_ptr<EditTemplateViewModel> document, Render render, SaveFileDialog& dialog,
                             Hooks hooks, double cornerRadius)
    : m_shared(std::make_shared<Shared>(Shared{std::move(document), std::move(render), dialog, std::move(hooks), cornerRadius}))
{
}

void LabelExporter::widgetToImg(double pixelRatio, std::optional<QColor> bgColor,
                                std::function<void(std::optional<QByteArray>)> done)
{
    // `keep` is not used in the body; it holds the shared state until the timer has run.
    m_shared->capture(pixelRatio, bgColor,
                      [keep = m_shared, done = std::move(done)](std::optional<QByteArray> png) { done(std::move(png)); });
}

// Note the parameter order: the callback for after the capture comes first. `beforeCapture` runs
// as soon as a path is chosen, so whatever it changes has the whole capture delay to take effect.
// Neither callback runs when the user cancels.
void LabelExporter::saveAsImage(bool isJpg, Callback afterCapture, Callback beforeCapture, Done done)
{
    const std::optional<QString> path = m_shared->ask(isJpg ? QStringLiteral("jpg") : QStringLiteral("png"),
                                                      isJpg ? QStringLiteral("JPEG (*.jpg *.jpeg)") : QStringLiteral("PNG (*.png)"), done);
    if (!path)
        return;
    call(beforeCapture);
    // JPEG has no transparency, so the rounded corners are laid on white; a PNG keeps them
    // transparent.
    m_shared->capture(1, isJpg ? std::optional<QColor>(Qt::white) : std::nullopt,
                      [shared = m_shared, isJpg, path = *path, afterCapture = std::move(afterCapture),
                       done = std::move(done)](std::optional<QByteArray> png) {
                          // Runs before the check for a picture, so a flag raised by
                          // `beforeCapture` is lowered after a failed capture too.
                          call(afterCapture);
                          if (png && isJpg)
                              png = ImageTool::encodeCompressed(ImageTool::decodeImage(*png), {"jpeg"}, kJpegQuality);
                          shared->finish(path, png, done);
                      });
}

void LabelExporter::saveAsPDF(Callback afterCapture, Callback beforeCapture, Done done)
{
    const std::optional<QString> path = m_shared->ask(QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"), done);
    if (!path)
        return;
    // Unlike saveAsImage, `beforeCapture` waits for this first delay. The path is copied into the
    // callback because the local one is gone when the timer fires.
    appClock().schedule(kPdfDelayMs, [shared = m_shared, path = *path, afterCapture = std::move(afterCapture),
                                      beforeCapture = std::move(beforeCapture), done = std::move(done)] {
        call(beforeCapture);
        shared->pdf([shared, path, afterCapture, done](std::optional<QByteArray> bytes) {
            // Reached on failure as well, since pdf() calls back with no bytes then; this keeps
            // the before and after callbacks paired.
            call(afterCapture);
            shared->finish(path, bytes, done);
        });
    });
}

void LabelExporter::widgetToPDF(std::function<void(std::optional<QByteArray>)> done)
{
    // As in widgetToImg, `keep` holds the shared state through the delayed capture.
    m_shared->pdf([keep = m_shared, done = std::move(done)](std::optional<QByteArray> bytes) { done(std::move(bytes)); });
}

// Meant as `beforeCapture`, with lowerCaptureFlag as `afterCapture`. The provider is looked up
// when the callback runs, not when it is made.
LabelExporter::Callback raiseCaptureFlag()
{
    return [] { editTemplateSaveViewModelProvider().read()->set(true); };
}

LabelExporter::Callback lowerCaptureFlag()
{
    return [] { editTemplateSaveViewModelProvider().read()->set(false); };
}

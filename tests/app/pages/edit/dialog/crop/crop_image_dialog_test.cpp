/*
 * Exercises the crop dialog end to end, from picture files written into a temporary directory to
 * the PNG it delivers. The fixture opens the dialog through its public entry point and records
 * what its two callbacks hand over, so tests compare the delivered path and aspect with the file
 * on disk and with the controller's state. Preparation may be delayed, in which case a test must
 * advance the fixture's clock before the dialog accepts actions. Closing is finished only once
 * deferred deletions are delivered, which the guarded dialog pointer then shows by turning null.
 */
#include "pages/edit/dialog/crop/crop_image_dialog.h"

#include "app/widget/kit_fixture.h"
#include "pages/edit/dialog/crop/crop_image_view.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/kit_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// Returns the path it was given, so a test can create the source and name it in one expression.
// The format argument decides the encoding, not the file's extension.
QString writePicture(const QString& path, const QImage& image, const char* format = "png")
{
    image.save(path, format);
    return path;
}

QImage plain(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Noise does not compress: a PNG of it is several MiB.
QImage noise(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every run, so the file size the delayed test depends
    // on does not vary.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000);
    return image;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Both callbacks write into the fixture's fields, so a test reads the result after the call.
// Neither closes the dialog; a test that opens a second one closes the first itself.
class CropImageDialogTest : public KitFixture {
protected:
    CropImageDialog* open(bool delayed, const QString& path, CropImageDialogArgs args = {})
    {
        dialog = cropImageDialog(
            delayed, path, [this] { ++uncropped; },
            [this](const QString& file, double aspect) {
                croppedPath = file;
                croppedAspect = aspect;
            },
            std::move(args));
        // Runs the events queued while opening, so a dialog opened without delay can be inspected
        // as soon as this returns.
        QCoreApplication::processEvents();
        return dialog;
    }
    QStringList cropFiles() const { return QDir(dir.path()).entryList({QStringLiteral("crop_*")}, QDir::Files); }

    QTemporaryDir dir;
    // Becomes null by itself when the dialog is destroyed, which lets tests check the deletion
    // without touching a dangling pointer.
    QPointer<CropImageDialog> dialog;
    int uncropped = 0;
    QString croppedPath;
    double croppedAspect = 0;
};

} // namespace

TEST_F(CropImageDialogTest, OffersSevenProportionsAndTheLastFollowsThePrintableArea)
{
    const QString source = writePicture(dir.filePath(QStringLiteral("a.png")), plain({1200, 900}));
    struct Case {
        int index;
        std::optional<double> ratio;
    };
    // Index 0 has no ratio and leaves the cut free. Index 6 takes its ratio from the printable
    // area passed below: 200 / 100 = 2.0.
    const Case cases[] = {{0, std::nullopt}, {1, 1.0}, {2, 2.0}, {3, 0.5}, {4, 4.0 / 3.0}, {5, 16.0 / 9.0}, {6, 2.0}};
    open(false, source, {.effectiveSize = QSizeF(200, 100)});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->choices(), (QStringList{"freeCrop", "1:1", "2:1", "1:2", "4:3", "16:9", "paperValidArea"}));
    EXPECT_EQ(dialog->toolButtons().size(), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        dialog->chooseRatio(c.index);
        EXPECT_EQ(dialog->controller().aspectRatio(), c.ratio);
        if (c.ratio) {
            const QRect cut = dialog->controller().cropPixels();
            // The sides are whole pixels, so the quotient can miss the exact ratio slightly; hence
            // the tolerance.
            EXPECT_NEAR(double(cut.width()) / cut.height(), *c.ratio, 0.01);
        }
    }
    closeCropImageDialog();
    // Plain event processing does not deliver deferred deletions here, so they are sent explicitly
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);

    // Without a printable area the last choice crops freely.
    open(false, source);
    dialog->chooseRatio(6);
    EXPECT_FALSE(dialog->controller().aspectRatio());
}

TEST_F(CropImageDialogTest, OneFixedProportionOffersNothingElse)
{
    const QString source = writePicture(dir.filePath(QStringLiteral("a.png")), plain({1200, 900}));
    open(false, source, {.onlyOneRatio = 2.0});
    EXPECT_EQ(dialog->choices(), QStringList{QStringLiteral("paperValidArea")});
    EXPECT_EQ(dialog->choiceText(), QStringLiteral("Effective paper area"));
    // No "originalImage" cell.
    EXPECT_EQ(dialog->toolButtons().size(), 5);
    dialog->openChoices();
    EXPECT_FALSE(dialog->choiceListOpen());
    // No ratio was chosen in this test, so the fixed one must already shape the cut when the
    // dialog opens.
    const QRect cut = dialog->controller().cropPixels();
    EXPECT_NEAR(double(cut.width()) / cut.height(), 2.0, 0.01);
}

TEST_F(CropImageDialogTest, CropWritesADecodablePngBesideTheSourceAndHandsOverItsAspect)
{
    // The source is a JPEG, so the PNG expected below cannot be a mere copy of its bytes.
    const QString source = writePicture(dir.filePath(QStringLiteral("photo.jpg")), plain({1000, 500}), "jpeg");
    open(false, source);
    dialog->controller().setRect(QRectF(0.2, 0.2, 0.6, 0.6));
    ASSERT_TRUE(dialog->crop());
    // 0.6 of 1000 by 0.6 of 500 gives a cut of 600 by 300, and 600 / 300 = 2.0.
    EXPECT_DOUBLE_EQ(croppedAspect, 2.0);
    EXPECT_EQ(QFileInfo(croppedPath).absolutePath(), QFileInfo(source).absolutePath());
    EXPECT_EQ(QFileInfo(croppedPath).fileName(), QStringLiteral("crop_%1.png").arg(clock.nowMs()));
    QImageReader reader(croppedPath);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), QSize(600, 300));
    // The dialog stays open for the caller to close.
    EXPECT_TRUE(dialog->isVisible());

    // After a quarter turn the aspect is that of the picture written; a crop in the same
    // millisecond never replaces the first file.
    const QString first = croppedPath;
    dialog->rotateRight();
    ASSERT_TRUE(dialog->crop());
    EXPECT_NE(croppedPath, first);
    // The turn swaps the sides to 300 by 600, so the aspect becomes 0.5.
    EXPECT_DOUBLE_EQ(croppedAspect, 0.5);
    EXPECT_EQ(QImageReader(croppedPath).size(), QSize(300, 600));
    EXPECT_EQ(QImageReader(first).size(), QSize(600, 300));
}

TEST_F(CropImageDialogTest, TurnsAndResetComeBackUprightAtTheStartRectangle)
{
    const QString source = writePicture(dir.filePath(QStringLiteral("a.png")), plain({1000, 500}));
    open(false, source);
    dialog->chooseRatio(1);
    dialog->rotateRight();
    dialog->rotateRight();
    dialog->controller().moveBy({40, 40});
    dialog->reset();
    EXPECT_EQ(dialog->controller().quarterTurns(), 0);
    EXPECT_EQ(dialog->controller().aspectRatio(), 1.0);
    // Reset clears the turns but keeps the 1:1 choice. The start rectangle of a 1000 by 500
    // picture is 800 by 400 at (100, 50); the largest square in it has side 400, and centring it
    // puts its left edge at 100 + (800 - 400) / 2 = 300.
    EXPECT_EQ(dialog->controller().cropPixels(), QRect(300, 50, 400, 400));
    dialog->keepOriginal();
    EXPECT_EQ(uncropped, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
}

TEST_F(CropImageDialogTest, DelayedPreparationRefusesActionsAndNeverWritesTheSource)
{
    const QString source = writePicture(dir.filePath(QStringLiteral("big.png")), noise({900, 900}));
    // The checks on a compressed copy mean something only for a large source, so the size is
    // asserted first. At three bytes a pixel, 900 by 900 noise is about 2.43 million bytes against
    // a bound of 1,572,864.
    ASSERT_GT(QFileInfo(source).size(), 1.5 * 1024 * 1024);
    const QByteArray before = bytesOf(source);
    open(true, source, {.onlyOneRatio = 1.5});
    // Stops one millisecond short of the delay, so the single step further down proves exactly
    // when actions become possible.
    clock.advance(CropImageDialog::kPrepareDelayMs - 1);
    EXPECT_FALSE(dialog->canAction());
    // Clicks go through the buttons and the turn is also called directly, so both routes are shown
    // to be refused.
    for (AppButton* button : dialog->toolButtons())
        button->click();
    dialog->rotateRight();
    EXPECT_EQ(dialog->controller().quarterTurns(), 0);
    EXPECT_TRUE(croppedPath.isEmpty());

    clock.advance(1);
    ASSERT_TRUE(dialog->canAction());
    // The picture shown is a compressed copy elsewhere; the source is as it was.
    EXPECT_NE(dialog->loadedPath(), source);
    EXPECT_LT(QFileInfo(dialog->loadedPath()).size(), QFileInfo(source).size());
    EXPECT_EQ(bytesOf(source), before);
    EXPECT_TRUE(dialog->view()->hasImage());
    ASSERT_TRUE(dialog->crop());
    EXPECT_EQ(QFileInfo(croppedPath).absolutePath(), QFileInfo(source).absolutePath());
    EXPECT_NEAR(croppedAspect, 1.5, 0.01);
    EXPECT_EQ(bytesOf(source), before);
}

TEST_F(CropImageDialogTest, APictureThatDoesNotDecodeKeepsTheSpinnerAndCropsNothing)
{
    const QString source = dir.filePath(QStringLiteral("broken.png"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    // Closing flushes the bytes to disk before the dialog opens the file by its path.
    file.close();
    open(false, source);
    EXPECT_FALSE(dialog->view()->hasImage());
    EXPECT_FALSE(dialog->crop());
    EXPECT_TRUE(croppedPath.isEmpty());
    EXPECT_TRUE(cropFiles().isEmpty());
}

TEST_F(CropImageDialogTest, TheCropAreaAndTheToolBarSpanTheWholeDialog)
{
    const QString source = writePicture(dir.filePath(QStringLiteral("a.png")), plain({1200, 900}));
    for (const std::optional<double> only : {std::optional<double>(), std::optional<double>(2.0)}) {
        SCOPED_TRACE(only ? "one proportion" : "seven proportions");
        open(false, source, {.onlyOneRatio = only});
        ASSERT_TRUE(dialog);
        auto* frame = dialog->findChild<PublicDialogWidget*>();
        ASSERT_TRUE(frame);
        // Maps each widget into the frame's coordinates, since cells and view may have different
        // parents and their own positions would not be comparable.
        const auto inFrame = [frame](const QWidget* w) { return QRect(w->mapTo(frame, QPoint(0, 0)), w->size()); };
        const QRect area = inFrame(dialog->view());
        EXPECT_EQ(area.left(), 0);
        EXPECT_EQ(area.width(), frame->width());
        const QList<AppButton*> cells = dialog->toolButtons();
        const QRect first = inFrame(cells.first());
        const QRect last = inFrame(cells.last());
        EXPECT_LE(first.left(), 1);
        // The right edge of a QRect is left + width - 1, so a cell flush with a 600 pixel frame
        // ends at 599; 598 still passes.
        EXPECT_GE(last.right(), frame->width() - 2);
        EXPECT_LE(last.bottom(), frame->height() - 1);
        // Every cell but the proportion's shares the width evenly, and a text cell holds its text whole.
        for (AppButton* cell : cells) {
            SCOPED_TRACE(cell->args().title.toStdString());
            if (cell == dialog->choiceButton())
                continue;
            EXPECT_NEAR(cell->width(), cells.first()->width(), 2);
            if (!cell->args().customChild)
                EXPECT_LE(QFontMetrics(cell->titleTextStyle().font()).horizontalAdvance(kitText(cell->args().title)), cell->width());
        }
        // The first dialog must be gone before the next pass opens its own, or both layouts would
        // exist at once.
        closeCropImageDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

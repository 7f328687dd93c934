/*
 * Tests the property panel of an image element: replacing the picture, scaling mode, restoring the
 * proportions and cropping. Apart from the host test, each builds a panel on the fixture's image
 * with a stubbed picker that can also run code while it is open. Results are read from the
 * element's frame, its picture path and the files on disk. Step counts show that a change is
 * recorded once and that a cancelled or failed action records nothing. The files already in the
 * label's folder and the picked file have to keep their bytes.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_image_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/image_panel_fixture.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"

#include "support/test_files.h"
#include "support/test_images.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

class ImagePanelTest : public ImagePanelFixture {
protected:
    std::unique_ptr<EditToolImageWidget> makePanel()
    {
        ImagePanelServices services;
        // Counts the call and runs onPick before it looks at picked, so a test can act while the
        // picker is open: press the button again, or even destroy the panel.
        services.pick = [this]() -> std::optional<ImageTool::PickedFile> {
            ++picks;
            if (onPick)
                onPick();
            if (picked.isEmpty())
                return std::nullopt;
            return ImageTool::PickedFile{picked, QFileInfo(picked).fileName()};
        };
        services.labelFolder = [this] { return labelFolder(); };
        services.cacheFolder = dir.filePath(QStringLiteral("cache"));
        return std::make_unique<EditToolImageWidget>(image, model->templateViewModelProvider, model->allRibbonProvider,
                                                     services);
    }
    CropImageDialog* cropDialog() const
    {
        return qobject_cast<CropImageDialog*>(overlay->dialogContent(QString::fromLatin1(kCropImageDialogTag)));
    }

    QString picked;
    int picks = 0;
    std::function<void()> onPick;
};

} // namespace

TEST_F(ImagePanelTest, TheHostShowsTheImagePanelForOneSelectedImage)
{
    select({image});
    QCoreApplication::processEvents();
    auto* host = page->board()->propertyPanel()->findChild<PropertyPanelHost*>();
    ASSERT_TRUE(host);
    EXPECT_TRUE(qobject_cast<EditToolImageWidget*>(host->panel()));
}

TEST_F(ImagePanelTest, ScalingModeRecordsOneStepPerChange)
{
    auto panel = makePanel();
    const int before = steps();
    panel->chooseScaling(true);
    clock.advance(1);
    EXPECT_TRUE(frame().isFreeDarg);
    EXPECT_EQ(steps(), before + 1);
    // Choosing the mode that is already set adds no step, unlike the type and text size of a
    // barcode.
    panel->chooseScaling(true);
    clock.advance(1);
    EXPECT_EQ(steps(), before + 1);
    // The switch follows the frame, whoever changes it.
    image->localtionViewModel()->updateFreeDarg(false);
    EXPECT_EQ(panel->scalingSwitch()->value(), 0);
}

TEST_F(ImagePanelTest, ReplaceKeepsTheWidthTakesTheHeightAndNeverOverwritesAFileOfTheLabel)
{
    auto panel = makePanel();
    // The frame is square and the new picture 400 × 200, so the height becomes 100 × 200 / 400 =
    // 50 while position and width stay.
    setFrameSize({100, 100});
    const EditRibbonLocationModel start = frame();
    // Both files are called pic.png but differ in content, so a copy that overwrote the label's
    // own file would show in its bytes. The new one has to become pic(1).png.
    const QString taken = writePicture(QDir(labelFolder()).filePath(QStringLiteral("pic.png")), {30, 30}, Qt::red);
    const QByteArray takenBytes = bytesOf(taken);
    picked = writePicture(QDir(pickedFolder()).filePath(QStringLiteral("pic.png")), {400, 200});
    const QByteArray pickedBytes = bytesOf(picked);
    const int before = steps();

    panel->replaceImage();
    clock.advance(1);
    EXPECT_EQ(frame().x, start.x);
    EXPECT_EQ(frame().y, start.y);
    EXPECT_DOUBLE_EQ(frame().width, 100);
    EXPECT_DOUBLE_EQ(frame().height, 50);
    EXPECT_EQ(imageSrc(), QDir(labelFolder()).filePath(QStringLiteral("pic(1).png")));
    EXPECT_EQ(bytesOf(imageSrc()), pickedBytes);
    EXPECT_EQ(bytesOf(taken), takenBytes);
    EXPECT_EQ(bytesOf(picked), pickedBytes);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_FALSE(overlay->loadingOpen());
}

TEST_F(ImagePanelTest, ALargePictureIsKeptCompressedUnderItsFormatsNameAndThePickedFileStays)
{
    auto panel = makePanel();
    // Random pixels keep the PNG above 1.5 MiB. The stored copy has to be smaller in bytes, yet
    // still 900 × 900 pixels.
    picked = writeNoise(QDir(pickedFolder()).filePath(QStringLiteral("big.png")), {900, 900});
    ASSERT_GT(QFileInfo(picked).size(), 1.5 * 1024 * 1024);
    const QByteArray pickedBytes = bytesOf(picked);
    panel->replaceImage();
    EXPECT_LT(QFileInfo(imageSrc()).size(), QFileInfo(picked).size());
    EXPECT_EQ(QFileInfo(imageSrc()).absolutePath(), QFileInfo(labelFolder()).absoluteFilePath());
    QImageReader reader(imageSrc());
    EXPECT_EQ(reader.size(), QSize(900, 900));
    // The name says what the bytes are.
    const QString format = QString::fromLatin1(reader.format());
    EXPECT_EQ(QFileInfo(imageSrc()).suffix(), format == QLatin1String("jpeg") ? QStringLiteral("jpg") : format);
    EXPECT_EQ(bytesOf(picked), pickedBytes);
}

TEST_F(ImagePanelTest, ASecondPressWhileThePickerIsOpenDoesNothingAndFailuresChangeNothing)
{
    auto panel = makePanel();
    // Presses the button again from inside the picker. The inner call has to return before it
    // opens a second picker, so the count stays at one.
    onPick = [&panel] { panel->replaceImage(); };
    panel->replaceImage();
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(panel->isPicking());
    // Cleared so that the calls below are plain single presses; picked is still empty, which makes
    // the next one a cancelled pick.
    onPick = {};

    const QString before = imageSrc();
    const int stepsBefore = steps();
    // Cancelled: silent.
    panel->replaceImage();
    EXPECT_EQ(overlay->toastCount(), 0);
    // Not a picture: the toast, and nothing changes.
    picked = QDir(pickedFolder()).filePath(QStringLiteral("notes.png"));
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .png but the bytes are text, so the failure can only come from reading the
    // content.
    file.write("no picture here");
    file.close();
    panel->replaceImage();
    clock.advance(1);
    EXPECT_EQ(overlay->toastCount(), 1);
    EXPECT_FALSE(overlay->loadingOpen());
    EXPECT_EQ(imageSrc(), before);
    EXPECT_EQ(steps(), stepsBefore);
}

TEST_F(ImagePanelTest, RestoreRatioFollowsThePictureAndKeepsTheSmallestSide)
{
    auto panel = makePanel();
    struct Case {
        double width;
        QSize picture; // as shown
        int orientation; // of a JPEG whose pixels are stored turned; 0: a PNG
        QSizeF expected;
    };
    // A phone photo stored 240 × 400 that shows 400 × 240: a label saved with the frame squeezed to
    // the stored proportions gets the shown ones back.
    const Case cases[] = {{100, {400, 200}, 0, {100, 50}}, {10, {1000, 100}, 0, {320, 32}}, {100, {400, 240}, 6, {100, 60}},
                          {100, {400, 240}, 8, {100, 60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " orientation " << c.orientation);
        // Width and orientation together make a name of its own for each case, so no case writes
        // over the picture of another.
        QString src = QDir(labelFolder()).filePath(QStringLiteral("r%1-%2.png").arg(c.width).arg(c.orientation));
        if (c.orientation) {
            QImage shown(c.picture, QImage::Format_RGB32);
            shown.fill(Qt::darkCyan);
            src.replace(QStringLiteral(".png"), QStringLiteral(".jpg"));
            writeFile(src, orientedJpegBytes(shown, c.orientation));
        } else {
            writePicture(src, c.picture);
        }
        image->imageViewModel()->updateImgSrc(src);
        // A height of 77 fits none of the expected results, so restoring always has something to
        // change and to record.
        setFrameSize({c.width, 77});
        const int before = steps();
        panel->restoreRatio();
        clock.advance(1);
        EXPECT_DOUBLE_EQ(frame().width, c.expected.width());
        EXPECT_DOUBLE_EQ(frame().height, c.expected.height());
        EXPECT_EQ(steps(), before + 1);
    }
    // A picture that cannot be measured (a web picture not fetched yet) changes nothing.
    image->imageViewModel()->updateImgSrc(QStringLiteral("http://127.0.0.1:1/none.png"));
    const int before = steps();
    panel->restoreRatio();
    clock.advance(1);
    EXPECT_EQ(steps(), before);
}

TEST_F(ImagePanelTest, CropFitsTheFrameToTheCutAndOneUndoRestoresPictureAndFrame)
{
    auto panel = makePanel();
    struct Case {
        QSizeF frame;
        int choice;  // 2:1, 1:2, 1:1
        QSizeF expected;
    };
    // The choice is an index into the dialog's seven ratios. Cut to 2:1 a 100 × 100 frame becomes
    // 100 × 50, cut to 1:2 it becomes 50 × 100, and a 100 × 50 frame cut to 1:1 stays as it is.
    const Case cases[] = {{{100, 100}, 2, {100, 50}}, {{100, 100}, 3, {50, 100}}, {{100, 50}, 1, {100, 50}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        setFrameSize(c.frame);
        clock.advance(1);
        // Records the frame just set, so that the undo after the crop returns to this size and not
        // to an earlier one.
        model->allRibbonProvider->record();
        clock.advance(1);
        const QString before = imageSrc();
        panel->cropImage();
        CropImageDialog* dialog = cropDialog();
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(overlay->loadingOpen());
        EXPECT_EQ(dialog->choices().size(), 7);
        dialog->chooseRatio(c.choice);
        ASSERT_TRUE(dialog->crop());
        clock.advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(cropDialog());
        EXPECT_DOUBLE_EQ(frame().width, c.expected.width());
        EXPECT_DOUBLE_EQ(frame().height, c.expected.height());
        EXPECT_NE(imageSrc(), before);
        EXPECT_EQ(QFileInfo(imageSrc()).absolutePath(), QFileInfo(labelFolder()).absoluteFilePath());
        EXPECT_EQ(QFileInfo(imageSrc()).suffix(), QStringLiteral("png"));

        ASSERT_TRUE(model->allRibbonProvider->undoRecord());
        clock.advance(200);
        // The element is looked up again by its tag, since after an undo the board may hold
        // another object under it. image is then pointed at that one, so the next pass goes on
        // with the element now on the board.
        auto restored = std::dynamic_pointer_cast<EditImageRibbonWidget>(model->allRibbonProvider->getTapRibbon(image->tag()));
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->imageViewModel()->lastState().imageSrc, before);
        EXPECT_DOUBLE_EQ(restored->localtionViewModel()->getLastState().width, c.frame.width());
        EXPECT_DOUBLE_EQ(restored->localtionViewModel()->getLastState().height, c.frame.height());
        image = restored;
    }
}

// On its side the picture lies upright in the unturned frame: the frame's height is the
// picture's width, and a cut to 2:1 halves the frame's width.
TEST_F(ImagePanelTest, OnItsSideTheFrameTakesTheCutAlongItsOwnSides)
{
    auto panel = makePanel();
    image->localtionViewModel()->updateRotation(90, false);
    struct Case {
        int choice; // 2:1, 1:2
        QSizeF expected;
    };
    // 2:1 makes the picture's height half its width; lying on its side that height is the frame's
    // width, so 60 × 60 becomes 30 × 60. 1:2 gives the reverse.
    const Case cases[] = {{2, {30, 60}}, {3, {60, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Set anew for each case, because the cut before it has left the frame at 30 × 60.
        setFrameSize({60, 60});
        panel->cropImage();
        CropImageDialog* dialog = cropDialog();
        ASSERT_TRUE(dialog);
        dialog->chooseRatio(c.choice);
        ASSERT_TRUE(dialog->crop());
        clock.advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(frame().width, c.expected.width());
        EXPECT_DOUBLE_EQ(frame().height, c.expected.height());
    }
}

TEST_F(ImagePanelTest, ClosingTheCropDialogChangesNothing)
{
    auto panel = makePanel();
    const QString before = imageSrc();
    const int stepsBefore = steps();
    panel->cropImage();
    // Makes sure a dialog was open; otherwise the unchanged picture and step count below would
    // prove nothing.
    ASSERT_TRUE(cropDialog());
    closeCropImageDialog();
    clock.advance(1);
    EXPECT_EQ(imageSrc(), before);
    EXPECT_EQ(steps(), stepsBefore);
}

TEST_F(ImagePanelTest, WithoutALabelFolderNothingIsWrittenAnywhere)
{
    ImagePanelServices services;
    picked = writePicture(QDir(pickedFolder()).filePath(QStringLiteral("pic.png")), {40, 20});
    services.pick = [this] { return std::optional<ImageTool::PickedFile>({picked, QStringLiteral("pic.png")}); };
    // There is no folder to copy into, so replacing has to stop with a toast. Joining an empty
    // folder and the file name would give /pic.png, which is why the root is checked below.
    services.labelFolder = [] { return QString(); };
    EditToolImageWidget panel(image, model->templateViewModelProvider, model->allRibbonProvider, services);
    const QString before = imageSrc();
    panel.replaceImage();
    EXPECT_EQ(imageSrc(), before);
    EXPECT_EQ(overlay->toastCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/pic.png")));
}

TEST_F(ImagePanelTest, AReplaceStillReachesItsElementWhenThePanelWentWhileThePickerWasOpen)
{
    auto panel = makePanel();
    setFrameSize({100, 100});
    picked = writePicture(QDir(pickedFolder()).filePath(QStringLiteral("late.png")), {400, 100});
    // Destroys the panel inside its own replaceImage call. Whatever runs after the picker returns
    // may no longer touch the widget and has to reach the element and the providers by other
    // means.
    onPick = [&panel] { panel.reset(); };
    const int before = steps();
    // The unique_ptr is emptied while the call runs, so the call goes through a plain pointer,
    // which must not be used afterwards.
    EditToolImageWidget* raw = panel.get();
    raw->replaceImage();
    clock.advance(1);
    EXPECT_FALSE(panel);
    EXPECT_EQ(QFileInfo(imageSrc()).fileName(), QStringLiteral("late.png"));
    // 400 × 100 at width 100 gives a height of 25, so the frame was adjusted too and not just the
    // picture path.
    EXPECT_DOUBLE_EQ(frame().height, 25);
    EXPECT_EQ(steps(), before + 1);
}

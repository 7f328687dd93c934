/*
 * Tests the panel shown when no element or several are selected: it steps through help tips and,
 * with a colour printer, sets, crops and clears the label's background picture. Most tests build
 * the panel directly with a stubbed file picker and test folders, while the first goes through the
 * property panel host. A background change lands in the template view model and in a recorded
 * step, and several tests compare the two. The tests drive time through the fixture's clock and
 * advance it before they check what was recorded.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_learning_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/image_panel_fixture.h"
#include "fake_service.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/provider/edit_help_vm.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "widget/app_button.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QTest>

namespace {

class LearningPanelTest : public ImagePanelFixture {
protected:
    // The catalogue hangs on a lookup reached through a free function, not on the fixture, so it
    // is emptied after each test. A colour printer left in it would give background controls to
    // the test that expects none.
    ~LearningPanelTest() override { printerCatalogueLookup().catalogue = {}; }

    void colourPrinter()
    {
        PrinterInfoModel colour;
        colour.deviceName = QStringLiteral("Test Printer");
        colour.color = 1;
        // The printer is captured by value because the lookup is called after this function has
        // returned and its local is gone.
        printerCatalogueLookup().catalogue = [colour] { return QList<PrinterInfoModel>{colour}; };
    }
    std::unique_ptr<EditLearningWidget> makePanel()
    {
        LearningPanelServices services;
        // Reads picked at the moment of the call, so a test may also set it after the panel is
        // built. An empty path stands for a cancelled pick.
        services.pick = [this]() -> std::optional<ImageTool::PickedFile> {
            if (picked.isEmpty())
                return std::nullopt;
            return ImageTool::PickedFile{picked, QFileInfo(picked).fileName()};
        };
        services.labelFolder = [this] { return labelFolder(); };
        services.cacheFolder = dir.filePath(QStringLiteral("cache"));
        auto panel = std::make_unique<EditLearningWidget>(model->templateModel().localUUID, model->templateViewModelProvider,
                                                          model->allRibbonProvider, services);
        panel->show();
        return panel;
    }
    // Identifies a tip by its key, so the checks do not depend on wording or language.
    QString tipKey(const EditLearningWidget& panel) const { return panel.tipLabel()->property("tipKey").toString(); }
    QString background() const { return model->templateViewModelProvider->getLastState().bgColorImgStr; }
    // Reads the background out of the step at the record's current index, not out of the live
    // state, so a step recorded before the background changed shows up as a mismatch. currentIndex
    // has to be a valid position in nodes.
    std::optional<QString> recordedBackground() const
    {
        EditRecord& record = *model->allRibbonProvider->recordProvider;
        return record.state().nodes.at(record.currentIndex)->bgColorImgStr;
    }
    CropImageDialog* cropDialog() const
    {
        return qobject_cast<CropImageDialog*>(overlay->dialogContent(QString::fromLatin1(kCropImageDialogTag)));
    }
    PropertyPanelHost* host() const { return page->board()->propertyPanel()->findChild<PropertyPanelHost*>(); }

    QString picked;
};

} // namespace

TEST_F(LearningPanelTest, ShownForNoneOrSeveralSelectedAndTheTipsStartAgain)
{
    select({});
    QCoreApplication::processEvents();
    auto* tips = qobject_cast<EditLearningWidget*>(host()->panel());
    ASSERT_TRUE(tips);
    // Two steps lead from tip 1 to tip 3, so finding tip 1 again further down proves a fresh
    // start.
    tips->next();
    tips->next();
    EXPECT_EQ(tipKey(*tips), QStringLiteral("editor_helpTips3"));

    select({textView()});
    QCoreApplication::processEvents();
    EXPECT_FALSE(qobject_cast<EditLearningWidget*>(host()->panel()));
    // processEvents leaves deferred deletions pending, so they are delivered by hand before the
    // next panel is asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    select({textView(), shapeView()});
    QCoreApplication::processEvents();
    tips = qobject_cast<EditLearningWidget*>(host()->panel());
    ASSERT_TRUE(tips);
    EXPECT_EQ(tipKey(*tips), QStringLiteral("editor_helpTips1"));
}

TEST_F(LearningPanelTest, NextStepsThroughTheTwentyThreeTipsAndStartsAgain)
{
    auto panel = makePanel();
    EXPECT_EQ(tipKey(*panel), QStringLiteral("editor_helpTips1"));
    EXPECT_EQ(panel->tipLabel()->text().count(QStringLiteral("<span")), 1);
    // 22 clicks lead from tip 1 to tip 23 and one more wraps to tip 1; the nine steps after that
    // reach tip 10.
    for (int i = 0; i < 22; ++i)
        panel->nextButton()->click();
    EXPECT_EQ(tipKey(*panel), QStringLiteral("editor_helpTips23"));
    panel->nextButton()->click();
    EXPECT_EQ(tipKey(*panel), QStringLiteral("editor_helpTips1"));
    for (int i = 0; i < 9; ++i)
        panel->next();
    // Tip 10 in English: the two key combinations in blue, brackets included.
    const QString html = panel->tipLabel()->text();
    EXPECT_TRUE(html.contains(QStringLiteral("#2196f3\">[Ctrl + C]</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("#2196f3\">[Ctrl + V]</span>")));
    EXPECT_TRUE(html.contains(QStringLiteral("#000000\"> and </span>")));
}

TEST_F(LearningPanelTest, BackgroundControlsOnlyForColourPrinters)
{
    // The background is set first, so the missing controls come from the printer and not from a
    // label without a picture.
    model->templateViewModelProvider->updatBgColorImgStr(writePicture(QDir(labelFolder()).filePath(QStringLiteral("bg.png")), {60, 40}));
    {
        auto panel = makePanel();
        EXPECT_FALSE(panel->hasBackgroundSection());
        EXPECT_TRUE(panel->backgroundButtons().isEmpty());
    }
    colourPrinter();
    auto panel = makePanel();
    ASSERT_TRUE(panel->hasBackgroundSection());
    EXPECT_EQ(panel->backgroundButtons().size(), 3);
    // The panel stays open while the background goes, so its buttons have to follow the view
    // model: three with a picture, one without.
    model->templateViewModelProvider->updatBgColorImgStr(QString());
    EXPECT_EQ(panel->backgroundButtons().size(), 1);
}

TEST_F(LearningPanelTest, ClearNeedsNoConfirmationAndItsStepCarriesTheEmptyBackground)
{
    colourPrinter();
    model->templateViewModelProvider->updatBgColorImgStr(writePicture(QDir(labelFolder()).filePath(QStringLiteral("bg.png")), {60, 40}));
    auto panel = makePanel();
    const int elements = int(views().size());
    const int before = steps();
    panel->backgroundButtons().at(0)->click();
    clock.advance(1);
    EXPECT_TRUE(background().isEmpty());
    EXPECT_EQ(int(views().size()), elements);
    EXPECT_EQ(steps(), before + 1);
    // An optional without a value is not equal to an empty string, so this also demands that the
    // step really holds a background entry.
    EXPECT_EQ(recordedBackground(), QString());
    EXPECT_TRUE(overlay->dialogTags().isEmpty());
}

TEST_F(LearningPanelTest, AddedPictureIsCroppedToTheLabelsProportionAndBecomesTheBackground)
{
    colourPrinter();
    model->templateViewModelProvider->updataLabelSize(60, 40);
    // The photo is 3:1 and the label 60 × 40, which is 1.5:1, so something has to be cut off: at
    // the full height of 300 the cut would be 450 pixels wide.
    picked = writePicture(QDir(pickedFolder()).filePath(QStringLiteral("photo.png")), {900, 300});
    auto panel = makePanel();
    const int before = steps();
    panel->addMainBgImage();
    CropImageDialog* dialog = cropDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->choices(), QStringList{QStringLiteral("paperValidArea")});
    clock.advance(CropImageDialog::kPrepareDelayMs);
    ASSERT_TRUE(dialog->canAction());
    const QRect cut = dialog->controller().cropPixels();
    // Whole pixels cannot hit every proportion exactly, hence the tolerance.
    EXPECT_NEAR(double(cut.width()) / cut.height(), 1.5, 0.01);
    ASSERT_TRUE(dialog->crop());
    clock.advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(cropDialog());
    EXPECT_EQ(QFileInfo(background()).absolutePath(), QFileInfo(labelFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(background()).fileName().startsWith(QStringLiteral("crop_")));
    EXPECT_NEAR(QImageReader(background()).size().width() / double(QImageReader(background()).size().height()), 1.5, 0.01);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(recordedBackground(), background());
    EXPECT_EQ(panel->backgroundButtons().size(), 3);
}

TEST_F(LearningPanelTest, CroppingTheStoredBackgroundNeverRewritesItAndClosingKeepsIt)
{
    colourPrinter();
    // Noise hardly compresses, so the PNG passes 1.5 MiB (1,572,864 bytes). The image panel's
    // tests expect a picked picture of this size to be stored compressed; here the bytes of the
    // stored file must stay as they are.
    const QString stored = writeNoise(QDir(labelFolder()).filePath(QStringLiteral("bg.png")), {900, 900});
    ASSERT_GT(QFileInfo(stored).size(), 1.5 * 1024 * 1024);
    const QByteArray storedBytes = bytesOf(stored);
    model->templateViewModelProvider->updatBgColorImgStr(stored);
    // Records the stored background as a step of its own, so that the single undo at the end has
    // it to return to. The count in before is taken only after this.
    model->allRibbonProvider->record(stored);
    clock.advance(1);
    auto panel = makePanel();
    const int before = steps();

    panel->cropMainBgImage();
    clock.advance(CropImageDialog::kPrepareDelayMs);
    ASSERT_TRUE(cropDialog());
    ASSERT_TRUE(cropDialog()->canAction());
    // Compared while the dialog is open, because preparing a large picture must not write back to
    // its source.
    EXPECT_EQ(bytesOf(stored), storedBytes);
    closeCropImageDialog();
    clock.advance(1);
    EXPECT_EQ(background(), stored);
    EXPECT_EQ(bytesOf(stored), storedBytes);
    EXPECT_EQ(steps(), before);

    // Cropped: the background is a new file; one undo brings back the stored one, still whole.
    panel->cropMainBgImage();
    clock.advance(CropImageDialog::kPrepareDelayMs);
    ASSERT_TRUE(cropDialog()->crop());
    clock.advance(1);
    EXPECT_NE(background(), stored);
    EXPECT_EQ(steps(), before + 1);
    ASSERT_TRUE(model->allRibbonProvider->undoRecord());
    clock.advance(200);
    EXPECT_EQ(background(), stored);
    EXPECT_EQ(bytesOf(stored), storedBytes);
}

TEST_F(LearningPanelTest, AWebBackgroundIsFetchedBesideTheLabelNeverOverAFileOfTheLabelsFolder)
{
    colourPrinter();
    FakeService web;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    web.reply("/img/bg.png", {200, png.toStdString(), "image/png"});
    // A picture of the label that happens to have the address's name.
    const QString sameName = writePicture(QDir(labelFolder()).filePath(QStringLiteral("bg.png")), {20, 20}, Qt::red);
    const QByteArray sameNameBytes = bytesOf(sameName);
    model->templateViewModelProvider->updatBgColorImgStr(QString::fromStdString(web.baseUrl() + "/img/bg.png"));
    auto panel = makePanel();

    panel->cropMainBgImage();
    // The fetch runs over a real connection that the fixture's clock does not drive, so the event
    // loop is run for up to ten seconds until the dialog appears.
    ASSERT_TRUE(QTest::qWaitFor([this] { return cropDialog() != nullptr; }, 10000));
    EXPECT_FALSE(overlay->loadingOpen());
    clock.advance(CropImageDialog::kPrepareDelayMs);
    ASSERT_TRUE(cropDialog()->crop());
    clock.advance(1);
    EXPECT_EQ(QFileInfo(background()).absolutePath(), QFileInfo(labelFolder()).absoluteFilePath());
    EXPECT_EQ(bytesOf(sameName), sameNameBytes);

    // A failed fetch: the toast, and the background stays.
    const QString missing = QString::fromStdString(web.baseUrl() + "/img/missing.png");
    model->templateViewModelProvider->updatBgColorImgStr(missing);
    // Delivers pending deletions, so that the check for no dialog below speaks of the failed fetch
    // and not of the dialog just used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    panel->cropMainBgImage();
    ASSERT_TRUE(QTest::qWaitFor([this] { return overlay->toastCount() > 0; }, 10000));
    EXPECT_FALSE(cropDialog());
    EXPECT_FALSE(overlay->loadingOpen());
    EXPECT_EQ(background(), missing);
}

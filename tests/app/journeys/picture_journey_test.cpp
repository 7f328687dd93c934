// A phone photo whose pixels are stored on their side (the orientation tag says how to turn them)
// added to a label as the user adds it: the add bar's picture button, the add-from-disk cell, the
// toolkit's file chooser, the crop dialog kept or cut; then the element's frame, the board in the
// window and the label saved as PNG all show the photo upright, at its upright proportions, and
// the top bar's mirror exchanges its left and right sides.
#include "app/journeys/editor_journey.h"
#include "app/journeys/file_chooser_answers.h"
#include "app/journeys/spreadsheet_journey.h"

#include "pages/edit/dialog/catalogue/image_material_page.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/dialog/crop/crop_image_view.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/net/material_data_view_model.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "pages/edit/widget/ribbon/picture/element_pictures.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_image_widget.h"
#include "support/clock_wait.h"
#include "support/fake_service.h"
#include "support/test_files.h"
#include "support/test_images.h"
#include "widget/app_button.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The photo as it is meant to be seen: 400 × 240, a red block at the top left, a green one at
// the top right, grey elsewhere.
const QSize kUpright(400, 240);

QImage uprightPhoto()
{
    QImage photo(kUpright, QImage::Format_RGB32);
    photo.fill(QColor(128, 128, 128));
    QPainter painter(&photo);
    painter.fillRect(QRect(0, 0, 160, 96), QColor(220, 30, 30));
    painter.fillRect(QRect(240, 0, 160, 96), QColor(30, 180, 30));
    return photo;
}

char kindOf(QColor c)
{
    if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
        return 'r';
    if (c.green() > 130 && c.red() < 100 && c.blue() < 100)
        return 'g';
    return '.';
}

// What lies at the middles of the photo's four corner parts, in `area` of `picture`: top left,
// top right, bottom left, bottom right. Upright it is "rg..".
std::string corners(const QImage& picture, const QRectF& area)
{
    std::string kinds;
    for (const QPointF& at : {QPointF(0.2, 0.2), QPointF(0.8, 0.2), QPointF(0.2, 0.8), QPointF(0.8, 0.8)})
        kinds += kindOf(picture.pixelColor(QPointF(area.x() + at.x() * area.width(), area.y() + at.y() * area.height()).toPoint()));
    return kinds;
}

// The pixels of `area` in `picture` darker than the label's white and its light outlines.
int darkPixels(const QImage& picture, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 200;
    return dark;
}

// A label of `size` millimetres for `device` with one border frame over `box`, its picture at `url`.
TemplateModel frameLabel(const QString& url, const QRectF& box, QSizeF size, const char* device)
{
    FrameRibbonModel frame = makeFrameModel(url);
    frame.x = box.x();
    frame.y = box.y();
    frame.width = box.width();
    frame.height = box.height();
    TemplateModel label = EditorJourney::labelWith({ribbonTransformTool().getRibbonBaseModel(frame)}, size.width(), size.height());
    label.device = QString::fromLatin1(device);
    return label;
}

struct PhotoCase {
    int orientation;
    bool cut; // cut with the dialog's first rectangle, else kept as it is
};

class PictureJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        ASSERT_TRUE(editor.open(EditorJourney::labelWith({}, 60, 40)));
    }

    // The add bar's picture button, the add-from-disk cell and the file chooser; the crop
    // dialog that follows, with its picture shown.
    CropImageDialog* addFromDisk(const QString& path)
    {
        chooser.answerWith(path);
        editor.click(editor.board()->findChild<NewRibbonToolWidget*>()->button(NewRibbonToolWidget::image));
        app.advance(300);
        auto* page = SpreadsheetJourney::shown<ImageMaterialPage>(app.window());
        if (!page || !advanceUntil(app.clock(), 100, [&] { return page->dataViewmodel()->pagingController().rowCount() >= 1; }, 10000))
            return nullptr;
        page->tapCell(0);
        app.advance(CropImageDialog::kPrepareDelayMs);
        return SpreadsheetJourney::shown<CropImageDialog>(app.window());
    }

    // The label as the save-as menu's PNG entry writes it.
    QImage savedAsPng(const QString& path)
    {
        chooser.answerWith(path);
        QMenu* menu = editor.board()->findChild<EditorTopToolBar*>()->saveAsMenu()->menu();
        menu->actions().at(1)->trigger();
        app.advance(1000);
        return QImage(path);
    }

    JourneyApp app;
    EditorJourney editor{app};
    FileChooserAnswers chooser;
};

// A label saved with such a photo in the frame of its stored proportions opens as it was saved.
TEST(StoredPictureJourney, ALabelSavedWithAPhotoOnItsSideKeepsItsFrameAndDrawsThePhotoUpright)
{
    JourneyApp app;
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    const QString photo = QDir(app.homeFolder()).filePath(QStringLiteral("photo.jpg"));
    writeFile(photo, orientedJpegBytes(uprightPhoto(), 6));
    EditorJourney editor(app);
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({makeBaseImageModel(photo, 12, 20)}, 60, 40)));

    ASSERT_EQ(editor.tags().size(), 1);
    const QRectF frame = editor.box(editor.tags().front());
    EXPECT_NEAR(frame.width() / frame.height(), 12.0 / 20, 0.001);
    const QRectF onWindow(editor.onWindow(frame.topLeft()), editor.onWindow(frame.bottomRight()));
    EXPECT_EQ(corners(app.window().grab().toImage(), onWindow), "rg..");
}

TEST_F(PictureJourney, APhotoStoredOnItsSideIsAddedCutDrawnAndSavedUpright)
{
    const PhotoCase cases[] = {{1, false}, {1, true}, {3, false}, {3, true}, {6, false}, {6, true},
                               {8, false}, {8, true}, {2, true},  {5, false}, {7, true}};
    const QImage upright = uprightPhoto();
    const double uprightAspect = double(kUpright.width()) / kUpright.height();
    for (const PhotoCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (c.cut ? ", cut" : ", kept"));
        const QString photo = QDir(app.homeFolder()).filePath(QStringLiteral("photo-%1-%2.jpg").arg(c.orientation).arg(c.cut));
        writeFile(photo, orientedJpegBytes(upright, c.orientation));
        const int before = editor.tags().size();

        CropImageDialog* dialog = addFromDisk(photo);
        ASSERT_NE(dialog, nullptr);
        // The dialog shows the photo upright: its first cut spans the same part of each side.
        const QRectF cut = dialog->view()->cutOnView();
        EXPECT_NEAR(cut.width() / cut.height(), uprightAspect, 0.02);
        // The cut spans 0.1 to 0.9 of the photo: the photo's corner parts in view pixels.
        const QRectF shownPhoto(cut.x() - cut.width() / 8, cut.y() - cut.height() / 8, cut.width() * 1.25, cut.height() * 1.25);
        EXPECT_EQ(corners(dialog->view()->grab().toImage(), shownPhoto), "rg..");

        const QList<AppButton*> tools = dialog->toolButtons();
        editor.click(c.cut ? tools.last() : tools.at(4)); // "crop" or "originalImage"
        app.advance(300);
        ASSERT_EQ(SpreadsheetJourney::shown<CropImageDialog>(app.window()), nullptr);
        ASSERT_EQ(editor.tags().size(), before + 1);

        const int tag = editor.tags().last();
        auto image = std::dynamic_pointer_cast<EditImageRibbonWidget>(editor.board()->model()->allRibbonProvider->getTapRibbon(tag));
        ASSERT_TRUE(image);
        const QString source = image->imageViewModel()->lastState().imageSrc;
        if (c.cut) {
            // The cut file holds the middle of the upright photo.
            const QImage written(source);
            EXPECT_EQ(written.size(), QSize(320, 192));
            EXPECT_EQ(corners(written, QRectF(QPointF(-40, -24), QSizeF(kUpright))), "rg..");
        }
        const QRectF frame = editor.box(tag);
        EXPECT_NEAR(frame.width() / frame.height(), uprightAspect, 0.01);

        // The board in the window.
        const QImage window = app.window().grab().toImage();
        const QRectF onWindow(editor.onWindow(frame.topLeft()), editor.onWindow(frame.bottomRight()));
        EXPECT_EQ(corners(window, onWindow), "rg..");

        // The label saved as a picture, one pixel a dot.
        const QImage saved = savedAsPng(QDir(app.homeFolder()).filePath(QStringLiteral("label-%1-%2.png").arg(c.orientation).arg(c.cut)));
        ASSERT_FALSE(saved.isNull());
        const QRectF label = editor.board()->model()->allRibbonProvider->getLabelBgRect();
        const double scale = saved.width() / label.width();
        const QRectF onSaved((frame.x() - label.x()) * scale, (frame.y() - label.y()) * scale, frame.width() * scale,
                             frame.height() * scale);
        EXPECT_EQ(corners(saved, onSaved), "rg..");

        // The top bar's mirror: the upright photo, its left and right sides exchanged.
        editor.click(editor.board()->findChild<EditorTopToolBar*>()->button(EditorTopToolBar::Button::Mirror));
        ASSERT_TRUE(advanceUntil(
            app.clock(), 100, [&] { return image->imageViewModel()->lastState().imageSrc != source; }, 10000));
        app.advance(300);
        EXPECT_EQ(corners(app.window().grab().toImage(), onWindow), "gr..");
    }
    EXPECT_EQ(chooser.asked(), 2 * int(std::size(cases)));
}

// A picture element on its side draws its picture upright in the unturned frame: Restore Ratio
// and Replace Image in its panel give the frame the picture's proportions along those sides.
TEST_F(PictureJourney, APictureOnItsSideTakesThePicturesProportionsAlongItsOwnSides)
{
    const QString wide = QDir(app.homeFolder()).filePath(QStringLiteral("wide.png"));
    const QString wider = QDir(app.homeFolder()).filePath(QStringLiteral("wider.png"));
    ASSERT_TRUE(QImage(uprightPhoto()).scaled(400, 200).save(wide));
    ASSERT_TRUE(QImage(uprightPhoto()).scaled(300, 100).save(wider));
    ImageRibbonModel turned = makeImageModel();
    turned.x = 10;
    turned.y = 4;
    turned.width = 20;
    turned.height = 20;
    turned.rotation = 90;
    turned.imageSrc = wide;
    ASSERT_TRUE(editor.open(EditorJourney::labelWith(
        {ribbonTransformTool().makeBaseModel(imageRibbonModelToJson(turned), int(RibbonType::image))}, 60, 40)));
    ASSERT_EQ(editor.tags().size(), 1);
    const int tag = editor.tags().front();
    const QRectF start = editor.box(tag);
    editor.click(editor.centre(tag));
    ASSERT_EQ(editor.selected(), QList<int>{tag});
    auto* panel = editor.board()->propertyPanel()->findChild<EditToolImageWidget*>();
    ASSERT_NE(panel, nullptr);
    const auto button = [panel](const char* key) -> QWidget* {
        for (AppButton* b : panel->findChildren<AppButton*>())
            if (b->args().title == QLatin1String(key))
                return b;
        return nullptr;
    };
    struct Case {
        const char* key;
        const QString& picked;
        double proportion; // the picture's width by its height
    };
    const Case cases[] = {{"editor_resetScale", wide, 2}, {"editor_changeImage", wider, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        chooser.answerWith(c.picked);
        ASSERT_NE(button(c.key), nullptr);
        editor.click(button(c.key));
        app.advance(300);
        const QRectF frame = editor.box(tag);
        EXPECT_EQ(frame.topLeft(), start.topLeft());
        // The picture's width lies along the frame's height, and stays.
        EXPECT_DOUBLE_EQ(frame.height(), start.height());
        EXPECT_NEAR(frame.height() / frame.width(), c.proportion, 1e-9);
    }
}

// A stored label with a border frame whose picture the service no longer has: for a half-inch
// printer the frame, which stretches its picture, shows nothing until a picture comes; for any
// other printer it shows the missing-picture placeholder.
TEST(FramePictureJourney, AHalfInchFrameWhosePictureNeverCameShowsNothing)
{
    FakeService pictures; // answers 404 to every path
    const QString gone = QString::fromStdString(pictures.baseUrl()) + QStringLiteral("/border/gone.png");
    JourneyApp app;
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("M12")));
    EditorJourney editor(app);
    const struct {
        const char* device;
        bool placeholder;
    } cases[] = {{"M12", false}, {"L1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(editor.open(frameLabel(gone, QRectF(10, 3, 37.5, 5), QSizeF(60, 12), c.device)));
        ASSERT_TRUE(advanceUntil(
            app.clock(), 100, [&] { return elementPictures().picture(gone).state == ElementPictures::State::failed; }, 10000));
        app.advance(300);
        ASSERT_EQ(editor.tags().size(), 1);
        const QRectF box = editor.box(editor.tags().front());
        // The label board as it draws itself: a toast about the unreachable service may lie over it.
        QWidget* labelBoard = editor.board()->canvas()->labelBoard();
        const QRect onBoard = QRect(labelBoard->mapFrom(&app.window(), editor.onWindow(box.topLeft())),
                                    labelBoard->mapFrom(&app.window(), editor.onWindow(box.bottomRight())))
                                  .adjusted(2, 2, -2, -2);
        ASSERT_GT(onBoard.width(), 100);
        app.shot(QStringLiteral("frame-gone-%1").arg(QLatin1String(c.device)));
        const int dark = darkPixels(labelBoard->grab().toImage(), onBoard);
        if (c.placeholder)
            EXPECT_GT(dark, 20);
        else
            EXPECT_EQ(dark, 0);
    }
    EXPECT_GE(pictures.requestCount(), 1u);
}

// A border frame's corner stretches it freely, except on a label for a half-inch printer, where
// the frame keeps its shape as it grows.
TEST(FramePictureJourney, AFramesCornerStretchesItFreelyExceptOnAHalfInchLabel)
{
    FakeService pictures; // answers 404 to every path
    JourneyApp app;
    ASSERT_TRUE(app.started());
    ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("M12")));
    EditorJourney editor(app);
    const struct {
        const char* device;
        bool keepsShape;
    } cases[] = {{"M12", true}, {"L1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        const QString gone = QString::fromStdString(pictures.baseUrl()) + QStringLiteral("/border/gone.png");
        ASSERT_TRUE(editor.open(frameLabel(gone, QRectF(5, 5, 20, 5), QSizeF(60, 40), c.device)));
        app.advance(300);
        ASSERT_EQ(editor.tags().size(), 1);
        const int tag = editor.tags().front();
        editor.click(editor.centre(tag));
        app.advance(300);
        const QRectF before = editor.box(tag);
        const auto view = editor.board()->model()->allRibbonProvider->getTapRibbon(tag);
        EditRibbonLocaltionWidget* live = editor.board()->frameOf(view->ribbonUUID);
        ASSERT_TRUE(live);
        QWidget* corner = live->handleLayer().handle(GesDragDotRules::DragDot::RB);
        ASSERT_TRUE(corner && corner->isVisible());
        editor.drag(editor.onWindow(corner, corner->rect().center()), QPoint(40, 0));
        app.advance(300);
        const QRectF after = editor.box(tag);
        const double grown = 40 / editor.zoom();
        EXPECT_NEAR(after.width(), before.width() + grown, 1);
        EXPECT_EQ(after.topLeft(), before.topLeft());
        if (c.keepsShape)
            EXPECT_NEAR(after.height(), before.height() * after.width() / before.width(), 0.5);
        else
            EXPECT_DOUBLE_EQ(after.height(), before.height());
    }
}

} // namespace

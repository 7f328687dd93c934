#include "pages/edit/label_board/label_board.h"
#include "pages/edit/label_board/element_picture_cache.h"
#include "pages/edit/label_board/label_board_limits.h"
#include "pages/edit/label_board/label_board_painter.h"
#include "pages/edit/models/base/template_model_bounds.h"

#include "fake_service.h"
#include "label_board/sample_elements.h"
#include "support/test_images.h"
#include "pages/edit/provider/board/drag_select_borad_vm.h"
#include "pages/edit/provider/board/edit_grid_label_show.h"
#include "pages/edit/provider/edit_template_save_view_model.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "widget/kit_icons.h"

#include <QNativeGestureEvent>
#include <QTemporaryDir>
#include <QPointingDevice>
#include <QTest>

#include <cmath>

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

TemplateModel label(double w, double h)
{
    TemplateModel model;
    model.width = w;
    model.height = h;
    model.localUUID = QStringLiteral("label-board-test-") + QString::number(w) + QLatin1Char('x') + QString::number(h);
    return model;
}

class LabelBoardTest : public ::testing::Test {
protected:
    LabelBoardTest()
        : document(std::make_shared<EditTemplateViewModel>(label(50, 30)))
        , zoom(std::make_shared<EditorBoardZoom>(EditorBoardZoomKey{QStringLiteral("z"), 1}))
    {
        zoom->setState(1);
    }
    ~LabelBoardTest() override { printerCatalogueLookup().catalogue = {}; }
    std::unique_ptr<LabelBoard> makeBoard(LabelBoard::Args args = {})
    {
        auto board = std::make_unique<LabelBoard>(document, zoom, std::move(args));
        board->resize(800, 600);
        // The label (760, 840, 400, 240) in the middle of the view.
        board->setBoardPosition(QPointF(400 - 960, 300 - 960));
        board->show();
        return board;
    }
    void drag(QWidget* widget, QPoint from, QPoint to)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        for (QPoint p : {from + (to - from) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(p), widget->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(widget, &move);
        }
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    }

    std::shared_ptr<EditTemplateViewModel> document;
    std::shared_ptr<EditorBoardZoom> zoom;
};

TEST_F(LabelBoardTest, FiftyByThirtyLabelSitsCentredOnTheBoard)
{
    EXPECT_EQ(document->getLabelBgRect(), QRectF(760, 840, 400, 240));
    auto board = makeBoard();
    EXPECT_EQ(board->boardTransform().map(QPointF(960, 960)), QPointF(400.01, 300.01));
    zoom->setState(2);
    // Scaled about the board's centre: the label's corner moves out, the centre stays.
    EXPECT_EQ(board->boardTransform().map(QPointF(960, 960)), QPointF(400.01, 300.01));
    const QPointF corner = board->boardTransform().map(QPointF(760, 840));
    EXPECT_NEAR(corner.x(), 400.01 - 400, 1e-9);
    EXPECT_NEAR(corner.y(), 300.01 - 240, 1e-9);
}

TEST_F(LabelBoardTest, RubberBandSelectsWithItsRectangleAndCleansUp)
{
    QList<QRectF> asked;
    int cancels = 0;
    auto board = makeBoard({.hooks = {[&] { ++cancels; }, [&](const QRectF& r) { asked.append(r); }, {}}});
    // View (250, 200) is board (810, 860); view (350, 280) is board (910, 940).
    drag(board.get(), QPoint(250, 200), QPoint(350, 280));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_NEAR(asked[0].left(), 810 - 0.01, 1e-6);
    EXPECT_NEAR(asked[0].width(), 100, 1e-6);
    EXPECT_NEAR(asked[0].height(), 80, 1e-6);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(dragSelectBoradVMProvider().read()->getSelectArea(), std::nullopt);
}

TEST_F(LabelBoardTest, TapOnTheEmptyBoardCancelsAndPressOnAnElementIsLeftToIt)
{
    int cancels = 0;
    QList<QRectF> asked;
    auto board = makeBoard({.hooks = {[&] { ++cancels; }, [&](const QRectF& r) { asked.append(r); },
                                      [](const QPointF& p) { return p.x() < 800; }}});
    QTest::mouseClick(board.get(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(cancels, 1);
    drag(board.get(), QPoint(100, 300), QPoint(200, 350));  // starts on an element
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(LabelBoardTest, PinchReportsStartUpdatesAndEndAndNeverLeavesABand)
{
    QList<std::pair<double, int>> calls;
    auto board = makeBoard({.onPanZoom = [&](double v, int phase) { calls.append({v, phase}); }});
    const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
    const auto send = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, device, 2, QPointF(300, 300), QPointF(300, 300), QPointF(300, 300), value,
                                  QPointF(), 0);
        QApplication::sendEvent(board.get(), &event);
    };
    send(Qt::BeginNativeGesture, 0);
    EXPECT_TRUE(dragSelectBoradVMProvider().read()->isPanZoom);
    send(Qt::ZoomNativeGesture, 0.1);
    send(Qt::ZoomNativeGesture, -0.05);
    send(Qt::EndNativeGesture, 0);
    EXPECT_FALSE(dragSelectBoradVMProvider().read()->isPanZoom);
    const QList<std::pair<double, int>> expected{{1.0, 0}, {0.1, 1}, {-0.05, 1}, {1.0, 2}};
    EXPECT_EQ(calls, expected);
}

TEST_F(LabelBoardTest, CaptureDrawsTheSameRoutineWithTheGridAndWithoutTheOutlineWhileSaving)
{
    auto board = makeBoard();
    auto element = std::make_shared<SampleElement>(0, SampleElement::Kind::Rect, QRectF(780, 860, 80, 40));
    board->setElements({element});
    const QImage plain = board->capture(1);
    ASSERT_EQ(plain.size(), QSize(400, 240));
    EXPECT_EQ(plain.pixelColor(200, 200).rgba(), QColor(Qt::white).rgba());
    // The rectangle's outline at its top-left inset by half its stroke.
    EXPECT_LT(plain.pixelColor(60, 21).red(), 100);

    state::Subscription grid = editGridLabelShowProvider().watch(document->getLocalUUID(), [](bool) {});
    editGridLabelShowProvider().read(document->getLocalUUID())->toggle();
    const QImage edit = board->capture(4, LabelBoardPainter::Mode::Edit);
    // A grid dot every 8 board pixels: at (8, 8) in board pixels, (32, 32) in the capture.
    const auto reddish = [&](int x, int y) {
        const QColor c = edit.pixelColor(x, y);
        return c.red() > 200 && c.green() < 230;
    };
    EXPECT_TRUE(reddish(31, 31) || reddish(32, 31) || reddish(31, 32) || reddish(32, 32));
    EXPECT_EQ(edit.pixelColor(48, 32).rgba(), QColor(Qt::white).rgba());
}

// A label's JSON with the given width and height texts.
QString labelJson(const char* width, const char* height)
{
    Json j = label(50, 30).toJson();
    j["width"] = Json::parse(width);
    j["height"] = Json::parse(height);
    return JsonText::qText(j.dump());
}

TEST(HostileLabelSizes, AreBoundedWhenReadAndTheBoardPaintsAndCapturesThem)
{
    const struct {
        const char* name;
        TemplateModel model;
        QSizeF mm;
    } cases[] = {
        {"1e308 wide", *templateModelFromJson(labelJson("1e308", "30")), {TemplateModelBounds::kMaxSideMm, 30}},
        // A side that is no size becomes the smallest the dialogs make.
        {"negative", *templateModelFromJson(labelJson("-4", "30")), {10, 30}},
        {"-1 mm high", *templateModelFromJson(labelJson("50", "-1")), {50, 10}},
        {"5000 mm long", *templateModelFromJson(labelJson("5000", "30")), {1000, 30}},
        // Narrower than the dialogs make, as cable tags are: kept; below a dot, one dot.
        {"5 mm wide", *templateModelFromJson(labelJson("5", "12")), {5, 12}},
        {"1e-300 wide", *templateModelFromJson(labelJson("1e-300", "30")), {TemplateModelBounds::kMinDrawnSideMm, 30}},
        // A stored record can hold NaN, which JSON cannot; every reader bounds it the same way.
        {"NaN", TemplateModelBounds::bounded(label(std::nan(""), std::nan(""))),
         {TemplateModelBounds::kMinSideMm, TemplateModelBounds::kMinSideMm}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QSizeF(c.model.width, c.model.height), c.mm);
        auto document = std::make_shared<EditTemplateViewModel>(c.model);
        auto zoom = std::make_shared<EditorBoardZoom>(EditorBoardZoomKey{QStringLiteral("hostile"), 1});
        zoom->setState(1);
        LabelBoard board(document, zoom, {});
        board.resize(400, 300);
        board.setElements(sampleElements(4, document->getLabelBgRect()));
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        board.render(&target);
        const QImage picture = board.capture(8);
        // The 1 m label at 8 pixels per dot would be 130 million pixels: made smaller instead.
        ASSERT_FALSE(picture.isNull());
        EXPECT_LE(double(picture.width()) * picture.height(), LabelBoardLimits::kMaxCapturePixels + picture.width() + picture.height() + 1);
        EXPECT_NEAR(double(picture.width()) / picture.height(), document->getLabelBgRect().width() / document->getLabelBgRect().height(), 0.5);
    }
}

TEST(HostileLabelSizes, AreBoundedWhereverTheyEnterAnOpenLabel)
{
    // A document built in code, a document put back, and the label settings' sizes.
    auto document = std::make_shared<EditTemplateViewModel>(label(-1, 5000));
    EXPECT_EQ(document->getLabelSizeMM(), QSizeF(10, 1000));
    document->updateModel(label(0, 1e308));
    EXPECT_EQ(document->getLabelSizeMM(), QSizeF(10, 1000));
    document->updataLabelSize(5000, -1);
    EXPECT_EQ(document->getLabelSizeMM(), QSizeF(1000, 10));
    document->updataLabelSize(62.5, 40);
    EXPECT_EQ(document->getLabelSizeMM(), QSizeF(62.5, 40));
}

TEST_F(LabelBoardTest, ElementsOfNoDrawableSizeAreLeftOut)
{
    auto board = makeBoard();
    const double nan = std::nan("");
    board->setElements({std::make_shared<SampleElement>(0, SampleElement::Kind::Rect, QRectF(nan, nan, nan, nan)),
                        std::make_shared<SampleElement>(1, SampleElement::Kind::Text, QRectF(760, 840, 1e308, 1e308), 0, "x"),
                        std::make_shared<SampleElement>(2, SampleElement::Kind::Frame, QRectF(-1e300, 840, 1e300, 50)),
                        std::make_shared<SampleElement>(3, SampleElement::Kind::Rect, QRectF(780, 860, 80, 40))});
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    board->render(&target);
    EXPECT_EQ(board->pictureCache().drawCount(), 1);
    const QImage plain = board->capture(1);
    EXPECT_LT(plain.pixelColor(60, 21).red(), 100);
    EXPECT_EQ(plain.pixelColor(200, 200).rgba(), QColor(Qt::white).rgba());
}

TEST_F(LabelBoardTest, RepaintAfterTheViewMovedDrawsNoElementAgain)
{
    auto board = makeBoard();
    board->setElements(sampleElements(40, QRectF(760, 840, 400, 240)));
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    board->render(&target);
    const int first = board->pictureCache().drawCount();
    EXPECT_EQ(first, 40);
    board->setBoardPosition(board->boardPosition() + QPointF(15, -7));
    board->render(&target);
    EXPECT_EQ(board->pictureCache().drawCount(), first);
    zoom->setState(1.5);
    board->render(&target);
    EXPECT_GT(board->pictureCache().drawCount(), first);
}

// Pixels of `image` in `area` that are not white.
int marked(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y).rgba() != QColor(Qt::white).rgba();
    return count;
}

// 30 mm of print width with 4 mm lost along the feed: on the 50 × 30 label the printable area
// runs from 16 to 384 dots (2 mm in from each end) along the label's width and over its whole height.
std::shared_ptr<EditTemplateViewModel> labelWithNarrowPrinter(const QString& name)
{
    PrinterInfoModel printer;
    printer.deviceName = QStringLiteral("LB-30");
    printer.maxWidth = 30;
    printer.effectivePrintingHeightUnit = QStringLiteral("mm");
    printer.effectivePrintingHeightValue = 4;
    printerCatalogueLookup().catalogue = [printer] { return QList<PrinterInfoModel>{printer}; };
    TemplateModel model = label(50, 30);
    model.localUUID += name;
    model.device = printer.deviceName;
    return std::make_shared<EditTemplateViewModel>(model);
}

TEST_F(LabelBoardTest, PrintableAreaOutlineShowsWhileEditingButNeverInSavedPicturesOrPreviews)
{
    document = labelWithNarrowPrinter(QStringLiteral("-outline"));
    auto board = makeBoard();
    EXPECT_NEAR(document->getEffectivePrintingRect().left(), 4 / 25.4 * 203 / 2, 1e-9);

    const QRect leftEdge(14, 100, 5, 40);
    const QRect rightEdge(382, 100, 5, 40);
    const QImage edit = board->capture(1, LabelBoardPainter::Mode::Edit);
    EXPECT_GT(marked(edit, leftEdge), 0);
    EXPECT_GT(marked(edit, rightEdge), 0);
    EXPECT_EQ(marked(edit, QRect(30, 30, 340, 180)), 0);  // only the outline, no fill

    EXPECT_EQ(marked(board->capture(1, LabelBoardPainter::Mode::Preview), leftEdge), 0);

    state::Subscription saving = editTemplateSaveViewModelProvider().watch([](bool) {});
    editTemplateSaveViewModelProvider().read()->set(true);
    EXPECT_EQ(marked(board->capture(1, LabelBoardPainter::Mode::Edit), leftEdge), 0);
    editTemplateSaveViewModelProvider().read()->set(false);
    EXPECT_GT(marked(board->capture(1, LabelBoardPainter::Mode::Edit), leftEdge), 0);
}

TEST_F(LabelBoardTest, PreviewBoardShowsOnlyWhatThePrinterCanPrintAndExportsKeepTheWholeLabel)
{
    document = labelWithNarrowPrinter(QStringLiteral("-preview"));
    // An outline along the label's edges: its left and right sides lie outside the printable area.
    const auto edges = std::make_shared<SampleElement>(1, SampleElement::Kind::Rect, QRectF(760, 840, 400, 240));
    const QRect leftSide(0, 100, 4, 40);
    const QRect topSide(180, 0, 40, 4);

    auto preview = makeBoard({.isPreview = true});
    preview->setElements({edges});
    const QImage printed = preview->capture(1, LabelBoardPainter::Mode::Preview, false);
    EXPECT_EQ(marked(printed, leftSide), 0);
    EXPECT_GT(marked(printed, topSide), 0);

    auto editor = makeBoard();
    editor->setElements({edges});
    const QImage exported = editor->capture(1, LabelBoardPainter::Mode::Preview);
    EXPECT_GT(marked(exported, leftSide), 0);
    EXPECT_GT(marked(exported, topSide), 0);
}

TEST_F(LabelBoardTest, MarkedElementsLieOnTheTiledMarkerInEditModeOnly)
{
    // The marker is the program's picture.
    kit::setAssetRoot(QStringLiteral(QV_APP_DIR));
    const auto noAssets = qScopeGuard([] { kit::setAssetRoot({}); });
    auto board = makeBoard();
    // Outlines only: the inside of each frame is empty unless the marker is laid under it.
    auto bound = std::make_shared<SampleElement>(1, SampleElement::Kind::Rect, QRectF(780, 860, 80, 40));
    auto plain = std::make_shared<SampleElement>(3, SampleElement::Kind::Rect, QRectF(900, 860, 80, 40));
    board->setElements({bound, plain});
    const QRect boundInside(28, 28, 64, 24);
    const QRect plainInside(148, 28, 64, 24);
    EXPECT_EQ(marked(board->capture(1, LabelBoardPainter::Mode::Edit), boundInside), 0);

    board->setSpreadsheetMarks({1});
    const QImage edit = board->capture(1, LabelBoardPainter::Mode::Edit);
    EXPECT_GT(marked(edit, boundInside), 0);
    EXPECT_EQ(marked(edit, plainInside), 0);
    EXPECT_EQ(marked(edit, QRect(110, 28, 30, 24)), 0);  // nothing between the frames
    EXPECT_EQ(marked(board->capture(1, LabelBoardPainter::Mode::Preview), boundInside), 0);

    // The screen shows it too, and stops once the element is no longer marked.
    QImage screen(800, 600, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    board->render(&screen);
    const QRect onScreen = board->boardTransform().mapRect(QRectF(788, 868, 64, 24)).toRect();
    EXPECT_GT(marked(screen, onScreen), 0);
    board->setSpreadsheetMarks({});
    screen.fill(Qt::white);
    board->render(&screen);
    EXPECT_EQ(marked(screen, onScreen), 0);
}

} // namespace

namespace {

TEST_F(LabelBoardTest, GridDotsShowOnScreenWhileTheSwitchIsOn)
{
    auto board = makeBoard();
    zoom->setState(3);
    state::Subscription grid = editGridLabelShowProvider().watch(document->getLocalUUID(), [](bool) {});
    editGridLabelShowProvider().read(document->getLocalUUID())->toggle();
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::black);
    board->render(&target);
    // The label's centre (960, 960) is a dot: view (400.01, 300.01).
    int red = 0;
    for (int y = 298; y <= 302; ++y)
        for (int x = 398; x <= 402; ++x)
            red += target.pixelColor(x, y).green() < 200 && target.pixelColor(x, y).red() > 200;
    EXPECT_GT(red, 0);
}

// The label's background: its first "bg" picture stretched over the label and turned with it,
// under the cover picture, which alone shows when both are set (on a transparent base); a label
// with neither is white. Web pictures come through the network image cache and show once they
// have arrived.
TEST_F(LabelBoardTest, BackgroundAndCoverPicturesFillTheLabelAsTheyAreSet)
{
    QTemporaryDir dir;
    const auto file = [&dir](const QString& name, const QImage& image) {
        const QString path = dir.filePath(name);
        image.save(path, "PNG");
        return path;
    };
    // Red on its left half, blue on its right.
    QImage halves(60, 40, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x)
            halves.setPixelColor(x, y, Qt::red);
    const QString halvesPath = file(QStringLiteral("halves.png"), halves);
    QImage square(20, 20, QImage::Format_RGB32);
    square.fill(Qt::green);
    const QString squarePath = file(QStringLiteral("square.png"), square);
    FakeService service;
    CannedReply png;
    png.body = pngBytes(QSize(8, 6), Qt::magenta).toStdString();
    png.contentType = "image/png";
    service.reply("/bg.png", png);
    service.reply("/missing.png", CannedReply{404, "no", "text/plain"});
    const QString web = QString::fromStdString(service.baseUrl() + "/bg.png");
    const QString missing = QString::fromStdString(service.baseUrl() + "/missing.png");

    struct Case {
        const char* name;
        QString bg;
        QString cover;
        double rotation;
        // Colours on the label's lower half, at a tenth, three tenths and seven tenths across,
        // and at three tenths across its top; transparent where nothing covers the label.
        QColor edge, left, right, top;
    };
    const QColor none(0, 0, 0, 0);
    const Case cases[] = {
        {"nothing: white", {}, {}, 0, Qt::white, Qt::white, Qt::white, Qt::white},
        {"background stretched", halvesPath, {}, 0, Qt::red, Qt::red, Qt::blue, Qt::red},
        // Turned a quarter clockwise, the picture's left half lies along the top.
        {"background turned with the label", halvesPath, {}, 90, Qt::blue, Qt::blue, Qt::blue, Qt::red},
        {"cover over the background, aspect kept", halvesPath, squarePath, 0, none, Qt::green, Qt::green, Qt::green},
        {"web background", web, {}, 0, Qt::magenta, Qt::magenta, Qt::magenta, Qt::magenta},
        {"web background that cannot be had: not drawn", missing, {}, 0, none, none, none, none},
        {"cover taken away: white again", {}, {}, 0, Qt::white, Qt::white, Qt::white, Qt::white},
    };
    auto board = makeBoard();
    const auto at = [&board](double fx, double fy) {
        const QImage picture = board->capture(1, LabelBoardPainter::Mode::Edit);
        return picture.pixelColor(int(picture.width() * fx), int(picture.height() * fy));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t asked = service.requestCount();
        TemplateModel next = document->getLastState();
        next.bg = c.bg.isEmpty() ? QStringList{} : QStringList{c.bg};
        next.bgColorImgStr = c.cover;
        next.rotation = c.rotation;
        document->updateModel(next);
        if (c.bg.startsWith(QLatin1String("http"))) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return service.requestCount() > asked; }, 5000));
            QTest::qWaitFor([&] { return at(0.3, 0.7) == c.left; }, 5000);
        }
        EXPECT_EQ(at(0.1, 0.7), c.edge);
        EXPECT_EQ(at(0.3, 0.7), c.left);
        EXPECT_EQ(at(0.7, 0.7), c.right);
        EXPECT_EQ(at(0.3, 0.15), c.top);
    }
}

} // namespace

TEST(ElementPictureCacheTurns, PicturesAreKeptInTheBoxTheyAreDrawnIn)
{
    // Only 90, 180 and 270 degrees turn an element; any other angle is drawn unturned, so its
    // kept picture must have the frame's own size (a 45-degree element was kept transposed). At
    // -90 the element list does not exchange the frame's sides, so neither does the picture.
    const struct {
        double rotation;
        QSize pixels;
    } cases[] = {{0, {100, 40}}, {45, {100, 40}}, {90, {40, 100}}, {180, {100, 40}}, {270, {40, 100}}, {-90, {100, 40}}};
    for (const auto& c : cases) {
        ElementPictureCache cache;
        const SampleElement element(1, SampleElement::Kind::Rect, QRectF(0, 0, 100, 40), c.rotation);
        EXPECT_EQ(cache.picture(element, 1).size(), c.pixels) << c.rotation;
        EXPECT_EQ(quarterTurns(c.rotation) % 2 == 1, c.pixels.width() == 40) << c.rotation;
    }
}

namespace {

// The largest difference of one colour channel between two pictures of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                                std::abs(p.blue() - q.blue()), std::abs(p.alpha() - q.alpha())});
        }
    return largest;
}

} // namespace

TEST(ElementPictureCacheBudget, PicturesAreKeptWithinTheBudgetAndTheRestDrawnDirectly)
{
    // Ten elements of 100 x 40 pixels (4,000 each); each budget keeps as many as fit in it.
    const struct {
        qint64 budget;
        int kept;
    } cases[] = {{0, 0}, {3999, 0}, {4000, 1}, {12'500, 3}, {40'000, 10}, {ElementPictureCache::kDefaultBudgetPixels, 10}};
    for (const auto& c : cases) {
        ElementPictureCache cache(c.budget);
        LabelBoardScene scene;
        for (int i = 0; i < 10; ++i)
            scene.elements.append(std::make_shared<SampleElement>(i, i % 2 ? SampleElement::Kind::Text : SampleElement::Kind::Circle,
                                                                  QRectF(20 + 30 * i, 10 + 20 * i, 100, 40), 0,
                                                                  QStringLiteral("T%1").arg(i)));
        const auto draw = [&](ElementPictureCache* with) {
            QImage image(500, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            LabelBoardPainter::paintElements(painter, scene, LabelBoardPainter::Mode::Edit, with, 1);
            painter.end();
            return image;
        };
        const QImage direct = draw(nullptr);
        const QImage withCache = draw(&cache);
        EXPECT_EQ(cache.drawCount(), c.kept) << c.budget;
        EXPECT_LE(cache.keptPixels(), c.budget) << c.budget;
        EXPECT_EQ(cache.keptPixels(), 4000LL * c.kept) << c.budget;
        // Kept or not, every element is on the picture, as drawn without any kept picture (a
        // kept one is blended twice: its edges may differ by a few levels).
        EXPECT_LE(largestDifference(withCache, direct), 24) << c.budget;
        // The second paint draws no kept picture again; pictures let go free their part.
        EXPECT_LE(largestDifference(draw(&cache), direct), 24) << c.budget;
        EXPECT_EQ(cache.drawCount(), c.kept) << c.budget;
        scene.elements.clear();
        draw(&cache);
        EXPECT_EQ(cache.keptPixels(), 0) << c.budget;
    }
}

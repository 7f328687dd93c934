/*
 * Exercises the label cards of the home page, the grid that lays them out and the padded panel
 * around a page. A fixture sends data and cache folders to a temporary directory, writes red
 * preview pictures there and hands each cell to the test window. Most preview tests show a cell,
 * wait until its load state leaves waiting, then read the state, the spinner, the disk cache or
 * the painted pixels. Hover and spinner tests move a fake clock by hand, while picture loads run
 * in real time through the event loop. The grid arithmetic is checked on plain numbers, without a
 * widget.
 */
#include "pages/home/widget/home_public_center_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_layout.h"
#include "pages/home/widget/template_grid_view.h"

#include "app/widget/kit_fixture.h"
#include "manager/screen/screen_manage.h"
#include "support/fake_service.h"
#include "support/test_images.h"
#include "tool/file/file_tool.h"
#include "widget/circular_progress.h"
#include "widget/network_image.h"

#include <QAction>
#include <QBuffer>
#include <QPixmapCache>
#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives every test its own data and cache folders. The order in the constructor matters: both
// environment variables have to be set before configDirectory() runs, so that the file tool works
// with the temporary folders and not with those of the user running the tests.
class TemplateCellTest : public KitFixture {
protected:
    TemplateCellTest()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        fileTool().configDirectory();
    }

    // A label folder with a red preview.png, in the local library or the print history.
    QString writePreview(const QString& folder, bool history)
    {
        const QString root = history ? fileTool().templateHistoryDirPath() : fileTool().templateDirPath();
        // QImage::save does not create missing folders, so the path is made first. The folder name
        // is handed back so that a test can use it directly as localDirectoryName.
        QDir().mkpath(root + QLatin1Char('/') + folder);
        QImage red(20, 10, QImage::Format_ARGB32);
        red.fill(Qt::red);
        red.save(root + QLatin1Char('/') + folder + QStringLiteral("/preview.png"));
        return folder;
    }

    // A cell that is not shown still belongs to the window, which deletes it.
    TemplateCell* kept(TemplateCell* cell)
    {
        // setParent hides a widget as part of the move, which is why shown() calls show() after
        // kept() and not before.
        cell->setParent(window.get());
        return cell;
    }

    // Places the cell at 240 by 300, the shape the grid's aspect of 0.8 gives (240 / 0.8 = 300).
    // The expected preview frames further down are worked out from this size.
    TemplateCell* shown(TemplateCell* cell)
    {
        kept(cell)->setGeometry(0, 0, 240, 300);
        cell->show();
        return cell;
    }

    // Runs the event loop until the cell has left waiting, for at most five seconds. True means
    // loaded or failed alike, so callers that care which one it was have to check previewLoad()
    // afterwards.
    static bool waitLoaded(TemplateCell* cell)
    {
        return QTest::qWaitFor([cell] { return cell->previewLoad() != TemplateCell::Load::waiting; }, 5000);
    }

    // Built before the constructor body runs, so its path is ready for the environment variables;
    // the folder is removed along with the fixture.
    QTemporaryDir home;
};

TEST(TemplateGridLayoutTest, SharedGridGivesCellsOfAtMost240WithGapsAndAspect)
{
    // Sizes of the shared grid go through uiRatio, so they are compared with scaled values,
    // whereas the aspect is a pure ratio and stays 0.8. The address check at the end of this group
    // shows that repeated calls give the same object.
    const TemplateGridLayout& grid = sliverGridDelegateWithMaxCrossAxisExtent();
    EXPECT_DOUBLE_EQ(grid.maxCrossAxisExtent, uiRatio(240));
    EXPECT_DOUBLE_EQ(grid.mainAxisSpacing, uiRatio(20));
    EXPECT_DOUBLE_EQ(grid.crossAxisSpacing, uiRatio(20));
    EXPECT_DOUBLE_EQ(grid.childAspectRatio, 0.8);
    EXPECT_EQ(&grid, &sliverGridDelegateWithMaxCrossAxisExtent());

    // Unscaled numbers keep the arithmetic readable. The expected columns are the width divided by
    // 240 + 20, rounded up: 700 / 260 = 2.69 gives 3, 780 / 260 is exactly 3, and 781 tips over to
    // 4. The gaps are then taken off before sharing out the width: (700 - 2 × 20) / 3 = 220 and
    // (781 - 3 × 20) / 4 = 180.25.
    const TemplateGridLayout fixed{240, 20, 20, 0.8};
    struct Case {
        double width;
        int columns;
        double cellWidth;
    };
    for (const Case& c : {Case{700, 3, 220}, Case{780, 3, 246.666}, Case{781, 4, 180.25}, Case{100, 1, 100}}) {
        EXPECT_EQ(fixed.columnsFor(c.width), c.columns) << c.width;
        EXPECT_NEAR(fixed.cellSize(c.width).width(), c.cellWidth, 0.01) << c.width;
        EXPECT_NEAR(fixed.cellSize(c.width).height(), c.cellWidth / 0.8, 0.01) << c.width;
        // A cell may be a little wider than 240 because the gap counts in the division: with n
        // columns the limit is 240 + 20 / n. At 780 that is 246.67, and a single column could
        // reach 260, the bound used here.
        EXPECT_LE(fixed.cellSize(c.width).width(), 240 + 20 * 1.0) << c.width;
    }
    // Fourth cell of three columns starts the second row, one gap below the first.
    EXPECT_EQ(fixed.cellRect(3, 700), QRectF(0, 275 + 20, 220, 275));
    // The third cell starts after two cells and two gaps: 2 × (220 + 20) = 480.
    EXPECT_EQ(fixed.cellRect(2, 700).left(), 480);
    // Four cells in three columns need two rows, with a gap between them but none after the last:
    // 2 × 275 + 20 = 570.
    EXPECT_DOUBLE_EQ(fixed.contentHeight(4, 700), 275 * 2 + 20);
}

// templateCell takes the label's height before its width, so 30, 60 is a label 60 wide and 30
// high, while sizeText puts the width first.
TEST_F(TemplateCellTest, PreviewFitsTheLabelAndASizeOfZeroIsLaidOutAs100)
{
    auto* wide = shown(templateCell(QStringLiteral("a"), 30, 60));
    // Available area: 210 by 0.71 × 300 − 20 = 193; 60 × 30 is widened by 3.5.
    EXPECT_NEAR(wide->previewFrame().width(), 210, 0.01);
    // The width is the tighter limit here: 210 / 60 = 3.5, and 30 × 3.5 = 105 stays below the 193
    // available.
    EXPECT_NEAR(wide->previewFrame().height(), 105, 0.01);
    EXPECT_NEAR(wide->previewFrame().center().x(), 120, 0.01);
    // The frame is centred in the upper 71 percent of the card, so its middle lies at 213 / 2 =
    // 106.5 and not at 150.
    EXPECT_NEAR(wide->previewFrame().center().y(), 0.71 * 300 / 2, 0.01);

    auto* zero = shown(templateCell(QStringLiteral("b"), 50, 0));
    const QSizeF expected = QSizeF(uiRatio(100), 50).scaled(QSizeF(210, 193), Qt::KeepAspectRatio);
    EXPECT_NEAR(zero->previewFrame().width(), expected.width(), 0.01);
    EXPECT_NEAR(zero->previewFrame().height(), expected.height(), 0.01);
    // The text still reports the real size, 0 included: the replacement is for layout alone. The
    // next check shows that a fraction is printed where there is one, with no trailing decimals on
    // the whole number.
    EXPECT_EQ(zero->sizeText(), QStringLiteral("0 x 50 mm"));
    EXPECT_EQ(kept(templateCell(QStringLiteral("c"), 30.5, 50))->sizeText(), QStringLiteral("50 x 30.5 mm"));
}

// Zero is a count worth showing, so it must not be treated like a missing one. A cell made without
// printNum has an empty text, and the two leading spaces belong to the text when there is a count.
TEST_F(TemplateCellTest, PrintCountShownFromZeroAndNotForNegative)
{
    EXPECT_EQ(kept(templateCell(QStringLiteral("a"), 30, 50, {.printNum = 0}))->printNumText(), QStringLiteral("  0"));
    EXPECT_EQ(kept(templateCell(QStringLiteral("a"), 30, 50, {.printNum = 12}))->printNumText(), QStringLiteral("  12"));
    EXPECT_TRUE(kept(templateCell(QStringLiteral("a"), 30, 50))->printNumText().isEmpty());
}

TEST_F(TemplateCellTest, PreviewSourceInOrderNetworkThenLocalFileThenBlank)
{
    const QString folder = writePreview(QStringLiteral("a").repeated(40), false);
    // Both sources are given and the web address wins. The cell is never shown, as the choice of
    // source can be read without loading anything.
    auto* both = kept(templateCell(QStringLiteral("n"), 30, 50,
                                   {.imageUrl = QStringLiteral("https://127.0.0.1:1/p.png"), .localDirectoryName = folder}));
    EXPECT_EQ(both->previewSource(), TemplateCell::Preview::network);

    auto* local = shown(templateCell(QStringLiteral("l"), 30, 50, {.localDirectoryName = folder}));
    EXPECT_EQ(local->previewSource(), TemplateCell::Preview::localFile);
    // Checked before the event loop has run again: showing the cell starts the read but does not
    // finish it, even for a file on disk.
    EXPECT_EQ(local->previewLoad(), TemplateCell::Load::waiting);
    ASSERT_TRUE(waitLoaded(local));
    EXPECT_EQ(local->previewLoad(), TemplateCell::Load::loaded);

    auto* blank = kept(templateCell(QStringLiteral("b"), 30, 50));
    EXPECT_EQ(blank->previewSource(), TemplateCell::Preview::blank);
}

TEST_F(TemplateCellTest, TheSpinnerTurnsOnTheAppClockUntilThePreviewIsRead)
{
    const QString folder = writePreview(QStringLiteral("d").repeated(40), false);
    auto* cell = shown(templateCell(QStringLiteral("l"), 30, 50, {.localDirectoryName = folder}));
    // The spinner exists while the preview is waiting, and spinner() gives null once it has been
    // read. The pointer taken here is therefore not used after the wait.
    CircularProgress* spinner = cell->spinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    // A fifth of the card's width, 0.2 × 240 = 48, with one pixel of room for rounding.
    EXPECT_NEAR(spinner->width(), 0.2 * cell->width(), 1);
    EXPECT_TRUE(cell->previewFrame().contains(spinner->geometry()));
    const int before = spinner->angle();
    // Moving the fake clock is what turns the spinner, so the angle must differ after 100 ms
    // without any real waiting.
    clock.advance(100);
    EXPECT_NE(spinner->angle(), before);
    ASSERT_TRUE(waitLoaded(cell));
    EXPECT_EQ(cell->spinner(), nullptr);
}

TEST_F(TemplateCellTest, NetworkPreviewIsKeptOnDiskAndShownFromThereWithoutTheService)
{
    FakeService server;
    QImage blue(16, 8, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    // The picture is encoded into memory, and the buffer has to be open for writing before save()
    // can fill the byte array.
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(blue.save(&buffer, "PNG"));
    CannedReply picture;
    picture.body = png.toStdString();
    picture.contentType = "image/png";
    server.reply("/p.png", picture);
    CannedReply missing;
    missing.status = 404;
    server.reply("/gone.png", missing);
    const QString base = QString::fromStdString(server.baseUrl());

    auto* first = shown(templateCell(QStringLiteral("n"), 30, 50, {.imageUrl = base + QStringLiteral("/p.png")}));
    EXPECT_NE(first->spinner(), nullptr);
    ASSERT_TRUE(waitLoaded(first));
    EXPECT_EQ(first->previewLoad(), TemplateCell::Load::loaded);
    EXPECT_EQ(first->spinner(), nullptr);
    // This local hides the fixture's kept() for the rest of the test, so the cells below are made
    // with shown().
    const QString kept = NetworkImageLoader::diskCachePath(base + QStringLiteral("/p.png"));
    EXPECT_TRUE(kept.startsWith(fileTool().cacheDirectoryPath()));
    EXPECT_TRUE(QFile::exists(kept));

    // A later run: nothing in memory, and the service no longer has the picture.
    QPixmapCache::clear();
    // The same address now answers 404, so a second load that went to the service would end as
    // failed. Together with the emptied pixmap cache this leaves the file on disk as the source.
    server.reply("/p.png", missing);
    // Counted just before the second cell is made; an equal count after its load proves that no
    // request went out.
    const size_t asked = server.requestCount();
    auto* again = shown(templateCell(QStringLiteral("n"), 30, 50, {.imageUrl = base + QStringLiteral("/p.png")}));
    ASSERT_TRUE(waitLoaded(again));
    EXPECT_EQ(again->previewLoad(), TemplateCell::Load::loaded);
    EXPECT_EQ(server.requestCount(), asked);

    // A picture that cannot be loaded shows the placeholder and leaves nothing on disk.
    auto* failed = shown(templateCell(QStringLiteral("f"), 30, 50, {.imageUrl = base + QStringLiteral("/gone.png")}));
    ASSERT_TRUE(waitLoaded(failed));
    EXPECT_EQ(failed->previewLoad(), TemplateCell::Load::failed);
    EXPECT_FALSE(QFile::exists(NetworkImageLoader::diskCachePath(base + QStringLiteral("/gone.png"))));
}

// A phone photo stored on its side, as a card's web preview: drawn upright, fresh from the
// service and again from the disk cache.
TEST_F(TemplateCellTest, AWebPreviewStoredOnItsSideIsDrawnUpright)
{
    // Left half red, right half blue, so a picture turned on its side or mirrored gives the wrong
    // colours at the two points sampled below.
    QImage upright(80, 40, QImage::Format_RGB32);
    upright.fill(Qt::blue);
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width() / 2; ++x)
            upright.setPixel(x, y, qRgb(255, 0, 0));
    FakeService server;
    CannedReply photo;
    photo.body = orientedJpegBytes(upright, 6).toStdString();
    photo.contentType = "image/jpeg";
    server.reply("/photo.jpg", photo);
    const QString url = QString::fromStdString(server.baseUrl()) + QStringLiteral("/photo.jpg");

    // The two rounds are the same code. Clearing the pixmap cache at the start of each keeps the
    // second from being answered out of memory, so it has to take the file the first one left on
    // disk.
    for (const char* road : {"service", "disk cache"}) {
        SCOPED_TRACE(road);
        QPixmapCache::clear();
        // The label is 40 wide and 20 high, the same 2:1 as the photo, so the picture fills the
        // frame of 210 by 105 with no empty strips.
        auto* card = shown(templateCell(QStringLiteral("p"), 20, 40, {.imageUrl = url}));
        ASSERT_TRUE(waitLoaded(card));
        ASSERT_EQ(card->previewLoad(), TemplateCell::Load::loaded);
        const QImage drawn = card->grab().toImage();
        const QRectF frame = card->previewFrame();
        // Samples the middle of each half, far from the border between the colours and from the
        // frame's edges. With the frame from x = 15 to 225 the points lie near x = 67 and x = 172,
        // at half height.
        const QColor left = drawn.pixelColor(QPointF(frame.left() + frame.width() / 4, frame.center().y()).toPoint());
        const QColor right = drawn.pixelColor(QPointF(frame.right() - frame.width() / 4, frame.center().y()).toPoint());
        // Wide limits instead of exact colours, because JPEG is lossy and the picture is scaled
        // before it is painted.
        EXPECT_GT(left.red(), 180) << left.name().toStdString();
        EXPECT_LT(left.blue(), 90) << left.name().toStdString();
        EXPECT_GT(right.blue(), 180) << right.name().toStdString();
        EXPECT_LT(right.red(), 90) << right.name().toStdString();
    }
}

TEST_F(TemplateCellTest, LocalPreviewIsReadFromTheChosenLibraryFolder)
{
    // One folder exists in the library alone and the other in the print history alone, so a load
    // succeeds just when the right root is searched.
    const QString localOnly = writePreview(QStringLiteral("b").repeated(40), false);
    const QString historyOnly = writePreview(QStringLiteral("c").repeated(40), true);
    struct Case {
        TemplateCellArgs args;
        TemplateCell::Load load;
    };
    // isHistory picks the root, and there is no falling back to the other one: a folder that
    // exists in the wrong place ends as failed.
    const Case cases[] = {
        {{.localDirectoryName = historyOnly, .isHistory = true}, TemplateCell::Load::loaded},
        {{.localDirectoryName = localOnly, .isHistory = true}, TemplateCell::Load::failed},
        {{.localDirectoryName = historyOnly}, TemplateCell::Load::failed},
        // A local path as the address, no folder: preview.png straight inside the library folder.
        {{.imageUrl = QStringLiteral("/tmp/x.png")}, TemplateCell::Load::failed},
    };
    for (const Case& c : cases) {
        auto* cell = shown(templateCell(QStringLiteral("x"), 30, 50, c.args));
        ASSERT_TRUE(waitLoaded(cell));
        EXPECT_EQ(cell->previewLoad(), c.load) << cell->previewPath().toStdString();
    }
    // Without a folder name the path shrinks to preview.png directly under the library root; the
    // /tmp/x.png given as the address does not appear in it.
    EXPECT_EQ(kept(templateCell(QStringLiteral("x"), 30, 50, {.imageUrl = QStringLiteral("/tmp/x.png")}))->previewPath(),
              fileTool().templateDirPath() + QStringLiteral("/preview.png"));
}

TEST_F(TemplateCellTest, ContextMenuListsTheEntriesInOrderAndReportsTheChosenOne)
{
    std::vector<TemplateCellMenuType> chosen;
    const QList<TemplateCellMenuType> entries{TemplateCellMenuType::edit, TemplateCellMenuType::print,
                                              TemplateCellMenuType::share, TemplateCellMenuType::delete_,
                                              TemplateCellMenuType::makeSystem};
    auto* cell = kept(templateCell(QStringLiteral("m"), 30, 50,
        {.rightMenuTitleList = entries, .onMenuTap = [&](TemplateCellMenuType t) { chosen.push_back(t); }}));
    // makeMenu() builds the menu without opening it, and the returned pointer owns it. The actions
    // belong to the menu, so it is held in a variable while they are used.
    const std::unique_ptr<QMenu> menu = cell->makeMenu();
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Delete"));
    EXPECT_EQ(actions[4]->text(), QStringLiteral("生成系统模板"));
    // Triggering the action stands for the user's click. The second entry of the list must report
    // print, which ties the position in the menu to the type passed to onMenuTap.
    actions[1]->trigger();
    EXPECT_EQ(chosen, std::vector{TemplateCellMenuType::print});

    // With no entries given there is still a menu object, just an empty one.
    EXPECT_TRUE(kept(templateCell(QStringLiteral("m"), 30, 50))->makeMenu()->actions().isEmpty());
    // Without a receiver an entry does nothing.
    kept(templateCell(QStringLiteral("m"), 30, 50, {.rightMenuTitleList = entries}))->makeMenu()->actions()[0]->trigger();
}

TEST_F(TemplateCellTest, HoverShadowAnimatesOver200ms)
{
    auto* cell = shown(templateCell(QStringLiteral("h"), 30, 50));
    // Enter and leave are sent to the cell by hand, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(cell, &enter);
    clock.advance(100);
    // Halfway through the 200 ms. The wide bounds leave the shape of the animation curve open and
    // rule out a jump to either end.
    EXPECT_GT(cell->hoverProgress(), 0.3);
    EXPECT_LT(cell->hoverProgress(), 0.7);
    // Now 220 ms in total, past the end, so the progress must rest at exactly 1.
    clock.advance(120);
    EXPECT_DOUBLE_EQ(cell->hoverProgress(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(cell->hoverProgress(), 0);
}

// At rest a card paints what it painted through its shadow of no colour, without running the
// shadow; on hover the shadow shows, and it stops again once the hover has faded.
TEST_F(TemplateCellTest, ACardAtRestPaintsAsThroughItsColourlessShadowWithoutRunningIt)
{
    auto* cell = shown(templateCell(QStringLiteral("Rest"), 30, 50, {.localDirectoryName = writePreview(QStringLiteral("rest"), false)}));
    ASSERT_TRUE(waitLoaded(cell));
    ASSERT_EQ(cell->previewLoad(), TemplateCell::Load::loaded);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(cell->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->isEnabled());
    // The window is grabbed, not the cell, so the picture holds the card together with what lies
    // behind it.
    const QImage atRest = window->grab(cell->geometry()).toImage();
    // Switched on by hand to compare both ways of painting pixel by pixel. It has to be off again
    // before the hover part, or the later isEnabled() check would pass without the hover having
    // done anything.
    shadow->setEnabled(true);
    EXPECT_EQ(window->grab(cell->geometry()).toImage(), atRest);
    shadow->setEnabled(false);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(cell, &enter);
    // Past the 200 ms fade, so the shadow has its full colour; the 250 ms after the leave event
    // likewise let it run out.
    clock.advance(220);
    EXPECT_TRUE(shadow->isEnabled());
    EXPECT_GT(shadow->color().alpha(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cell, &leave);
    clock.advance(250);
    EXPECT_FALSE(shadow->isEnabled());
}

TEST_F(TemplateCellTest, GridViewPlacesCardsAndAsksForMoreNearTheEnd)
{
    TemplateGridView grid(TemplateGridLayout{240, 20, 20, 0.8}, window.get());
    grid.resize(720, 400);
    grid.show();
    int asked = 0;
    // Set before the cells arrive, so a call made during the first layout would be counted. With
    // the view at the top there must be none.
    grid.onNearEnd = [&] { ++asked; };
    QList<QWidget*> cards;
    for (int i = 0; i < 30; ++i)
        cards << templateCell(QString::number(i), 30, 50);
    // Three columns turn 30 cards into ten rows, far taller than the 400 pixels of the view, so
    // the end is well out of sight at first.
    grid.setCells(cards);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(grid.cells().size(), 30);
    EXPECT_EQ(grid.cells()[1]->x(), grid.cells()[0]->width() + 20);
    // Scrolling to the last card brings the end near. The check asks for at least one call, as the
    // number of calls during a scroll is not fixed.
    grid.ensureWidgetVisible(grid.cells().last());
    EXPECT_GT(asked, 0);
}

TEST_F(TemplateCellTest, PanelPadsItsChild)
{
    auto* child = new QWidget;
    auto* panel = homePublicCenterWidget(child, 800, 600, window.get());
    panel->show();
    // Lets pending layout work finish before any geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(panel->size(), QSize(800, 600));
    // The padding is cut to whole pixels before it is doubled. At a ratio of 1 the child lies at
    // 30, 15 and measures 740 by 570.
    EXPECT_EQ(child->geometry(), QRect(int(uiRatio(30)), int(uiRatio(15)), 800 - 2 * int(uiRatio(30)),
                                       600 - 2 * int(uiRatio(15))));
}

} // namespace

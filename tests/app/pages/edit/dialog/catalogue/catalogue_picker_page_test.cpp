/*
 * Opens the frame and clip-art pickers in a real window and follows a choice from the grid to the
 * callback, the stored history and the closing of the dialog. Lists and pictures come from canned
 * replies, and a clock moved by hand decides when a tap counts as single or double and when a
 * dialog is gone. Most tests set up their replies, call open(), which waits for rows and tags, and
 * then tap or click. Overlay, window and pending deletions share one lifetime, so they have to be
 * taken down in order. Some tests call the page's methods, while others send mouse and key events
 * to its widgets.
 */
#include "pages/edit/dialog/catalogue/catalogue_picker_page.h"

#include "app/pages/edit/provider/net/catalogue_fixture.h"
#include "widget/views/search_suggestion_bar.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/frame_data_view_model.h"
#include "pages/edit/provider/net/resource_data_view_model.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "common/color/app_colors.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/overlay_service.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListView>

namespace {

using namespace CatalogueIds;

class CataloguePickerPageTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        window = std::make_unique<QWidget>();
        // The window is shown at a fixed size because tests click at cell positions and read
        // pixels from a grab.
        window->resize(1400, 900);
        // The window is the parent and deletes the overlay, so the plain pointer held here is
        // never deleted by hand.
        overlay = new OverlayService(window.get());
        setOverlayService(overlay);
        window->show();
        // Default answers for both pickers. A test can replace one by calling reply() again for
        // its path, as long as it does so before the page asks.
        service.reply("/api/templateVip/getBorderTypeList", CannedReply::envelope(200, R"([{"id":8,"name":"Lace"}])"));
        service.reply("/api/templateVip/getResourceTypeList", CannedReply::envelope(200, "[]"));
        service.reply("/api/templateVip/getBorderList", CannedReply::envelope(200, rowsOf(3)));
        service.reply("/api/templateVip/getResourceList", CannedReply::envelope(200, rowsOf(3)));
    }
    void TearDown() override
    {
        // The global pointer is reset first, since deleting the window also deletes the overlay it
        // points to. Posted deletions then run while the base fixture's service and store still
        // exist.
        setOverlayService(nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueFixture::TearDown();
    }
    // Returns once both the cells and the tags have arrived. It expects exactly three rows, so a
    // test with another number has to show its dialog itself.
    CataloguePickerPage* open(QWidget* dialog)
    {
        overlay->showDialog(dialog);
        auto* page = dialog->findChild<CataloguePickerPage*>();
        EXPECT_TRUE(waitFor([&] { return page->catalogue()->pagingController().rowCount() == 3 && !page->tagEntries().isEmpty(); }));
        return page;
    }
    void closeAll()
    {
        while (!overlay->dialogTags().isEmpty())
            overlay->dismiss();
        // Gives the closing its clock time, then runs the posted deletions. Without the last call
        // the pages would still be alive, with their state, when a test checks that it was
        // released.
        clock.advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Builds a real PNG of the given size in memory, so that the code under test has something to
    // decode and measure.
    CannedReply png(int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        image.save(&buffer, "PNG");
        CannedReply reply;
        reply.body = bytes.toStdString();
        reply.contentType = "image/png";
        return reply;
    }

    std::unique_ptr<QWidget> window;
    OverlayService* overlay = nullptr;
};

TEST_F(CataloguePickerPageTest, EveryOpeningStartsAfreshAndReleasesItsStateWhenClosed)
{
    // The second round would show whatever the first had left behind: a category, a search word or
    // a selection.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CataloguePickerPage* page = open(frameDialog(QStringLiteral("P1"), {}));
        EXPECT_EQ(page->catalogue()->selectTypeModel().id, kAll);
        EXPECT_FALSE(page->selection());
        EXPECT_FALSE(page->importButton()->isEnabled());
        EXPECT_TRUE(page->catalogue()->searchText().isEmpty());
        ASSERT_EQ(page->tagEntries().size(), 3);  // history, all, Lace
        // Entry 2 is Lace. Together with the search word it makes the state differ from a fresh
        // one before the dialog closes.
        page->chooseType(2);
        page->catalogue()->doSearch(QStringLiteral("x"));
        EXPECT_EQ(frameDataViewModelProvider().size(), 1u);
        // The entry in the provider goes only when the page is really deleted, which closeAll()
        // forces.
        closeAll();
        EXPECT_EQ(frameDataViewModelProvider().size(), 0u);
    }
}

TEST_F(CataloguePickerPageTest, SingleTapSelectsAndACategoryChangeClearsIt)
{
    // A single tap must never pick, so the callback itself fails the test.
    CataloguePickerPage* page = open(resourceDialog(QStringLiteral("P1"), [](const QString&) { FAIL(); }));
    page->tapCell(1);
    // A tap counts as single only when 180 ms have passed without another: at 179 ms nothing is
    // selected, at 180 ms row 1 is, and that row has id 2.
    clock.advance(179);
    EXPECT_FALSE(page->selection());
    clock.advance(1);
    ASSERT_TRUE(page->selection());
    EXPECT_EQ(page->selection()->id, 2);
    EXPECT_TRUE(page->importButton()->isEnabled());
    // Enabled it shows the theme colour, disabled the translucent one.
    const auto fill = [page] {
        const QImage shot = page->importButton()->grab().toImage();
        // Half way across and two pixels below the top edge, the sample hits the fill and not the
        // label.
        return shot.pixelColor(shot.width() / 2, 2).rgba();
    };
    EXPECT_EQ(fill(), QColor::fromRgba(kThemeColor).rgba());
    EXPECT_EQ(overlay->dialogTags().size(), 1);
    page->chooseType(0);  // history
    EXPECT_FALSE(page->selection());
    EXPECT_FALSE(page->importButton()->isEnabled());
    EXPECT_NE(fill(), QColor::fromRgba(kThemeColor).rgba());
    // Asks whether the bar itself is hidden within the page, whatever the state of the window
    // around it.
    EXPECT_FALSE(page->searchBar()->isVisibleTo(page));
}

TEST_F(CataloguePickerPageTest, DoubleTapPicksAResourceRecordsItAndCloses)
{
    QStringList picked;
    CataloguePickerPage* page = open(resourceDialog(QStringLiteral("P1"), [&](const QString& url) { picked << url; }));
    page->tapCell(0);
    clock.advance(100);
    // Both later taps come at 100 ms, and 80 ms more complete the 180 ms of the first tap. The
    // window therefore runs from the first tap, and three taps give one pick, not two.
    page->tapCell(0);
    page->tapCell(0);  // a third tap in the window still counts as a double tap
    clock.advance(80);
    EXPECT_EQ(picked, QStringList({QStringLiteral("http://p/1.png")}));
    const QList<ResourceItem> history = db.resources().getAllResourceModel(false);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].id, 1);
    clock.advance(1000);
    EXPECT_TRUE(overlay->dialogTags().isEmpty());
}

TEST_F(CataloguePickerPageTest, FramePickReportsThePictureSizeOrZeroWhenItFails)
{
    const std::string base = service.baseUrl();
    // Replaces the three default rows with two whose pictures lie on the fake service. Only ok.png
    // gets a reply, so loading the other one fails.
    service.reply("/api/templateVip/getBorderList",
                  CannedReply::envelope(200, R"({"total":2,"pageCount":1,"rows":[{"id":1,"image":")" + base + R"(/pic/ok.png"},{"id":2,"image":")"
                                                 + base + R"(/pic/missing.png"}]})"));
    service.reply("/pic/ok.png", png(30, 12));
    const struct {
        int row;
        QSizeF size;
    } cases[] = {{0, QSizeF(30, 12)}, {1, QSizeF(0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Stays empty until the callback runs, which keeps "not called yet" apart from the size 0
        // x 0 reported for a failed picture.
        std::optional<QSizeF> size;
        auto* dialog = frameDialog(QStringLiteral("P1"), [&](const QString&, const QSizeF& s) { size = s; });
        // Shown without open(), which would wait for three rows where this list has two.
        overlay->showDialog(dialog);
        auto* page = dialog->findChild<CataloguePickerPage*>();
        ASSERT_TRUE(waitFor([&] { return page->catalogue()->pagingController().rowCount() == 2; }));
        page->tapCell(c.row);
        clock.advance(180);
        page->importSelected();
        // The size is known only once the picture has loaded or failed, so the callback comes
        // later than the import.
        ASSERT_TRUE(waitFor([&] { return size.has_value(); }));
        EXPECT_EQ(*size, c.size);
        clock.advance(1000);
        EXPECT_TRUE(overlay->dialogTags().isEmpty());
        // The callback refers to this round's `size`, so the dialog has to be gone before the
        // round ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Both frames are recorded, including the one whose picture could not be loaded.
    EXPECT_EQ(db.resources().getAllResourceModel(true).size(), 2);
}

// Whether the page has asked the service for a list whose request body holds `bodyPart`.
bool listAsked(const FakeService& service, const std::string& path, const std::string& bodyPart)
{
    // Looks through all requests since the start, so a text that matched once goes on matching.
    // Callers need a part that no earlier request contained.
    for (const RecordedRequest& r : service.requests())
        if (r.path == path && r.body.find(bodyPart) != std::string::npos)
            return true;
    return false;
}

void clickOn(QWidget* widget, QPoint at = {})
{
    // A null point means the centre of the widget. QPoint(0, 0) is null as well, so the top left
    // corner cannot be asked for.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// The user's road with the mouse and keys: a tag, a search typed and cleared, a cell and Import.
TEST_F(CataloguePickerPageTest, TheUserChoosesATagSearchesAndImportsByClicks)
{
    const std::string list = "/api/templateVip/getResourceList";
    // Set before opening, because the page loads its tags when it opens. It adds Stars as the
    // third entry.
    service.reply("/api/templateVip/getResourceTypeList", CannedReply::envelope(200, R"([{"id":9,"name":"Stars"}])"));
    QStringList picked;
    CataloguePickerPage* page = open(resourceDialog(QStringLiteral("P1"), [&](const QString& url) { picked << url; }));
    ASSERT_EQ(page->tagEntries().size(), 3);  // history, all, Stars
    clickOn(page->tagEntries()[2]);
    clock.advance(100);
    ASSERT_TRUE(waitFor([&] { return listAsked(service, list, R"("typeId":9,"word":"")"); }));
    ASSERT_TRUE(waitFor([&] { return page->catalogue()->pagingController().rowCount() == 3; }));

    SearchSuggestionBar* search = page->searchBar();
    ASSERT_TRUE(search->isVisible());
    QTest::keyClicks(search->field(), QStringLiteral("moon"));
    QTest::keyClick(search->field(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return listAsked(service, list, R"("typeId":9,"word":"moon")"); }));
    ASSERT_TRUE(search->cleanButton()->isVisible());
    // Clearing repeats the request made for the tag alone, which listAsked() would find at once.
    // Counting the requests shows that a new one went out, and last() then shows its body.
    const size_t before = service.requestCount();
    clickOn(search->cleanButton());
    EXPECT_TRUE(search->field()->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return service.requestCount() > before; }));
    EXPECT_NE(service.last().body.find(R"("typeId":9,"word":"")"), std::string::npos) << service.last().body;
    ASSERT_TRUE(waitFor([&] { return page->catalogue()->pagingController().rowCount() == 3; }));

    EXPECT_FALSE(page->importButton()->isEnabled());
    // An item view receives its mouse events on the viewport, and the cell's centre is used there
    // as it stands.
    QWidget* cells = page->grid()->view()->viewport();
    clickOn(cells, page->grid()->cellRect(1).center());
    clock.advance(180);
    ASSERT_TRUE(page->selection());
    EXPECT_EQ(page->selection()->id, 2);
    ASSERT_TRUE(page->importButton()->isEnabled());
    // Selecting only enables Import, and the pick has to wait for that button.
    EXPECT_TRUE(picked.isEmpty());
    clickOn(page->importButton());
    // Clip art is reported within the click, with no wait for a picture as with frames.
    EXPECT_EQ(picked, QStringList({QStringLiteral("http://p/2.png")}));
    clock.advance(1000);
    EXPECT_TRUE(overlay->dialogTags().isEmpty());
}

// Cancel and the close cross end the dialog without a pick.
TEST_F(CataloguePickerPageTest, CancelAndTheCloseCrossEndTheDialogWithoutAPick)
{
    for (const bool byCross : {false, true}) {
        SCOPED_TRACE(byCross);
        auto* dialog = frameDialog(QStringLiteral("P1"), [](const QString&, const QSizeF&) { FAIL(); });
        CataloguePickerPage* page = open(dialog);
        // A cell is selected first, so that there is something a wrong close could hand to the
        // callback.
        clickOn(page->grid()->view()->viewport(), page->grid()->cellRect(0).center());
        clock.advance(180);
        ASSERT_TRUE(page->selection());
        if (byCross) {
            auto* frame = qobject_cast<PublicDialogWidget*>(dialog);
            ASSERT_NE(frame, nullptr);
            clickOn(frame->closeButton());
        } else {
            AppButton* cancel = nullptr;
            // The cancel button has no accessor, so it is found as the other AppButton directly
            // beside Import. If a third one were added there, the last found would be taken.
            for (AppButton* b : page->importButton()->parentWidget()->findChildren<AppButton*>(Qt::FindDirectChildrenOnly))
                if (b != page->importButton())
                    cancel = b;
            ASSERT_NE(cancel, nullptr);
            clickOn(cancel);
        }
        clock.advance(1000);
        EXPECT_TRUE(overlay->dialogTags().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The clip-art history shows the newest 100 picks of clip art, and the store keeps every pick.
TEST_F(CataloguePickerPageTest, EveryPickStaysStoredAndTheHistoryShowsTheNewestHundred)
{
    // Stores ids 1001 to 1100, each one millisecond newer than the one before, so that their order
    // by time is unambiguous.
    for (int i = 1; i <= 100; ++i) {
        clock.advance(1);
        ResourceItem old;
        old.id = 1000 + i;
        old.image = QStringLiteral("http://p/old%1.png").arg(i);
        old.localAddHistotyTime = clock.nowMs();
        ASSERT_TRUE(db.resources().addResource(old));
    }
    ResourceItem frame;  // a frame under an id of the clip art: not in this history
    frame.id = 2;
    frame.isFrame = true;
    // Newer than id 1100 but older than the pick below, which comes at least 181 ms later. If
    // frames were not filtered out, it would stand second in the list.
    frame.localAddHistotyTime = clock.nowMs() + 10;
    ASSERT_TRUE(db.resources().addResource(frame));
    clock.advance(1);
    QStringList picked;
    CataloguePickerPage* page = open(resourceDialog(QStringLiteral("P1"), [&](const QString& url) { picked << url; }));
    clickOn(page->grid()->view()->viewport(), page->grid()->cellRect(1).center());
    clock.advance(180);
    clickOn(page->importButton());
    ASSERT_EQ(picked, QStringList({QStringLiteral("http://p/2.png")}));
    closeAll();
    // The 100 old entries and the new pick make 101: the limit of the history does not delete
    // anything from the store.
    EXPECT_EQ(db.resources().getAllResourceModel(false).size(), 101);

    CataloguePickerPage* again = open(resourceDialog(QStringLiteral("P1"), [](const QString&) {}));
    clickOn(again->tagEntries().front());
    clock.advance(100);
    ASSERT_EQ(again->catalogue()->selectTypeModel().id, kHistory);
    const QList<ResourceItem> shown = again->catalogue()->pagingController().itemList();
    // The new pick comes first, then 1100 down to 1002, which is 1 + 99 = 100. Only the oldest,
    // 1001, is left out.
    ASSERT_EQ(shown.size(), 100);
    EXPECT_EQ(shown.front().id, 2);
    EXPECT_FALSE(shown.front().isFrame);
    EXPECT_EQ(shown[1].id, 1100);
    EXPECT_EQ(shown.back().id, 1002);
    // The history ends here: scrolling must not bring in the entry that was left out.
    EXPECT_FALSE(again->catalogue()->pagingController().canFetchMore({}));
    EXPECT_EQ(db.resources().getAllResourceModel(false).size(), 101);
}

} // namespace

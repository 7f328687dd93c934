/*
 * Opens the image material dialog and checks its categories, grid, search, favourites and local
 * file import, with the callback's results gathered in one list. Replies are canned, and a clock
 * moved by hand drives taps, delayed category changes and closing. SetUp() also swaps the sign-in
 * prompt for a counter, so tests can see when the page asks for it. Services and replies have to
 * be in place before open(), which waits for the first page of cells. The grid starts with a cell
 * for adding a local picture, so a material's row equals its id in the default list.
 */
#include "pages/edit/dialog/catalogue/image_material_page.h"

#include "app/pages/edit/provider/net/catalogue_fixture.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/material_category_view_model.h"
#include "pages/edit/provider/net/material_data_view_model.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "pages/edit/dialog/catalogue/catalogue_tag_entry.h"
#include "pages/edit/widget/catalogue/catalogue_text_tab.h"
#include "widget/app_button.h"
#include "widget/drop_down_list.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/search_suggestion_bar.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {

using namespace CatalogueIds;

class ImageMaterialPageTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // Takes over the services the base fixture has just installed and changes one of them,
        // which is why it follows the base SetUp().
        CatalogueServices s = catalogueServices();
        s.askSignIn = [this] { ++signInAsked; };
        installCatalogueServices(s);
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        overlay = new OverlayService(window.get());
        setOverlayService(overlay);
        window->show();
        // One top category, 5, with one child, 51. The page adds the fixed categories itself.
        service.reply("/api/materialVip/typeList",
                      CannedReply::envelope(200, R"([{"id":5,"name":"Animals","pid":0,"parentId":0,"children":[{"id":51,"name":"Cats","pid":5,"parentId":5,"children":[]}]}])"));
        // 39 rows with ids from 1, each with a width of 30 and a height of 20. With the add cell
        // in front that makes the 40 rows open() waits for.
        service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rowsOf(39, 1, R"(,"width":30,"height":20)")));
    }
    void TearDown() override
    {
        // Same order as the parentage demands: the global pointer first, then the window that owns
        // the overlay, then the posted deletions, and the base fixture last.
        setOverlayService(nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueFixture::TearDown();
    }
    // `picker` takes the place of the system's file dialog. Tests that never touch the add cell
    // leave it empty.
    ImageMaterialPage* open(ImageTool::FilePicker picker = {})
    {
        auto* page = new ImageMaterialPage(QStringLiteral("L1"), [this](const QString& path, const QSizeF& size) {
            picks.emplace_back(path, size);
        }, std::move(picker));
        // Here the page itself is the dialog, shown under its own tag.
        DialogOptions options;
        options.tag = QString::fromLatin1(kImageMaterialDialogTag);
        overlay->showDialog(page, options);
        EXPECT_TRUE(waitFor([&] {
            return page->dataViewmodel()->pagingController().rowCount() == 40 && !page->firstLevelEntries().isEmpty();
        }));
        return page;
    }
    // More than a question: it moves the clock by a second and runs posted deletions, so a closed
    // page must not be used afterwards. False means that a dialog is still open.
    bool closed()
    {
        clock.advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return overlay->dialogTags().isEmpty();
    }

    std::unique_ptr<QWidget> window;
    OverlayService* overlay = nullptr;
    std::vector<std::pair<QString, QSizeF>> picks;
    int signInAsked = 0;
};

TEST_F(ImageMaterialPageTest, OpensOnAllWithTheAddCellAndTheFixedCategoriesInFront)
{
    ImageMaterialPage* page = open();
    const QList<CategoryModel> tree = page->categories()->state().categories;
    QList<qint64> ids;
    for (const CategoryModel& c : tree)
        ids << c.id;
    // The fixed categories come before those of the service, and without a designer signed in
    // there is no entry for own designs.
    EXPECT_EQ(ids, QList<qint64>({kHistory, kFavorites, kAll, 5}));
    EXPECT_EQ(page->firstLevelEntries().size(), 4);
    EXPECT_EQ(page->dataViewmodel()->pagingController().itemList().front().image, QStringLiteral("add_local_image"));
    // The add cell is not part of the service's paging: after the first page the next is still
    // page 2.
    EXPECT_EQ(page->dataViewmodel()->pagingController().nextPageKey(), std::optional<int>(2));
    EXPECT_FALSE(page->importButton()->isEnabled());

    // Animals: its first child (the "all" entry the tree gives it) is underlined, its own
    // materials shown.
    page->chooseFirstLevel(3);
    clock.advance(100);
    EXPECT_EQ(page->categories()->selectL2Model.id, 5);
    EXPECT_EQ(page->dataViewmodel()->typeId(), 5);
    // Two entries for one child: the category's own "all" entry, again with id 5, and Cats with id
    // 51.
    EXPECT_EQ(page->secondLevelEntries().size(), 2);
    page->chooseSecondLevel(1);
    clock.advance(100);
    EXPECT_EQ(page->categories()->selectL2Model.id, 51);
    EXPECT_EQ(page->dataViewmodel()->typeId(), 51);
}

TEST_F(ImageMaterialPageTest, SingleTapSelectsDoubleTapPicksWithTheRecordsSize)
{
    ImageMaterialPage* page = open();
    // Row 2 holds id 2, because the add cell takes row 0.
    page->tapCell(2);
    clock.advance(180);
    ASSERT_TRUE(page->selection());
    EXPECT_EQ(page->selection()->id, 2);
    EXPECT_TRUE(page->importButton()->isEnabled());
    EXPECT_TRUE(picks.empty());

    // The second tap comes at 50 ms and 130 ms more complete the 180 ms, so this counts as a
    // double tap. It picks id 3 although id 2 is still selected.
    page->tapCell(3);
    clock.advance(50);
    page->tapCell(3);
    clock.advance(130);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first, QStringLiteral("http://p/3.png"));
    // The size is the width and height given in the record, so no picture has to be loaded for it.
    EXPECT_EQ(picks[0].second, QSizeF(30, 20));
    ASSERT_EQ(db.materials().getAllMateriaDataModel().size(), 1);
    // A material from the service is kept in the history under its id as text.
    EXPECT_EQ(db.materials().getAllMateriaDataModel().front().localHistotyId, QStringLiteral("3"));
    EXPECT_TRUE(closed());
}

TEST_F(ImageMaterialPageTest, CategoryChangeClearsTheSelectionAndHistoryHidesTheSearch)
{
    ImageMaterialPage* page = open();
    page->tapCell(1);
    clock.advance(180);
    ASSERT_TRUE(page->selection());
    page->chooseFirstLevel(0);  // history
    // The selection goes at once, before the delayed change of the list, so Import can never act
    // on a cell of the previous category.
    EXPECT_FALSE(page->selection());
    EXPECT_FALSE(page->importButton()->isEnabled());
    clock.advance(100);
    EXPECT_EQ(page->dataViewmodel()->typeId(), kHistory);
    EXPECT_FALSE(page->searchBox()->isVisibleTo(page));
}

TEST_F(ImageMaterialPageTest, FavouritesAskForSignInAndKeepTheList)
{
    ImageMaterialPage* page = open();
    // Nobody is signed in, so the page asks and stays on the list it had, without switching to an
    // empty one.
    page->chooseFirstLevel(1);
    EXPECT_EQ(signInAsked, 1);
    EXPECT_EQ(page->dataViewmodel()->typeId(), kAll);
    // Marking a single material needs a signed-in user too, and asks once more.
    page->tapFavorite(2);
    EXPECT_EQ(signInAsked, 2);
    EXPECT_EQ(page->dataViewmodel()->pagingController().rowCount(), 40);
}

// What the app's user holder tells its watchers, reduced to "it changed".
class UserChanges : public state::Holder<int> {
public:
    // Counting up gives the holder a new value at each call, and the number itself has no meaning.
    void changed() { update([](int n) { return n + 1; }); }
    // Shared, so that a watch can outlive the test's own hold on it.
    static CatalogueServices::ChangeWatch watcherOf(const std::shared_ptr<UserChanges>& users)
    {
        // The returned function holds its own share of the holder, and passes each change on
        // without the number.
        return [users](std::function<void()> f) { return users->watch([f](const int&) { f(); }); };
    }

protected:
    int build() override { return 0; }
};

// Signing in as a designer from the favourites prompt adds the user's designs at once.
TEST_F(ImageMaterialPageTest, SigningInFromTheFavouritesPromptAddsTheDesignsCategory)
{
    auto users = std::make_shared<UserChanges>();
    CatalogueServices s = catalogueServices();
    // Signs in during the prompt itself. The user has to be changed before the watchers are told,
    // because they read the new state when called.
    s.askSignIn = [this, users] {
        ++signInAsked;
        signIn(true);
        users->changed();
    };
    s.watchUser = UserChanges::watcherOf(users);
    // Has to come before open(), so that the page is built with this watcher and not with the
    // fixture's.
    installCatalogueServices(s);
    ImageMaterialPage* page = open();
    ASSERT_EQ(page->firstLevelEntries().size(), 4);
    page->chooseFirstLevel(1);
    EXPECT_EQ(signInAsked, 1);
    // The fifth entry appears without reopening the dialog. The list below shows its place: before
    // "all", after the favourites.
    ASSERT_TRUE(waitFor([&] { return page->firstLevelEntries().size() == 5; }));
    QList<qint64> ids;
    for (const CategoryModel& c : page->categories()->state().categories)
        ids << c.id;
    EXPECT_EQ(ids, QList<qint64>({kHistory, kFavorites, kMyDesign, kAll, 5}));
}

TEST_F(ImageMaterialPageTest, EveryPickStaysStoredAndTheHistoryShowsTheNewestHundred)
{
    // Fills the history with ids 1001 to 1100, one millisecond apart, so that the newest is well
    // defined.
    for (int i = 1; i <= 100; ++i) {
        clock.advance(1);
        MateriaDataModel old;
        old.id = 1000 + i;
        old.image = QStringLiteral("http://p/old%1.png").arg(i);
        // The same form a pick stores, the id as text.
        old.localHistotyId = QString::number(old.id);
        old.localAddHistotyTime = clock.nowMs();
        ASSERT_TRUE(db.materials().addMaterial(old));
    }
    clock.advance(1);
    ImageMaterialPage* page = open();
    QWidget* cells = page->grid()->view()->viewport();
    QTest::mouseClick(cells, Qt::LeftButton, {}, page->grid()->cellRect(2).center());
    clock.advance(180);
    ASSERT_TRUE(page->importButton()->isEnabled());
    QTest::mouseClick(page->importButton(), Qt::LeftButton, {}, page->importButton()->rect().center());
    ASSERT_EQ(picks.size(), 1u);
    // The first dialog has to be gone before the second opens, so that the history is read anew.
    ASSERT_TRUE(closed());
    EXPECT_EQ(db.materials().getAllMateriaDataModel().size(), 101);

    ImageMaterialPage* again = open();
    QWidget* history = again->firstLevelEntries().front();
    QTest::mouseClick(history, Qt::LeftButton, {}, history->rect().center());
    clock.advance(100);
    ASSERT_EQ(again->dataViewmodel()->typeId(), kHistory);
    const QList<MateriaDataModel> shown = again->dataViewmodel()->pagingController().itemList();
    // Of the 101 stored entries, the new pick and the 99 from 1100 down to 1002 are shown. Id 1001
    // falls out of the view but stays in the store.
    ASSERT_EQ(shown.size(), 100);
    EXPECT_EQ(shown.front().id, 2);
    EXPECT_EQ(shown[1].id, 1100);
    EXPECT_EQ(shown.back().id, 1002);
    EXPECT_FALSE(again->dataViewmodel()->pagingController().canFetchMore({}));
    EXPECT_EQ(db.materials().getAllMateriaDataModel().size(), 101);
}

TEST_F(ImageMaterialPageTest, PictureFromDiskIsPickedWithItsPixelSizeAndKeptByDigest)
{
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(file));
    ImageMaterialPage* page = open([file] { return std::optional<ImageTool::PickedFile>({file, QStringLiteral("photo.png")}); });
    // The add cell acts on the first tap, without the 180 ms in which other cells wait for a
    // second one.
    page->tapCell(0);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].first, file);
    // A local picture has no record, so its size is read from the file: 64 x 48 pixels.
    EXPECT_EQ(picks[0].second, QSizeF(64, 48));
    const QList<MateriaDataModel> history = db.materials().getAllMateriaDataModel();
    ASSERT_EQ(history.size(), 1);
    // The callback gets the path the user chose, while the history names a file after the digest
    // of 64 characters. The entry therefore does not depend on the user's file name.
    EXPECT_EQ(history[0].localHistotyId.size(), 64);
    EXPECT_TRUE(history[0].image.endsWith(history[0].localHistotyId + QStringLiteral(".png")));
    EXPECT_TRUE(closed());

    // A cancelled file dialog leaves the dialog open and picks nothing.
    picks.clear();
    // An empty optional stands for a cancelled file dialog.
    ImageMaterialPage* again = open([] { return std::optional<ImageTool::PickedFile>(); });
    again->tapCell(0);
    EXPECT_TRUE(picks.empty());
    // Even after a second of clock time the page is still there, so the user can choose something
    // else.
    EXPECT_FALSE(closed());
}

TEST_F(ImageMaterialPageTest, AFileThatIsNoPictureIsToldInAToastThatHoldsItsWholeText)
{
    // The name ends in .png but the content is plain text, so the file can only be refused by
    // reading it.
    const QString file = dir.filePath(QStringLiteral("notes.png"));
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
    bytes.write("not a picture");
    // Closing writes the buffered bytes to disk before the page reads the file.
    bytes.close();
    ImageMaterialPage* page = open([file] { return std::optional<ImageTool::PickedFile>({file, QStringLiteral("notes.png")}); });
    page->tapCell(0);
    EXPECT_TRUE(picks.empty());
    ASSERT_EQ(overlay->toastCount(), 1);
    QWidget* toast = overlay->toastContents().front();
    auto* label = toast->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The message is shown as written, one word wider than the toast's usual 200.
    EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), QStringLiteral("TheOperationFailed,pleaseTryAgain"));
    // Saves a picture of the window only when the variable names a folder, and has no say in the
    // result of the test.
    if (const QByteArray shots = qgetenv("QV_SCREENSHOT_DIR"); !shots.isEmpty())
        window->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/picture-dialog-toast.png"));
    // Posted layout requests have to run first, or the rectangles below would be measured before
    // the toast has its final size.
    QCoreApplication::sendPostedEvents();
    // Laid out as the label draws it, the text lies inside the label, the label inside the
    // toast, and the toast inside the window.
    const QRect inside = label->contentsRect();
    // Measures with the label's own font, alignment and word wrap. A word that cannot be broken
    // would make the result wider than the label and fail the check.
    const QRect text = QFontMetrics(label->font()).boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, label->text());
    EXPECT_TRUE(inside.contains(text)) << text.x() << "," << text.width() << " in " << inside.width();
    EXPECT_TRUE(toast->rect().contains(label->geometry()));
    // Toast and window use different coordinates, so the toast's corner is mapped before the two
    // are compared.
    const QRect onWindow(toast->mapTo(window.get(), QPoint(0, 0)), toast->size());
    EXPECT_TRUE(window->rect().contains(onWindow));
}

// The materials of the last list the page asked the service for, as its request body tells.
bool lastListAsked(const FakeService& service, const std::string& bodyPart)
{
    // True as soon as one recorded list request contains the part, however long ago it was sent.
    // To prove that a repeated request went out, a test has to compare requestCount() and read
    // last().
    for (const RecordedRequest& r : service.requests())
        if (r.path == "/api/materialVip/materialList" && r.body.find(bodyPart) != std::string::npos)
            return true;
    return false;
}

// With more second-level categories than the row holds, the user opens the more list and
// chooses one there, then types a search and clears it again.
TEST_F(ImageMaterialPageTest, TheUserChoosesAChildFromTheMoreListAndSearchesByTyping)
{
    std::string children;
    // Twelve children with ids 60 to 71, with a comma before each but the first. Their long names
    // make the row too narrow for all of them.
    for (int i = 0; i < 12; ++i)
        children += std::string(i ? "," : "") + R"({"id":)" + std::to_string(60 + i) + R"(,"name":"Wild animals )"
                    + std::to_string(i) + R"(","pid":5,"parentId":5,"children":[]})";
    service.reply("/api/materialVip/typeList",
                  CannedReply::envelope(200, R"([{"id":5,"name":"Animals","pid":0,"parentId":0,"children":[)" + children + "]}]"));
    ImageMaterialPage* page = open();
    ASSERT_EQ(page->firstLevelEntries().size(), 4);
    QWidget* animals = page->firstLevelEntries()[3];
    QTest::mouseClick(animals, Qt::LeftButton, {}, animals->rect().center());
    clock.advance(100);
    // 13 entries: the category's own "all" entry and its twelve children. Entries that do not fit
    // in the row are counted too.
    ASSERT_TRUE(waitFor([&] { return lastListAsked(service, R"("typeId":5)") && page->secondLevelEntries().size() == 13; }));

    QWidget* row = page->secondLevelEntries().front()->parentWidget();
    // The categories in the row are not AppButtons, so the only one found is the button that opens
    // the list.
    const QList<AppButton*> buttons = row->findChildren<AppButton*>();
    ASSERT_EQ(buttons.size(), 1);
    AppButton* more = buttons.front();
    // The button lies whole inside the page and left of the search box.
    const QRect moreOnPage(more->mapTo(page, QPoint(0, 0)), more->size());
    EXPECT_TRUE(page->rect().contains(moreOnPage));
    // The left edge of the search box, in the page's coordinates, is the limit for the button.
    EXPECT_LE(moreOnPage.right(), page->searchBox()->mapTo(page, QPoint(0, 0)).x());
    QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
    DropDownList* list = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // The list may not exist yet right after the click, so it is looked up again at each try.
        list = window->findChild<DropDownList*>();
        return list && list->isVisible();
    }));
    // Row 0 is the "all" entry and rows 1 to 12 are ids 60 to 71, so row 5 is id 64.
    QWidget* wanted = list->rowWidget(5);  // "Wild animals 4", after the tree's own "all" entry
    ASSERT_NE(wanted, nullptr);
    // childAt() gives the topmost widget at that point. It shows that nothing covers or clips the
    // row, which the click sent straight to it would not reveal.
    EXPECT_EQ(window->childAt(wanted->mapTo(window.get(), wanted->rect().center())), wanted);
    QTest::mouseClick(wanted, Qt::LeftButton, {}, wanted->rect().center());
    clock.advance(100);
    EXPECT_EQ(page->categories()->selectL2Model.id, 64);
    EXPECT_EQ(page->dataViewmodel()->typeId(), 64);
    ASSERT_TRUE(waitFor([&] { return lastListAsked(service, R"("typeId":64)"); }));
    // The list and the row share one order, so entry 5 must be marked. value() gives null if there
    // are too few entries, and the check after the cast catches that.
    auto* chosen = qobject_cast<CatalogueTextTab*>(page->secondLevelEntries().value(5));
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->isChosen());
    // A chosen child takes the mark away from the first level, so two levels are never marked
    // together.
    for (QWidget* entry : page->firstLevelEntries())
        EXPECT_FALSE(qobject_cast<CatalogueTagEntry*>(entry)->isChosen());

    // The search box is a container here, and the bar with the input lies somewhere inside it.
    SearchSuggestionBar* search = page->searchBox()->findChild<SearchSuggestionBar*>();
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->field(), QStringLiteral("lion"));
    QTest::keyClick(search->field(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return lastListAsked(service, R"("typeId":64,"word":"lion")"); }));
    ASSERT_TRUE(search->cleanButton()->isVisible());
    // The request after clearing may equal an earlier one for this category, so the count is noted
    // first and the body is read from the newest request.
    const size_t before = service.requestCount();
    QTest::mouseClick(search->cleanButton(), Qt::LeftButton, {}, search->cleanButton()->rect().center());
    EXPECT_TRUE(search->field()->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return service.requestCount() > before; }));
    EXPECT_NE(service.last().body.find(R"("typeId":64,"word":"")"), std::string::npos) << service.last().body;
}

} // namespace

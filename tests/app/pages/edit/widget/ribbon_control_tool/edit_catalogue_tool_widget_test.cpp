// The frame and clip-art panels in the editor's panel host, over the fake service.
#include "pages/edit/widget/ribbon_control_tool/edit_catalogue_tool_widget.h"

#include "fake_service.h"
#include "manager/database/hive_manager.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/editor_page.h"
#include "pages/edit/editor_board_tool_widget/property_panel_host.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/catalogue_services.h"
#include "pages/edit/provider/net/frame_data_view_model.h"
#include "pages/edit/provider/net/resource_data_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "pages/edit/widget/catalogue/catalogue_text_tab.h"
#include "widget/drop_down_list.h"
#include "widget/overlay/overlay_service.h"
#include "l10n/localize.h"
#include "support/fake_clock.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds one page of a catalogue reply with ids 1 to n, each image being the prefix plus the id: a
// prefix ending in "f" with n = 3 gives f1.png, f2.png and f3.png. The total is 9 whatever n is,
// while pageCount 1 says that nothing follows.
std::string rows(const char* image, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i + 1) + R"(,"image":")" + image + std::to_string(i + 1) + R"(.png"})";
    return R"({"total":9,"pageCount":1,"rows":[)" + out + "]}";
}

// Opens a label holding one frame and one clip-art element in a complete editor page, with the
// catalogue requests answered by the fake service. Delays run on the fake clock, but replies
// travel over a real local connection, so tests wait for those with qWaitFor. A test calls
// panelFor() to select an element and get the panel that belongs to it.
class CatalogueToolWidgetTest : public ::testing::Test {
protected:
    CatalogueToolWidgetTest()
    {
        Localize::load(LocaleId(QStringLiteral("en")));
        RibbonViewModels::registerAll();
        EXPECT_TRUE(db.initDB(dir.path()));
        CatalogueServices s;
        s.net = &net;
        s.db = &db;
        s.deviceName = [] { return QStringLiteral("P1"); };
        // The services are installed for the whole process and point at members of this fixture,
        // so the destructor has to take them out again.
        installCatalogueServices(s);
        // The replies are set before the page opens, ahead of any request. One frame type and no
        // clip-art types give the two panels different numbers of tabs.
        service.reply("/api/templateVip/getBorderTypeList", CannedReply::envelope(200, R"([{"id":8,"name":"Lace"}])"));
        service.reply("/api/templateVip/getResourceTypeList", CannedReply::envelope(200, "[]"));
        service.reply("/api/templateVip/getBorderList", CannedReply::envelope(200, rows("http://127.0.0.1:9/f", 3)));
        service.reply("/api/templateVip/getResourceList", CannedReply::envelope(200, rows("http://127.0.0.1:9/r", 2)));

        tabs.homeSize = [] { return QSizeF(1400, 900); };
        tabs.showHome = [](bool) {};
        TemplateModel d = makeTemplateModel(QStringLiteral("catalogue"));
        d.width = 50;
        d.height = 30;
        d.device = QStringLiteral("P1,BT");
        // The frame is rotated, mirrored and locked, so a picture swap that reset any of these
        // would show up in the comparison. The clip art has none of them set.
        d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(
            {ribbonTransformTool().makeBaseModel(
                 QStringLiteral(R"({"x":2.0,"y":2.0,"width":20.0,"height":9.0,"rotation":90.0,"imageSrc":"http://old/f.png","brightness":0,)"
                                R"("contrast":0,"isMirror":true,"extraFlags":0,"imageMode":0,"isLock":true,"imageBlackNum":0,)"
                                R"("imageDanceNum":127,"imageStyle":1})"), 4),
             ribbonTransformTool().makeBaseModel(QStringLiteral(R"({"x":5.0,"y":14.0,"width":10.0,"height":10.0,"imageSrc":"http://old/r.png","isMirror":false,)"
                                R"("imageMode":0,"brightness":0,"contrast":0,"extraFlags":0,"rotation":0.0,"isLock":false})"), 6)});
        tabs.addEditorModel(d);
        // The board is fetched after the clock has moved on, once the delayed work of adding the
        // label is done.
        clock.advance(1000);
        model = tabs.boards().back();
        page = std::make_unique<EditorPage>(model, EditorBoardToolServices{});
        page->resize(1400, 900);
        page->show();
        QCoreApplication::processEvents();
    }
    ~CatalogueToolWidgetTest() override
    {
        // The order matters: the page goes first because it shows the board, then the board is
        // closed, and the clock lets delayed work finish while the services are still installed.
        // The shared providers are emptied next, so that no catalogue state reaches the following
        // test, and the services are removed last.
        page.reset();
        tabs.closeEditoBoard(model->templateModel().localUUID);
        clock.advance(1000);
        frameDataViewModelProvider().clear();
        resourceDataViewModelProvider().clear();
        installCatalogueServices({});
    }
    EditRibbonViews views() const { return model->allRibbonProvider->getLastState(); }
    // Gives the first element of that type, or null if the label has none.
    std::shared_ptr<EditRibbonBaseWidget> viewOf(RibbonType type) const
    {
        for (const auto& v : views()) {
            if (v->typeEnum() == type)
                return v;
        }
        return nullptr;
    }
    // Selecting the element makes the property panel show the matching tool, which is then
    // searched for in the widget tree. The wait ends once there is at least one row and one type
    // tab, or after 10 seconds of real time. A missing panel is recorded as a failure and returned
    // as null, so callers have to check the pointer before using it.
    EditCatalogueToolWidget* panelFor(RibbonType type)
    {
        model->allRibbonProvider->updateTapRibbonUI({viewOf(type)});
        auto* host = page->board()->propertyPanel()->findChild<PropertyPanelHost*>();
        auto* panel = host->panel() ? host->panel()->findChild<EditCatalogueToolWidget*>() : nullptr;
        EXPECT_NE(panel, nullptr);
        if (panel)
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return panel->catalogue()->pagingController().rowCount() > 0 && !panel->typeEntries().isEmpty();
            }, 10000));
        return panel;
    }
    int steps() const { return int(model->allRibbonProvider->recordProvider->state().nodes.size()); }

    FakeClock clock;
    FakeService service;
    // Takes its address from the fake service, which therefore has to be declared above it.
    NetService net{QString::fromStdString(service.baseUrl()), API::defHeaders(QStringLiteral("1.0.0"))};
    QTemporaryDir dir;
    HiveManager db;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorPage> page;
};

TEST_F(CatalogueToolWidgetTest, TapSwapsOnlyThePictureAndRecordsOneStep)
{
    EditCatalogueToolWidget* panel = panelFor(RibbonType::frame);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->typeEntries().size(), 3);  // history, all, Lace
    EXPECT_EQ(panel->catalogue()->selectTypeModel().id, CatalogueIds::kAll);
    // A copy of the whole record, kept to compare against after the tap.
    const auto before = std::get<FrameRibbonModel>(viewOf(RibbonType::frame)->ribbonViewModel->getLastState());
    const int stepsBefore = steps();
    // Rows count from 0, so row 1 is the second picture, f2.png.
    panel->pickRow(1);
    clock.advance(1);
    const auto after = std::get<FrameRibbonModel>(viewOf(RibbonType::frame)->ribbonViewModel->getLastState());
    EXPECT_EQ(after.imageSrc, QStringLiteral("http://127.0.0.1:9/f2.png"));
    // Only the picture is carried over from the new record, so a change in any other compared
    // field makes the two differ.
    FrameRibbonModel expected = before;
    expected.imageSrc = after.imageSrc;
    EXPECT_EQ(after, expected);  // rotation, mirroring and lock stay
    EXPECT_EQ(steps(), stepsBefore + 1);
    EXPECT_TRUE(db.resources().getAllResourceModel(true).isEmpty());  // panels keep no history
}

TEST_F(CatalogueToolWidgetTest, EachKindShowsItsOwnCatalogueAndKeepsItsTypePerLabel)
{
    EditCatalogueToolWidget* frames = panelFor(RibbonType::frame);
    ASSERT_NE(frames, nullptr);
    // Tab 2 is "Lace", after history and all; its type id is 8, which is looked for again further
    // down.
    frames->chooseType(2);
    clock.advance(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frames->catalogue()->pagingController().isLoading(); }, 10000));
    EditCatalogueToolWidget* resources = panelFor(RibbonType::resource);
    ASSERT_NE(resources, nullptr);
    // The type list for clip art is empty, which leaves history and all.
    EXPECT_EQ(resources->typeEntries().size(), 2);
    EXPECT_EQ(resources->catalogue()->pagingController().itemList().front().image, QStringLiteral("http://127.0.0.1:9/r1.png"));
    // The panel is looked up afresh, because selecting the clip art in between has changed what
    // the host shows. The chosen type survives this since it is not kept in the panel alone.
    EditCatalogueToolWidget* again = panelFor(RibbonType::frame);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->catalogue()->selectTypeModel().id, 8);
    // Both visits to the frame panel share one entry, as only one label is open.
    EXPECT_EQ(frameDataViewModelProvider().size(), 1u);
}

// The "more" button lists every tab; its "History" row shows the history, empty at first: the
// empty state with its default text, no frame of the history of clip art among it.
TEST_F(CatalogueToolWidgetTest, TheMoreListChoosesATabAndAnEmptyHistoryShowsTheEmptyState)
{
    auto* overlay = new OverlayService(page.get());
    setOverlayService(overlay);
    // A clip-art record is put into the history so that the empty state proves the frame panel
    // leaves it out; with an empty database it would prove nothing.
    ResourceItem clipArt;
    clipArt.id = 1;
    clipArt.image = QStringLiteral("http://127.0.0.1:9/r1.png");
    clipArt.isFrame = false;
    ASSERT_TRUE(db.resources().addResource(clipArt));
    EditCatalogueToolWidget* frames = panelFor(RibbonType::frame);
    ASSERT_NE(frames, nullptr);
    QTest::mouseClick(frames->moreButton(), Qt::LeftButton, {}, frames->moreButton()->rect().center());
    auto* list = page->findChild<DropDownList*>();
    ASSERT_NE(list, nullptr);
    // Row 2 exists and row 3 does not, so the list has exactly three entries, matching the panel's
    // tabs.
    ASSERT_NE(list->rowWidget(2), nullptr);
    EXPECT_EQ(list->rowWidget(3), nullptr);
    QTest::mouseClick(list->rowWidget(0), Qt::LeftButton, {}, list->rowWidget(0)->rect().center());
    clock.advance(100);
    // Choosing a row also has to close the list, so no dialog may be left on the overlay.
    EXPECT_TRUE(overlay->dialogTags().isEmpty());
    EXPECT_EQ(frames->catalogue()->selectTypeModel().id, CatalogueIds::kHistory);
    // The grid can pass through other states while it loads, so the test waits for the empty one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames->grid()->shown() == CatalogueGrid::Shown::empty; }, 10000));
    EXPECT_TRUE(qobject_cast<CatalogueTextTab*>(frames->typeEntries().at(0))->isChosen());
    bool told = false;
    // Hidden labels may carry text too, so only those visible within the grid count.
    for (QLabel* text : frames->grid()->findChildren<QLabel*>())
        told = told || (text->isVisibleTo(frames->grid()) && text->text() == QStringLiteral("No Templates Available"));
    EXPECT_TRUE(told);
    // The overlay is a child of the page, which the destructor deletes, so the shared pointer is
    // cleared while the overlay still exists.
    setOverlayService(nullptr);
}

} // namespace

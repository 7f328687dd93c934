/*
 * Drives the font list control with a fake font service, a fake downloader and an in-memory store.
 * openList() clicks the control open and answers its page request by hand, which gives row 0 for
 * the system entry and rows 1 to 3 for Hei, Song and Kai. The tests then tap rows and look at the
 * picks, the download calls, the row states and the open dialogs. Nothing is downloaded until a
 * test completes a call itself.
 */
#include "pub/font_select_list_widget.h"

#include "app/l10n/memory_key_value_store.h"
#include "app/pages/edit/provider/net/fake_font_services.h"
#include "app/widget/kit_fixture.h"
#include "l10n/app_lang.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/provider/net/font_data_view_model.h"
#include "pages/edit/provider/net/font_down_view_model.h"
#include "widget/kit_text.h"

#include <QDir>
#include <QTest>

namespace {

class FontSelectListWidgetTest : public KitFixture {
protected:
    void SetUp() override
    {
        // The fakes are installed before the resets, so that view models made afterwards start on
        // them and not on what an earlier test left.
        installFontCatalogServices({fonts, downloader, store, [](const QString&, const QString&) { return true; }});
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
        appLangProvider().read()->changeLang(LangType::en);
    }
    void TearDown() override
    {
        // The models go first, while the services they were built on are still installed.
        fontDataViewModelProvider().reset();
        fontDownViewModelProvider().reset();
        installFontCatalogServices({});
    }
    // Opens the list and returns its content, or null when the front dialog holds something other
    // than a FontSelectList. `current` is the name of the font to be checked.
    FontSelectList* openList(const QString& current)
    {
        control = fontSelectListWidget([this](int i, const FontModel& f) { picks.emplace_back(i, f); }, current, uiRatio(45),
                                       uiRatio(180), uiRatio(300), window.get());
        control->move(100, 100);
        control->show();
        QTest::mouseClick(control, Qt::LeftButton);
        // The click must have led to exactly one page request; pages[0] below is that request.
        EXPECT_EQ(fonts->pages.size(), 1u);
        QList<FontModel> page = {font(5, QStringLiteral("Hei"), QStringLiteral("http://127.0.0.1:9/hei.png"),
                                      QStringLiteral("http://x/hei.gz")),
                                 font(6, QStringLiteral("Song"), QString())};
        // Stored before the page is delivered, so Kai already counts as downloaded when its row
        // appears.
        store->addKeyValue(QStringLiteral("font_db_Kai"), QStringLiteral("/f/Kai.ttf"));
        page << font(7, QStringLiteral("Kai"), QStringLiteral("http://127.0.0.1:9/kai.png"));
        fonts->pages[0].done(page);
        return qobject_cast<FontSelectList*>(service->dialogContent(service->dialogTags().front()));
    }

    std::shared_ptr<FakeFontService> fonts = std::make_shared<FakeFontService>();
    std::shared_ptr<FakeFontDownloader> downloader = std::make_shared<FakeFontDownloader>();
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    FontSelectListWidget* control = nullptr;
    std::vector<std::pair<int, FontModel>> picks;
};

TEST_F(FontSelectListWidgetTest, SizesOfTheControlAndTheList)
{
    // Height 0 and width 999 are not taken as given: the control comes out at 200 by 40 scaled
    // units.
    std::unique_ptr<FontSelectListWidget> plain(fontSelectListWidget({}, QStringLiteral("Hei"), 0, 999, 0));
    EXPECT_EQ(plain->size(), QSize(qRound(uiRatio(200)), qRound(uiRatio(40))));
    EXPECT_EQ(plain->displayText(), QStringLiteral("   Hei"));
    FontSelectList* list = openList(QStringLiteral("Hei"));
    ASSERT_NE(list, nullptr);
    // The box is five control heights tall, 45 * 5 scaled units, although the list has only four
    // rows.
    EXPECT_EQ(list->boxRect().height(), qRound(uiRatio(45) * 5));
    EXPECT_EQ(list->width(), qRound(uiRatio(300)));
}

TEST_F(FontSelectListWidgetTest, SystemRowHasNoInfoAndNoDownloadAndCarriesTheCheckByItsMessage)
{
    // The system entry is known by its translated name, so passing that text as the current font
    // must check row 0.
    FontSelectList* list = openList(kitText(QStringLiteral("editor_systemFont")));
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->infoButton(0), nullptr);
    EXPECT_TRUE(list->rowDownloaded(0));
    EXPECT_TRUE(list->rowSelected(0));
    EXPECT_NE(list->infoButton(1), nullptr);
    EXPECT_FALSE(list->rowDownloaded(1));  // Hei: not here yet
    EXPECT_TRUE(list->rowDownloaded(2));   // Song: no preview picture counts as here
    EXPECT_TRUE(list->rowDownloaded(3));   // Kai: stored before
}

TEST_F(FontSelectListWidgetTest, TappingAMissingFontDownloadsItInsteadOfPickingIt)
{
    FontSelectList* list = openList(QStringLiteral("Song"));
    // Row 1 is Hei, the only font of the page that has a picture but is not in the store.
    QTest::mouseClick(list->row(1), Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_TRUE(picks.empty());
    ASSERT_EQ(downloader->calls.size(), 1u);
    EXPECT_EQ(downloader->calls[0].address, QStringLiteral("http://x/hei.gz"));
    EXPECT_TRUE(list->rowDownloading(1));
    // One dialog tag means that the list is still open and that nothing came up over it.
    EXPECT_EQ(service->dialogTags().size(), 1);
    // Finishing the call by hand turns the row from downloading to downloaded.
    downloader->calls[0].done(QStringLiteral("/f/Hei.ttf"));
    EXPECT_TRUE(list->rowDownloaded(1));
    EXPECT_FALSE(list->rowDownloading(1));
}

TEST_F(FontSelectListWidgetTest, TappingAFontHerePicksItMovesTheCheckAndStaysOpen)
{
    FontSelectList* list = openList(QStringLiteral("Song"));
    EXPECT_TRUE(list->rowSelected(2));
    QTest::mouseClick(list->row(3), Qt::LeftButton, {}, QPoint(60, 10));
    ASSERT_EQ(picks.size(), 1u);
    // The index handed to the callback counts the system row: Kai is the third font of the page
    // but has index 3.
    EXPECT_EQ(picks[0].first, 3);
    EXPECT_EQ(picks[0].second.name, QStringLiteral("Kai"));
    EXPECT_TRUE(list->rowSelected(3));
    EXPECT_FALSE(list->rowSelected(2));
    EXPECT_EQ(service->dialogTags().size(), 1);
}

TEST_F(FontSelectListWidgetTest, PickingTheSystemEntryGivesItsMessageAsName)
{
    FontSelectList* list = openList(QStringLiteral("Song"));
    list->tapRow(0);
    ASSERT_EQ(picks.size(), 1u);
    // The system entry is not part of the page; it is told by id 0 and an empty type list.
    EXPECT_EQ(picks[0].second.id, 0);
    EXPECT_EQ(picks[0].second.name, kitText(QStringLiteral("editor_systemFont")));
    EXPECT_TRUE(picks[0].second.fontTypeIdList.isEmpty());
    EXPECT_TRUE(list->rowSelected(0));
}

TEST_F(FontSelectListWidgetTest, InfoButtonOpensTheLicenceNotice)
{
    FontSelectList* list = openList(QStringLiteral("Song"));
    QTest::mouseClick(list->infoButton(1), Qt::LeftButton);
    // The list and the notice over it make two tags.
    EXPECT_EQ(service->dialogTags().size(), 2);
}

} // namespace


namespace {

// Rendered for a person to look at, beside the other kit pictures.
TEST_F(FontSelectListWidgetTest, RendersTheOpenList)
{
    FontSelectList* list = openList(QStringLiteral("Song"));
    ASSERT_NE(list, nullptr);
    // The download started next is never completed, so the picture shows Hei while it is loading.
    downloader->calls.clear();
    list->tapRow(1);  // Hei starts downloading
    // QImage and QPixmap do not create folders when saving, so the folder has to exist first.
    QDir().mkpath(QStringLiteral(QV_KIT_PNG_DIR));
    EXPECT_TRUE(window->grab(QRect(60, 60, 420, 360)).save(QStringLiteral(QV_KIT_PNG_DIR "/font_select_open.png")));
}

} // namespace

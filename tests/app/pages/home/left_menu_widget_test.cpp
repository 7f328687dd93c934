/*
 * Tests the left menu by clicking its rows and watching three results: the page selected in the
 * shared provider, the row that carries the mark, and the count of new-label requests. A page row
 * moves selection and mark together, newTemplate raises a request and leaves both alone, and the
 * divider does nothing. A language change is covered too, since it alters how a row lays out its
 * title. Helpers look up rows by type and ask the menu afresh on each call.
 */
#include "home_fixture.h"
#include "l10n/text_localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/left_menu_widget.h"

namespace {

class LeftMenuTest : public HomeFixture {
protected:
    LeftMenuTest()
    {
        menu = new LeftMenuWidget([this] { ++newLabelAsks; }, window.get());
        menu->setGeometry(0, 0, menu->width(), 900);
        menu->show();
    }

    // Gives nullptr if no row has the type. The click helper dereferences its widget, so pass it
    // only types that have a row.
    HomeMenuRow* row(HomeMenuType type) const
    {
        for (HomeMenuRow* r : menu->rows())
            if (r->type() == type)
                return r;
        return nullptr;
    }
    // Collects all marked rows instead of stopping at the first, so a comparison with a
    // single-element vector also proves that no second row is marked.
    std::vector<HomeMenuType> marked() const
    {
        std::vector<HomeMenuType> out;
        for (HomeMenuRow* r : menu->rows())
            if (r->marked())
                out.push_back(r->type());
        return out;
    }

    LeftMenuWidget* menu = nullptr;
    int newLabelAsks = 0;
};

} // namespace

TEST_F(LeftMenuTest, MyTemplatesIsMarkedAtStart)
{
    // Five rows, although the menu model has six entries: the divider is not among the row
    // widgets.
    ASSERT_EQ(menu->rows().size(), 5u);
    EXPECT_EQ(marked(), std::vector<HomeMenuType>{HomeMenuType::myTemplate});
}

TEST_F(LeftMenuTest, NewTemplateAsksForTheDialogAndIsNeverMarked)
{
    click(row(HomeMenuType::newTemplate));
    EXPECT_EQ(newLabelAsks, 1);
    EXPECT_EQ(homeMenuSwitchViewModelProvider().read()->state(), HomeMenuType::myTemplate);
    EXPECT_EQ(marked(), std::vector<HomeMenuType>{HomeMenuType::myTemplate});
}

TEST_F(LeftMenuTest, AClickSelectsItsPageAndMovesTheMark)
{
    // myTemplate comes last because it is the start value; clicked first, it would pass even if
    // the click did nothing.
    for (HomeMenuType type : {HomeMenuType::lastOpen, HomeMenuType::shareTemplate, HomeMenuType::printHistory,
                              HomeMenuType::myTemplate}) {
        click(row(type));
        EXPECT_EQ(homeMenuSwitchViewModelProvider().read()->state(), type);
        EXPECT_EQ(marked(), std::vector<HomeMenuType>{type});
    }
    EXPECT_EQ(newLabelAsks, 0);
}

TEST_F(LeftMenuTest, TheDividerDoesNothing)
{
    // The divider lies between the shared-labels and print-history rows.
    const QRect share = row(HomeMenuType::shareTemplate)->geometry();
    const QRect history = row(HomeMenuType::printHistory)->geometry();
    // Clicks the menu itself halfway between the two rows. If one ended at y 299 and the next
    // began at y 320, the click would land at y 309.
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(menu->width() / 2, (share.bottom() + history.top()) / 2));
    EXPECT_EQ(homeMenuSwitchViewModelProvider().read()->state(), HomeMenuType::myTemplate);
    EXPECT_EQ(newLabelAsks, 0);
}

TEST_F(LeftMenuTest, ChineseCentresTheRowOtherLanguagesGiveTheTitleTwoLines)
{
    // Searches for the title on every call, because a language change may replace the widgets and
    // leave a stored pointer dangling.
    const auto titleOf = [&](HomeMenuType type) { return row(type)->findChild<TextLocalize*>(); };
    ASSERT_NE(titleOf(HomeMenuType::lastOpen), nullptr);
    EXPECT_EQ(titleOf(HomeMenuType::lastOpen)->width(), qRound(uiRatio(160)));
    EXPECT_TRUE(titleOf(HomeMenuType::lastOpen)->wordWrap());

    // Both Chinese variants keep the title on one line, so word wrap must go off here and come
    // back on for the languages further down.
    appLangProvider().read()->changeLang(LangType::zh);
    ASSERT_NE(titleOf(HomeMenuType::lastOpen), nullptr);
    EXPECT_FALSE(titleOf(HomeMenuType::lastOpen)->wordWrap());
    appLangProvider().read()->changeLang(LangType::zht);
    EXPECT_FALSE(titleOf(HomeMenuType::lastOpen)->wordWrap());
    // Japanese and Korean lay out like the other languages.
    for (LangType lang : {LangType::ja, LangType::ko, LangType::en}) {
        appLangProvider().read()->changeLang(lang);
        EXPECT_TRUE(titleOf(HomeMenuType::lastOpen)->wordWrap());
        EXPECT_EQ(titleOf(HomeMenuType::lastOpen)->x(), qRound(uiRatio(65)));
    }
}


/*
 * Pins the start values and fixed tables behind the home page: the measurement unit, the menu
 * types with their ids and texts, the menu rows, and the two holders that say which page and which
 * layer is in front. The tests read the providers directly and need no window. The two switch
 * tests reset their provider first, because a value left by another test would otherwise pass for
 * the start value. The last one also follows the board's keyboard focus, which showHome moves
 * along with the home flag.
 */
#include "keyboard/keyboard_focus.h"
#include "pages/home/model/home_menu_type.h"
#include "pages/home/model/menu_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/home_menu_switch_view_model.h"
#include "pages/home/provider/measurement_units.h"
#include "pages/home/widget/left_menu_widget.h"

#include <gtest/gtest.h>

TEST(MeasurementUnits, StartsInMillimetresAndIsNeverInch)
{
    const std::shared_ptr<MeasurementUnits> units = measurementUnitsProvider().read();
    EXPECT_EQ(units->state(), MeasurementUnitsEnum::mm);
    EXPECT_FALSE(units->isInch());
    EXPECT_EQ(unitText(units->state()), "mm");
    EXPECT_EQ(unitText(MeasurementUnitsEnum::inch), "inch");
    // The number is pinned as well as the text, so reordering the enum fails here.
    EXPECT_EQ(int(MeasurementUnitsEnum::inch), 1);
}

TEST(HomeMenuType, IdentifiersTitlesAndTextForms)
{
    struct Row {
        HomeMenuType type;
        int id;
        const char* key;
        const char* text;
    };
    const Row rows[] = {
        {HomeMenuType::newTemplate, 0, "homeMenuType_newTemplate", "HomeMenuType.newTemplate"},
        {HomeMenuType::lastOpen, 1, "homeMenuType_lastOpen", "HomeMenuType.lastOpen"},
        {HomeMenuType::myTemplate, 2, "homeMenuType_myTemplate", "HomeMenuType.myTemplate"},
        {HomeMenuType::shareTemplate, 3, "homeMenuType_shareTemplate", "HomeMenuType.shareTemplate"},
        {HomeMenuType::printHistory, 4, "homeMenuType_printHistory", "HomeMenuType.printHistory"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(homeMenuTypeId(row.type), row.id);
        EXPECT_EQ(homeMenuTitleKey(row.type), row.key);
        EXPECT_EQ(homeMenuTypeText(row.type), row.text);
    }
}

TEST(HomeMenuRows, FiveEntriesAndADividerBeforePrintHistory)
{
    const std::vector<MenuModel> rows = homeMenuRows();
    // Asserted rather than expected, because the checks below index up to 5 and would read past
    // the end of a shorter list.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].type, HomeMenuType::newTemplate);
    EXPECT_EQ(rows[2].type, HomeMenuType::myTemplate);
    // The divider takes index 4, which puts printHistory at index 5 although its id is 4. A row
    // index therefore must not be used as a menu type id.
    EXPECT_TRUE(rows[4].isDivider());
    EXPECT_TRUE(rows[4].icon.isEmpty());
    EXPECT_EQ(rows[5].type, HomeMenuType::printHistory);
    EXPECT_EQ(rows[5].icon, "assets/icons/home_menu_history_print@2x.png");
}

TEST(HomeMenuSwitch, StartsOnMyTemplates)
{
    homeMenuSwitchViewModelProvider().reset();
    EXPECT_EQ(homeMenuSwitchViewModelProvider().read()->state(), HomeMenuType::myTemplate);
}

TEST(HomeEditorBoardSwitch, StartsOnHomeAndMovesTheBoardsKeyboard)
{
    homeEditorBoardSwitchViewModelProvider().reset();
    const auto home = homeEditorBoardSwitchViewModelProvider().read();
    // Keep the focus holder alive between calls, as a watching board does.
    state::Subscription watching = keyboardInEditorBoardFocusProvider().watch([](const auto&) {});
    const auto focus = keyboardInEditorBoardFocusProvider().read();
    EXPECT_TRUE(home->state());

    // One call has two effects: the flag turns false and the board gets the keyboard together with
    // a focus request. showHome(true) below undoes the flag and takes the keyboard away again.
    home->showHome(false);
    EXPECT_FALSE(home->state());
    EXPECT_TRUE(focus->boardHasKeyboard());
    EXPECT_TRUE(focus->state()->focusRequested);

    home->showHome(true);
    EXPECT_TRUE(home->state());
    EXPECT_FALSE(focus->boardHasKeyboard());

    // The same value again still moves the focus.
    home->showHome(false);
    home->showHome(false);
    EXPECT_TRUE(focus->boardHasKeyboard());
}

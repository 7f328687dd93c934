/*
 * Tests the drop-down list and the two buttons that go with it, from box sizes to choosing a row
 * by mouse or keyboard. The list is opened below a target widget through the overlay service, and
 * a choice travels back through a callback that the fixture records as index and title. Whether
 * the list is still open is read from dialogTags(). Defaults are given in design units and scaled
 * by uiRatio, while widths passed by the caller are used as they are.
 */
#include "widget/drop_down_list.h"

#include "kit_fixture.h"
#include "manager/screen/screen_manage.h"
#include "widget/arrow_list_button.h"
#include "widget/drop_down_btn.h"
#include "widget/kit_text.h"

#include <QTest>

namespace {

// Builds n rows titled row0, row1 and so on. They differ only in title, and n = 0 gives an empty
// list.
std::vector<ArrowListModel> rows(int n)
{
    std::vector<ArrowListModel> out;
    for (int i = 0; i < n; ++i)
        out.push_back({1, QStringLiteral("row%1").arg(i), std::nullopt});
    return out;
}

class DropDownListTest : public KitFixture {
protected:
    // Keeps the reports in order, so a choice reported twice fails a test just as a wrong one
    // does.
    std::vector<std::pair<int, QString>> picks;
    // The returned callback captures this, so it must not be called after the fixture is gone.
    ArrowListSelect record()
    {
        return [this](int i, const QString& t) { picks.emplace_back(i, t); };
    }
};

TEST_F(DropDownListTest, ListHeightFollowsRowsShownAndTheSmallestHeight)
{
    // Heights in design units, with 50 per row and 20 added for the box. Three rows give 150,
    // twelve stop at five rows' 250, a listHeight of 100 wins over a single row's 50, and an empty
    // list still takes one row's 50.
    const struct {
        int rows;
        std::optional<double> listHeight;
        double box;
    } cases[] = {{3, std::nullopt, 150 + 20}, {12, std::nullopt, 250 + 20}, {1, 100, 100 + 20}, {0, std::nullopt, 50 + 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        DropDownListArgs args{.lineHeight = uiRatio(50), .listHeight = c.listHeight ? std::optional(uiRatio(*c.listHeight)) : std::nullopt};
        DropDownList list(rows(c.rows), {}, false, args);
        EXPECT_EQ(list.boxRect().height(), qRound(uiRatio(c.box)));
        EXPECT_EQ(list.boxRect().width(), qRound(uiRatio(200)));
    }
}

TEST_F(DropDownListTest, ChoosingARowReportsOnceAndClosesTheList)
{
    auto* target = new QWidget(window.get());
    target->setGeometry(100, 100, 200, 40);
    target->show();
    DropDownList* list = dropDownlistDialog({}, target, rows(3), record());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(service->dialogTags().size(), 1);
    QTest::mouseClick(list->rowWidget(1), Qt::LeftButton);
    EXPECT_EQ(picks, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("row1")}}));
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST_F(DropDownListTest, AToastOnScreenDoesNotKeepTheListOpen)
{
    auto* target = new QWidget(window.get());
    target->setGeometry(100, 100, 200, 40);
    DropDownList* list = dropDownlistDialog({}, target, rows(3), record());
    // The toast is put up after the list, so a close that simply took the newest overlay would
    // remove the toast and leave the list open.
    service->showToast(new QWidget);
    QTest::mouseClick(list->rowWidget(0), Qt::LeftButton);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(service->toastCount(), 1);
}

TEST_F(DropDownListTest, ClickOutsideClosesWithoutAChoice)
{
    auto* target = new QWidget(window.get());
    target->setGeometry(100, 100, 200, 40);
    DropDownList* list = dropDownlistDialog({}, target, rows(3), record());
    // The list's parent is the mask, and this point is inside the 1280 × 800 window but far from
    // the target and its list.
    QTest::mouseClick(list->parentWidget(), Qt::LeftButton, {}, QPoint(1200, 700));
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST_F(DropDownListTest, KeyboardMovesAndChooses)
{
    auto* target = new QWidget(window.get());
    target->setGeometry(100, 100, 200, 40);
    DropDownList* list = dropDownlistDialog({}, target, rows(3), record());
    // No row is marked at the start: the first Down goes to row 0 and the second to row 1, which
    // Return then reports.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(picks, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("row1")}}));
}

TEST_F(DropDownListTest, SelectorSizesAndText)
{
    // A width of 0 asks for the default of 200 design units.
    std::unique_ptr<ArrowListButton> b(bttonArrowListWidget(rows(2), record(), QStringLiteral("editor_systemFont"), 0));
    EXPECT_EQ(b->size(), QSize(qRound(uiRatio(200)), qRound(uiRatio(40))));
    // The three spaces are not part of the key.
    EXPECT_EQ(b->displayText(), QStringLiteral("   ") + kitText(QStringLiteral("editor_systemFont")));
    // Guards the check above, which would also pass if the key had no translation and came back
    // unchanged.
    EXPECT_NE(kitText(QStringLiteral("editor_systemFont")), QStringLiteral("editor_systemFont"));
    std::unique_ptr<ArrowListButton> left(
        bttonArrowListWidget(rows(2), record(), QStringLiteral("x"), 300, {.titleLeft = 12.0}));
    // titleLeft is used in plain pixels while the other insets are scaled. At a factor of 1 the
    // rectangle is x 12, y 8, width 300 - 40 = 260 and height 40 - 8 = 32.
    EXPECT_EQ(left->textRect(), QRect(12, qRound(uiRatio(8)), 300 - qRound(uiRatio(40)), left->height() - qRound(uiRatio(8))));
}

TEST_F(DropDownListTest, SelectorWithoutRowsReportsMinusOneAndOpensNothing)
{
    auto* b = bttonArrowListWidget({}, record(), QStringLiteral("x"), 200, {}, window.get());
    b->show();
    QTest::mouseClick(b, Qt::LeftButton);
    // A click still calls back when there are no rows, so callbacks must check for -1 before using
    // the index.
    EXPECT_EQ(picks, (std::vector<std::pair<int, QString>>{{-1, QString()}}));
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST_F(DropDownListTest, SelectorOpensItsListAsWideAsItself)
{
    auto* b = bttonArrowListWidget(rows(4), record(), QStringLiteral("x"), 260, {}, window.get());
    b->move(50, 50);
    b->show();
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(service->dialogTags().size(), 1);
    auto* list = qobject_cast<DropDownList*>(service->dialogContent(service->dialogTags().front()));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->boxRect().width(), 260);
}

TEST_F(DropDownListTest, DropDownButtonReportsTapsAndPlacesItsText)
{
    int taps = 0;
    std::unique_ptr<DropDownBtn> b(dropDownBtn(QStringLiteral("font"), nullptr, [&] { ++taps; }, 40, 10, 30, 250));
    b->show();
    QTest::mouseClick(b.get(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // At a factor of 1 the text starts at 30 and is 250 - 60 = 190 wide, over the full height of
    // 40.
    EXPECT_EQ(b->textRect(), QRect(30, 0, 250 - qRound(uiRatio(60)), 40));
}

} // namespace

// The drop-down list on a laptop screen narrower than the design's (1366 pixels): its rows
// shrink with everything else, and the rows that fit the list's height are all shown whole, the
// last one too.
#include "widget/drop_down_list.h"

#include "kit_fixture.h"
#include "manager/screen/screen_manage.h"

namespace {

const bool kScreenInstalled = [] {
    installScreenSource({[] { return 1.0; }, [] { return QSizeF(1366, 768); }});
    screenIns().displaySize();
    return true;
}();

class DropDownListSmallScreenTest : public KitFixture {};

TEST_F(DropDownListSmallScreenTest, EveryRowThatFitsIsShownWhole)
{
    ASSERT_LT(uiRatio(1.0), 0.75);
    auto* target = new QWidget(window.get());
    target->setGeometry(100, 100, 200, 40);
    target->show();
    for (const int count : {1, 3, 5, 8}) {
        SCOPED_TRACE(count);
        std::vector<ArrowListModel> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({1, QStringLiteral("row%1").arg(i), std::nullopt});
        DropDownList* list = dropDownlistDialog({}, target, rows, {});
        ASSERT_NE(list, nullptr);
        QCoreApplication::processEvents();
        for (int i = 0; i < std::min(count, 5); ++i) {
            QWidget* row = list->rowWidget(i);
            for (const QPoint corner : {QPoint(1, 1), QPoint(row->width() - 2, row->height() - 2)})
                EXPECT_EQ(window->childAt(row->mapTo(window.get(), corner)), row) << "row " << i;
        }
        service->dismiss();
    }
}

} // namespace

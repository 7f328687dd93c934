#include "pages/edit/provider/align/edit_align_line_view_model.h"

#include "app/pages/edit/provider/label_fixture.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

constexpr double t = EditAlignLineViewModel::kAdsorbDistance;

// A 50 × 30 mm label (400 × 240 dots at (760, 840) on the board) whose drags snap through a
// guide holder, wired as the editor board wires them.
struct Drag : Label {
    explicit Drag(int count) : Label(shapes(count)), guides(std::make_shared<EditAlignLineViewModel>(document->getLocalUUID()))
    {
        list->checkAlign = [g = guides](const EditRibbonViews& all, const EditRibbonViews& dragged, const QRectF& label,
                                        const QPointF& delta) { g->checkAlign(all, dragged, label, delta); };
    }
    static QStringList shapes(int count)
    {
        QStringList stored;
        for (int i = 0; i < count; ++i)
            stored << wrapperText(shapeData(i, 0), 9, i);
        return stored;
    }
    void place(int tag, double x, double y, double w = 20, double h = 10)
    {
        auto frame = list->getTapRibbon(tag)->localtionViewModel();
        EditRibbonLocationModel f = frame->getLastState();
        f.x = x, f.y = y, f.width = w, f.height = h;
        frame->setState(f);
    }
    void select(const QList<int>& tags) { list->updateTapRibbonUI(list->getAllRibbonWidget(tags)); }
    void move(double dx, double dy = 0) { ASSERT_TRUE(list->mulitSelectMove(QPointF(dx, dy))); }
    QRectF frame(int tag) { return EditRibbonLocationModelRect::getRect(list->getTapRibbon(tag)->refreshLocaltionState()); }
    // The guide lines shown: vertical ones by x, horizontal ones by y.
    QList<double> verticalGuides()
    {
        QList<double> xs;
        for (const auto& line : guides->state().lines)
            if (line->verticalStart && line->verticalEnd)
                xs.append(line->verticalStart->x());
        return xs;
    }
    QList<double> horizontalGuides()
    {
        QList<double> ys;
        for (const auto& line : guides->state().lines)
            if (line->horizontalStart && line->horizontalEnd)
                ys.append(line->horizontalStart->y());
        return ys;
    }

    std::shared_ptr<EditAlignLineViewModel> guides;
};

class EditAlignLineTest : public ::testing::Test {
protected:
    FakeClock clock;
};

TEST_F(EditAlignLineTest, AnEdgeWithinTheThresholdSnapsShowsItsGuideAndReleasesUnderThePointer)
{
    Drag d(2);
    d.place(0, 100, 100);
    d.place(1, 200, 300, 30, 10);
    d.select({1});
    d.move(-98); // checked against where the step began: x 200, nothing near
    EXPECT_EQ(d.frame(1).x(), 102);
    EXPECT_TRUE(d.verticalGuides().isEmpty());

    d.move(0.5); // from 102, 2 from the target's left edge: pulled onto it, the pointer 2.5 ahead
    EXPECT_EQ(d.frame(1).x(), 100);
    EXPECT_DOUBLE_EQ(d.guides->snapDragX, 2.5);
    EXPECT_EQ(d.guides->adsorbModelH.tag, 0);
    EXPECT_EQ(d.guides->adsorbModelH.adsorbH, AdsorbHorizontalType::l2l);
    EXPECT_EQ(d.verticalGuides(), QList<double>{100});
    const auto line = d.guides->getAlignLineModel(0);
    EXPECT_EQ(line->verticalStart, QPointF(100, -100000));
    EXPECT_EQ(line->verticalEnd, QPointF(100, 100000));

    d.move(1);
    EXPECT_EQ(d.frame(1).x(), 100); // held: the pointer 3.5 ahead
    EXPECT_DOUBLE_EQ(d.guides->snapDragX, 3.5);
    d.move(1); // 4.5 > 3.996: back under the pointer, where the drag alone would have put it
    EXPECT_EQ(d.frame(1).x(), 104.5);
    EXPECT_EQ(d.guides->adsorbModelH.tag, -1);
    EXPECT_DOUBLE_EQ(d.guides->snapDragX, 0);
    d.move(1); // away from every line: the guide goes
    EXPECT_EQ(d.frame(1).x(), 105.5);
    EXPECT_TRUE(d.guides->state().lines.isEmpty());

    d.guides->clean();
    EXPECT_TRUE(d.guides->state().lines.isEmpty());
    EXPECT_EQ(d.guides->adsorbModelV.tag, -1);
}

TEST_F(EditAlignLineTest, ADragOverAGuideEndsWhereThePointerSays)
{
    struct Case {
        const char* name;
        double step;
        int steps;
    };
    // From 90 (10 left of the target's left edge) to 110, slowly and in one step.
    const Case cases[] = {{"slow", 0.25, 80}, {"medium", 1.5, 13}, {"one step", 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag d(2);
        d.place(0, 100, 100);
        d.place(1, 90, 300, 30, 10);
        d.select({1});
        for (int i = 0; i < c.steps; ++i)
            d.move(c.step);
        EXPECT_DOUBLE_EQ(d.frame(1).x(), 90 + c.step * c.steps);
    }
    // A fast step from an aligned place moves by the step, not twice as far.
    Drag d(2);
    d.place(0, 100, 100);
    d.place(1, 100, 300, 30, 10);
    d.select({1});
    d.move(50);
    EXPECT_EQ(d.frame(1).x(), 150);
}

TEST_F(EditAlignLineTest, NoSnapJustOutsideTheThreshold)
{
    Drag d(2);
    d.place(0, 100, 100);
    d.place(1, 100 + t + 1e-9, 300, 30, 10);
    d.select({1});
    d.move(0.5);
    EXPECT_EQ(d.guides->adsorbModelH.tag, -1);
    EXPECT_EQ(d.frame(1).x(), 100 + t + 1e-9 + 0.5);
}

TEST_F(EditAlignLineTest, TheCentrePassIsSkippedForAnEqualWidthNeighbourEdgeToEdge)
{
    struct Case {
        const char* name;
        double width;
        double left;
        AdsorbHorizontalType expected;
    };
    // The target is 20 wide at x 100; the group's centre is 3 from the target's centre.
    const Case cases[] = {
        {"same width, left 3 away: edge snap only", 20.1, 103, AdsorbHorizontalType::l2l},
        {"width 1 wider: the centre comes first", 21, 102.5, AdsorbHorizontalType::center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag d(2);
        d.place(0, 100, 100, 20, 10);
        d.place(1, c.left, 300, c.width, 10);
        d.select({1});
        d.move(0);
        EXPECT_EQ(d.guides->adsorbModelH.adsorbH, c.expected);
    }
}

TEST_F(EditAlignLineTest, TheLabelsCentreAndEdgesAreTargets)
{
    Drag d(1);
    const QRectF label = d.list->getLabelBgRect();
    d.place(0, label.center().x() - 10 + 2, label.center().y() - 5 - 1.5, 20, 10);
    d.select({0});
    d.move(0.5, 0.5);
    EXPECT_EQ(d.guides->adsorbModelH.tag, d.guides->labelTag);
    EXPECT_EQ(d.guides->adsorbModelH.adsorbH, AdsorbHorizontalType::center);
    EXPECT_EQ(d.guides->adsorbModelV.adsorbV, AdsorbVerticalType::center);
    EXPECT_DOUBLE_EQ(d.frame(0).center().x(), label.center().x());
    EXPECT_DOUBLE_EQ(d.frame(0).center().y(), label.center().y());
    // Every target matched, so the list was not rebuilt; the lines are shown all the same.
    EXPECT_EQ(d.verticalGuides(), QList<double>{label.center().x()});
    EXPECT_EQ(d.horizontalGuides(), QList<double>{label.center().y()});

    Drag e(1);
    e.place(0, label.left() + 2, label.top() + 50, 20, 10);
    e.select({0});
    e.move(0);
    EXPECT_EQ(e.guides->adsorbModelH.adsorbH, AdsorbHorizontalType::l2l);
    EXPECT_EQ(e.frame(0).x(), label.left());
}

TEST_F(EditAlignLineTest, AGroupSnapsByItsUnionAndNeverToItsOwnMembers)
{
    Drag d(3);
    d.place(0, 100, 100, 20, 10); // the target
    d.place(1, 200, 300, 20, 10); // the group: members whose edges meet each other only
    d.place(2, 180, 310, 20, 10);
    d.select({1, 2});
    d.move(0);
    EXPECT_EQ(d.guides->adsorbModelH.tag, -1);
    EXPECT_EQ(d.guides->adsorbModelV.tag, -1);

    d.place(2, 122, 320, 20, 10); // the union's left edge 2 from the target's right edge
    d.move(0);
    EXPECT_EQ(d.guides->adsorbModelH.tag, 0);
    EXPECT_EQ(d.guides->adsorbModelH.adsorbH, AdsorbHorizontalType::r2l);
    EXPECT_EQ(d.frame(2).x(), 120);
    EXPECT_EQ(d.frame(1).x(), 198); // the whole group moves
}

TEST_F(EditAlignLineTest, SwitchedOffNothingSnapsAndSwitchingClearsTheGuides)
{
    Drag d(2);
    d.place(0, 100, 100);
    d.place(1, 102, 300, 30, 10);
    d.select({1});
    d.move(0);
    EXPECT_FALSE(d.guides->state().lines.isEmpty());
    d.guides->openAlign(false);
    EXPECT_TRUE(d.guides->state().lines.isEmpty());
    EXPECT_EQ(d.guides->adsorbModelH.tag, -1);
    d.move(0.5);
    EXPECT_EQ(d.frame(1).x(), 100.5);
    EXPECT_TRUE(d.guides->state().lines.isEmpty());
    d.guides->openAlign(true);
    d.move(0);
    EXPECT_EQ(d.frame(1).x(), 100);
}

TEST_F(EditAlignLineTest, TheGroupRectangleOfElementsAtNegativePlacesKeepsItsRightAndBottom)
{
    Drag d(2);
    d.place(0, -50, -40, 10, 10);
    d.place(1, -30, -20, 5, 5);
    const EditRibbonViews views = d.views();
    for (const auto& v : views)
        v->refreshLocaltionState();
    EXPECT_EQ(EditAlignLineViewModel::getRibbonsRect(views), QRectF(QPointF(-50, -40), QPointF(-25, -15)));
}

} // namespace

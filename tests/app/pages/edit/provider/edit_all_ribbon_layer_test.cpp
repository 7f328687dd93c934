/*
 * Checks the commands that reorder, spread and align a label's elements. The tests open labels of
 * plain shapes, set frames straight on the board, run the commands and read the frames or the
 * layer order back. Recording is deferred, so the clock is advanced by 0 before undo steps are
 * counted. An opened label already holds one node, which is why a single recorded command leaves
 * two.
 */
#include "pages/edit/provider/edit_all_ribbon.h"

#include "label_fixture.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

// A label of `count` shapes, tags and layers 0, 1, 2, …, whose frames the tests place on the board.
struct Layers : Label {
    explicit Layers(int count, const QString& device = {}) : Label(shapes(count), 50, 30, device) {}

    static QStringList shapes(int count)
    {
        QStringList stored;
        for (int i = 0; i < count; ++i)
            stored << wrapperText(shapeData(i, 0), 9, i);
        return stored;
    }
    // Overwrites the four frame numbers in a copy of the element's last state, so its layer and
    // lock survive. The numbers are board units, and nothing is recorded, so placing does not add
    // to steps().
    void place(int tag, double x, double y, double w = 10, double h = 10)
    {
        auto frame = list->getTapRibbon(tag)->localtionViewModel();
        EditRibbonLocationModel f = frame->getLastState();
        f.x = x, f.y = y, f.width = w, f.height = h;
        frame->setState(f);
    }
    void lock(int tag) { list->getTapRibbon(tag)->localtionViewModel()->updateLock(true); }
    // Lists the tags from the bottom view to the top one. Tag i starts on layer i, so the result
    // reads as where the old layers went.
    QList<int> order()
    {
        QList<int> tags;
        for (const auto& view : views())
            tags.append(view->tag());
        return tags;
    }
    qsizetype steps() { return list->recordProvider->state().nodes.size(); }
};

class EditAllRibbonLayerTest : public ::testing::Test {
protected:
    FakeClock clock;
};

TEST_F(EditAllRibbonLayerTest, LayerMovesOnFourElementsRenumberAndRecordOnce)
{
    struct Case {
        const char* name;
        void (EditAllRibbon::*move)(const QList<int>&);
        QList<int> tags;
        QList<int> expected; // old tags, bottom first
    };
    // Moving 1 and 2 up from 0, 1, 2, 3 lets 3 drop beneath both: 0, 3, 1, 2. For top and bottom
    // the order kept is that of the layers, not of the tag list: {2, 0} sent to the top ends with
    // 0 below 2.
    const Case cases[] = {
        {"up: a block climbs together", &EditAllRibbon::moveLayerUp, {1, 2}, {0, 3, 1, 2}},
        {"up: the top one stays, the next passes it", &EditAllRibbon::moveLayerUp, {2, 3}, {0, 1, 3, 2}},
        {"down: the bottom one stays, the next passes it", &EditAllRibbon::moveLayerDown, {0, 1}, {1, 0, 2, 3}},
        {"down: a block sinks together", &EditAllRibbon::moveLayerDown, {1, 2}, {1, 2, 0, 3}},
        {"top keeps the order of the given", &EditAllRibbon::moveLayerTop, {2, 0}, {1, 3, 0, 2}},
        {"bottom keeps the order of the given", &EditAllRibbon::moveLayerBottom, {3, 1}, {1, 3, 0, 2}},
        {"missing tags are skipped", &EditAllRibbon::moveLayerTop, {7, 1}, {0, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layers label(4);
        label.lock(0); // the lock is not consulted
        (label.list.get()->*c.move)(c.tags);
        EXPECT_EQ(label.order(), c.expected);
        clock.advance(0);
        // After a move the layers must again run 0 to 3 without gaps, in the order of the views.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(label.at(i)->refreshLocaltionState().position, i);
        EXPECT_EQ(label.steps(), 2);
        // The stored order follows the layers.
        EXPECT_EQ(label.list->getAllRibbonModel({}).at(3).tag, c.expected.at(3));
    }
}

TEST_F(EditAllRibbonLayerTest, DistributionSpacesTheMiddleOrAbutsWhenTheyDoNotFit)
{
    struct Case {
        const char* name;
        QList<double> starts;
        QList<double> sizes;
        bool vertical;
        bool zeroSpace;
        QList<double> expected;
    };
    // The gap is the span less the sizes, shared between neighbours. Starts 0, 15, 60 with sizes
    // of 10 span 0 to 70, which leaves 70 - 30 = 40 for two gaps of 20, so the middle one starts
    // at 0 + 10 + 20 = 30. Starts 0, 15, 30 with sizes 10, 30, 10 span 40 but need 50; the gap
    // would be negative, so they abut at 0, 10, 40 and the last one moves too.
    const Case cases[] = {
        {"gap 20 puts the middle one at 30", {0, 15, 60}, {10, 10, 10}, false, false, {0, 30, 60}},
        {"given out of order, sorted by place", {60, 0, 15}, {10, 10, 10}, false, false, {60, 0, 30}},
        {"four elements, gaps of 10", {0, 12, 14, 70}, {10, 10, 20, 10}, false, false, {0, 20, 40, 70}},
        {"middle wider than the span: all abut after the first", {0, 15, 30}, {10, 30, 10}, false, false, {0, 10, 40}},
        {"vertical form spaces by y and height", {0, 15, 60}, {10, 10, 10}, true, false, {0, 30, 60}},
        {"no spacing asked: stacked below the first", {0, 50, 100}, {10, 10, 10}, true, true, {0, 10, 20}},
        {"two elements far apart both stay", {0, 100}, {10, 10}, false, false, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.starts.size());
        Layers label(n);
        QList<int> tags;
        for (int i = 0; i < n; ++i) {
            c.vertical ? label.place(i, 5, c.starts[i], 10, c.sizes[i]) : label.place(i, c.starts[i], 5, c.sizes[i], 10);
            tags.append(i);
        }
        c.vertical ? label.list->verticalDivideLayer(tags, true, c.zeroSpace) : label.list->horizontalDivideLayer(tags);
        for (int i = 0; i < n; ++i) {
            const auto f = label.list->getTapRibbon(i)->refreshLocaltionState();
            EXPECT_DOUBLE_EQ(c.vertical ? f.y : f.x, c.expected[i]) << i;
            // The other axis must stay where it was placed.
            EXPECT_DOUBLE_EQ(c.vertical ? f.x : f.y, 5) << i;
        }
        clock.advance(0);
        EXPECT_EQ(label.steps(), 2);
    }
}

TEST_F(EditAllRibbonLayerTest, DistributionOfNoneOrOneElementDoesNothingAndNoRecordIsHonoured)
{
    Layers label(3);
    label.place(0, 7, 7);
    // Unknown tags are dropped before counting, so {0, 9} is one element and {8, 9} is none. An
    // empty list is not taken as the whole label here.
    for (const QList<int>& tags : {QList<int>{}, QList<int>{0}, QList<int>{0, 9}, QList<int>{8, 9}}) {
        label.list->horizontalDivideLayer(tags);
        label.list->verticalDivideLayer(tags);
    }
    clock.advance(0);
    EXPECT_EQ(label.steps(), 1);
    EXPECT_DOUBLE_EQ(label.list->getTapRibbon(0)->refreshLocaltionState().x, 7);

    label.place(1, 0, 50);
    label.place(2, 0, 100);
    // The second argument false suppresses the record and the third asks for no spacing. From y =
    // 7 and heights of 10 the elements stack at 7, 17 and 27, and the step count stays at 1.
    label.list->verticalDivideLayer({0, 1, 2}, false, true);
    clock.advance(0);
    EXPECT_DOUBLE_EQ(label.list->getTapRibbon(2)->refreshLocaltionState().y, 17 + 10);
    EXPECT_EQ(label.steps(), 1);
}

TEST_F(EditAllRibbonLayerTest, OneElementAlignsToThePrintableEdgesOrCentresOnTheBoard)
{
    PrinterInfoModel printer;
    printer.deviceName = QStringLiteral("P40");
    printer.maxWidth = 40; // narrower than the 50 mm label
    printer.effectivePrintingHeightUnit = QStringLiteral("mm");
    printer.effectivePrintingHeightValue = 2;
    // The catalogue is reached through a shared accessor, so it is emptied again at the end of the
    // test; otherwise later tests would find this printer.
    printerCatalogueLookup().catalogue = [printer] { return QList<PrinterInfoModel>{printer}; };
    for (const QString& device : {QStringLiteral("P40"), QString()}) {
        SCOPED_TRACE(device.toStdString());
        Layers label(2, device);
        const QRectF l = label.list->getLabelBgRect();
        // Without a device the printable rectangle is null, its left and top are 0, and the same
        // sums below give the label's own edges.
        const QRectF p = label.list->getEffectivePrintingRect();
        if (device.isEmpty())
            EXPECT_EQ(p, QRectF());
        else
            EXPECT_GT(p.left(), 0);
        const QSizeF s = label.list->getEditorBoardSzie();
        // Far from the expected places, so a command that did nothing would show. The size of 20
        // by 10 explains the 20 and 10 taken off at the right and bottom and the halves taken off
        // for the centres.
        label.place(0, 900, 900, 20, 10);
        auto frame = [&] { return label.list->getTapRibbon(0)->refreshLocaltionState(); };

        label.list->moveToLeft({0});
        EXPECT_DOUBLE_EQ(frame().x, l.left() + p.left());
        label.list->moveToRight({0});
        // The right margin is taken to equal the left one, just as the bottom one below equals the
        // top one.
        EXPECT_DOUBLE_EQ(frame().x, l.right() - p.left() - 20);
        label.list->moveToTop({0});
        EXPECT_DOUBLE_EQ(frame().y, l.top() + p.top());
        label.list->moveToBottom({0});
        EXPECT_DOUBLE_EQ(frame().y, l.bottom() - p.top() - 10);
        label.list->moveToHorizontalCenter({0});
        // Centring goes by the board's size, not by the label or its printable part.
        EXPECT_DOUBLE_EQ(frame().x, s.width() / 2 - 10);
        label.list->moveToVerticalCenter({0});
        EXPECT_DOUBLE_EQ(frame().y, s.height() / 2 - 5);
        EXPECT_DOUBLE_EQ(frame().width, 20);
        clock.advance(0);
        EXPECT_EQ(label.steps(), 7); // one per command
    }
    printerCatalogueLookup().catalogue = {};
}

TEST_F(EditAllRibbonLayerTest, SeveralElementsAlignToTheGroupWithItsCapsAndFloors)
{
    struct Case {
        const char* name;
        void (EditAllRibbon::*align)(const QList<int>&);
        QList<QRectF> frames;
        QList<QPointF> expected;
    };
    // The 50 × 30 mm label is 400 × 240 dots at (760, 840) on its 1920 board.
    const double cap = 760 + 400;
    // The right edges 10 and 70 give 70, hence x = 60 and 40. Edges at -40 and -50 are lifted to
    // 0, hence x = -10 and -30. The vertical centre does not use the whole span: the lowest top is
    // 40 and the highest bottom 50, so the middle is 45 and the heights 100 and 10 give y = -5 and
    // 40.
    const Case cases[] = {
        {"left: the least x", &EditAllRibbon::moveToLeft, {{100, 0, 10, 10}, {40, 20, 30, 10}}, {{40, 0}, {40, 20}}},
        {"left: not beyond the label's width past its left edge", &EditAllRibbon::moveToLeft,
         {{1300, 0, 10, 10}, {1200, 20, 30, 10}}, {{cap, 0}, {cap, 20}}},
        {"right: the greatest right edge", &EditAllRibbon::moveToRight, {{0, 0, 10, 10}, {40, 20, 30, 10}}, {{60, 0}, {40, 20}}},
        {"right: not left of 0", &EditAllRibbon::moveToRight, {{-50, 0, 10, 10}, {-80, 20, 30, 10}}, {{-10, 0}, {-30, 20}}},
        {"top: the least y", &EditAllRibbon::moveToTop, {{0, 30, 10, 10}, {20, -5, 10, 30}}, {{0, -5}, {20, -5}}},
        {"bottom: not above 0", &EditAllRibbon::moveToBottom, {{0, -30, 10, 10}, {20, -50, 10, 20}}, {{0, -10}, {20, -20}}},
        {"horizontal centre of the span", &EditAllRibbon::moveToHorizontalCenter, {{0, 0, 10, 10}, {90, 0, 10, 10}}, {{45, 0}, {45, 0}}},
        {"vertical centre between the lowest top and highest bottom", &EditAllRibbon::moveToVerticalCenter,
         {{0, 0, 10, 100}, {20, 40, 10, 10}}, {{0, -5}, {20, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layers label(3);
        // The lock does not keep element 1 from being aligned: the second case still moves it from
        // 1200 to the cap. Tag 5 in the call is unknown and is skipped.
        label.lock(1);
        for (int i = 0; i < 2; ++i) {
            const QRectF& r = c.frames[i];
            label.place(i, r.x(), r.y(), r.width(), r.height());
        }
        (label.list.get()->*c.align)({0, 1, 5});
        for (int i = 0; i < 2; ++i) {
            const auto f = label.list->getTapRibbon(i)->refreshLocaltionState();
            EXPECT_DOUBLE_EQ(f.x, c.expected[i].x()) << i;
            EXPECT_DOUBLE_EQ(f.y, c.expected[i].y()) << i;
        }
        clock.advance(0);
        EXPECT_EQ(label.steps(), 2);
    }
}

} // namespace

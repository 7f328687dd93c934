// The editor board driven as the user drives it: text, serial and date frames that follow their
// text on screen, in the capture and in the print panel's board; exact font sizes; arc text
// beyond a full turn; snapping that keeps the element under the pointer; alignment steps.
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_commands.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/edit_serial_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_text_ribbon_widget.h"
#include "pages/edit/widget/ribbon/edit_time_ribbont_widget.h"
#include "keyboard/keyboard_focus.h"
#include "l10n/localize.h"
#include "support/fake_clock.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using GesDragDotRules::DragDot;

enum : int { kText = 0, kSerial = 1, kTime = 2, kShape = 3, kArc = 4, kLines = 5, kLine = 6, kTarget = 7 };

constexpr double kPxPerMM = 8.391732283464567;

QString lines(int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts.append(QString::number(i % 10));
    return parts.join(QStringLiteral("\\n"));
}

TemplateModel label()
{
    TemplateModel d = makeTemplateModel(QStringLiteral("fit"));
    d.width = 80;
    d.height = 60;
    d.rotation = 0;
    auto& t = ribbonTransformTool();
    d.ribbonData = t.getRibbonBaseModelToJson({
        // Stored frames one line high for texts that take two lines at their width.
        t.makeBaseModel(QStringLiteral(R"({"x":2,"y":2,"width":9,"height":3,"content":"No.007-A","fontSize":3})"), 1),
        t.makeBaseModel(QStringLiteral(
                            R"({"x":20,"y":2,"width":9,"height":3,"prefix":"No.","startValue":"007","incrementValue":1,"suffix":"-A","fontSize":3})"),
                        11),
        t.makeBaseModel(QStringLiteral(R"({"x":40,"y":2,"width":9,"height":3,"dateFormat":1,"timeFormat":1,"fontSize":3})"), 5),
        t.makeBaseModel(QStringLiteral(R"({"x":5,"y":30,"width":10,"height":10,"rotation":0,"shape":5,"isLock":false})"), 9),
        t.makeBaseModel(QStringLiteral(R"({"x":50,"y":30,"width":25,"height":25,"content":"ARC TEXT","fontSize":3,"textDir":2,"angel":400})"), 1),
        t.makeBaseModel(QStringLiteral(R"({"x":20,"y":12,"width":20,"height":4,"content":"%1","fontSize":1.5})").arg(lines(10)), 1),
        t.makeBaseModel(QStringLiteral(R"({"x":45,"y":12,"width":20,"height":4,"content":"12","fontSize":1.5})"), 1),
        t.makeBaseModel(QStringLiteral(R"({"x":30,"y":45,"width":10,"height":10,"rotation":0,"shape":5,"isLock":false})"), 9),
    });
    return d;
}

class EditorBoardFitTest : public ::testing::Test {
protected:
    EditorBoardFitTest()
    {
        Localize::load(LocaleId("en"));
        RibbonViewModels::registerAll();
        keyboardOnControlProvider().read()->set(false);
        tabs.homeSize = [] { return QSizeF(1600, 1000); };
        tabs.showHome = [](bool) {};
        tabs.addEditorModel(label());
        clock.advance(1000);
        model = tabs.boards().back();
        board = std::make_unique<EditorBoard>(model);
        board->toast = [](const QString&) {};
        board->resize(1600, 1000);
        board->show();
        QCoreApplication::processEvents();
        EditorBoardEX::zoomTemplate(board->holders(), 2);
        clock.advance(0);
    }
    ~EditorBoardFitTest() override
    {
        board.reset();
        tabs.closeEditoBoard(model->templateModel().localUUID);
        clock.advance(1000);
    }

    EditAllRibbon& list() { return *model->allRibbonProvider; }
    std::shared_ptr<EditRibbonBaseWidget> view(int tag) { return list().getTapRibbon(tag); }
    EditRibbonLocaltionWidget* frame(int tag) { return board->frameOf(view(tag)->ribbonUUID); }
    EditRibbonLocationModel location(int tag) { return view(tag)->localtionViewModel()->getLastState(); }
    int steps() { return int(list().recordProvider->state().nodes.size()); }
    double zoom() { return model->boardZoomProvider->state(); }
    // The height the element's text takes at a width, by its own view model.
    double textHeightAt(int tag, double width)
    {
        const auto v = view(tag);
        if (auto* text = dynamic_cast<EditTextRibbonWidget*>(v.get()))
            return text->textViewModel()->fitSize(width).height();
        if (auto* serial = dynamic_cast<EditSerialRibbonWidget*>(v.get()))
            return serial->textViewModel()->fitSize(width).height();
        if (auto* time = dynamic_cast<EditTimeRibbontWidget*>(v.get()))
            return time->textViewModel()->fitSize(width).height();
        return -1;
    }
    void click(int tag)
    {
        QTest::mouseClick(frame(tag), Qt::LeftButton, {}, frame(tag)->rect().center());
        clock.advance(300);
    }
    // Presses on the element, moves the pointer by `by` in `parts` even steps and releases.
    void drag(int tag, const QPoint& by, int parts)
    {
        EditRibbonLocaltionWidget* f = frame(tag);
        const QPoint start = f->geometry().center();
        QTest::mousePress(f, Qt::LeftButton, {}, start - f->pos());
        for (int i = 1; i <= parts; ++i)
            QTest::mouseMove(f, start + by * i / parts - f->pos());
        QTest::mouseRelease(f, Qt::LeftButton, {}, start + by - f->pos());
        clock.advance(0);
    }
    // Dark pixels of a picture inside a rectangle of it.
    static int ink(const QImage& picture, const QRect& area)
    {
        int dark = 0;
        for (int y = std::max(0, area.top()); y <= std::min(picture.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(picture.width() - 1, area.right()); ++x)
                dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }

    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
};

TEST_F(EditorBoardFitTest, TextSerialAndDateFramesTakeTheirTextsHeight)
{
    for (int tag : {kText, kSerial, kTime}) {
        SCOPED_TRACE(tag);
        const EditRibbonLocationModel stored = location(tag);
        EXPECT_DOUBLE_EQ(stored.height, 24);
        ASSERT_GT(textHeightAt(tag, stored.width), stored.height);  // two lines at 72 dots
    }
    clock.advance(400);
    for (int tag : {kText, kSerial, kTime}) {
        SCOPED_TRACE(tag);
        const EditRibbonLocationModel fitted = location(tag);
        EXPECT_DOUBLE_EQ(fitted.width, 72);
        EXPECT_DOUBLE_EQ(fitted.height, textHeightAt(tag, 72));
    }
    // No undo step: opening a label is no edit.
    EXPECT_EQ(steps(), 1);
}

TEST_F(EditorBoardFitTest, ANewTextShowsAllOfItsWords)
{
    list().addNewRibbon({ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":2,"y":40,"width":12,"height":3,"content":"Double-click the element to edit","fontSize":3})"), 1)});
    clock.advance(400);
    const auto added = list().getLastState().back();
    const EditRibbonLocationModel f = added->localtionViewModel()->getLastState();
    auto* text = dynamic_cast<EditTextRibbonWidget*>(added.get());
    ASSERT_TRUE(text);
    EXPECT_DOUBLE_EQ(f.height, text->textViewModel()->fitSize(f.width).height());
    EXPECT_GT(f.height, 3 * 24);
}

TEST_F(EditorBoardFitTest, NarrowingATextWithItsHandleGrowsItsHeight)
{
    clock.advance(400);
    click(kLine);
    const EditRibbonLocationModel before = location(kLine);
    BoardPoint* right = frame(kLine)->handleLayer().handle(DragDot::Right);
    ASSERT_TRUE(right);
    const QPoint start = right->rect().center();
    const QPoint startGlobal = right->mapToGlobal(start);
    QTest::mousePress(right, Qt::LeftButton, {}, start);
    // Narrower than one character: the text breaks into more lines.
    const int by = -int((before.width - 4) * zoom());
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(right, right->mapFromGlobal(startGlobal + QPoint(by * i / 4, 0)));
    QTest::mouseRelease(right, Qt::LeftButton, {}, right->mapFromGlobal(startGlobal + QPoint(by, 0)));
    clock.advance(0);
    const EditRibbonLocationModel after = location(kLine);
    ASSERT_LT(after.width, before.width);
    EXPECT_DOUBLE_EQ(after.height, textHeightAt(kLine, after.width));
}

TEST_F(EditorBoardFitTest, TheCaptureAndThePrintBoardShowTheSecondLine)
{
    // The stored frame ends at 16 + 24 dots; the second line lies below it.
    const QRect secondLine(16, 42, 72, 20);
    clock.advance(400);
    const QImage capture = board->canvas()->labelBoard()->capture(1);
    EXPECT_GT(ink(capture, secondLine), 10);

    // The print panel's board of the stored label fits before its first picture.
    PrintLabelBoard print(label(), {}, std::nullopt);
    const QImage printed = print.renderLabel(1, 0);
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(ink(printed, secondLine), 10);
    // The serial number of the same stored frame too.
    EXPECT_GT(ink(printed, secondLine.translated(18 * 8, 0)), 10);
}

TEST_F(EditorBoardFitTest, LineStepsFollowTheExactFontSize)
{
    clock.advance(400);
    // Ten lines and one line of 1.5 mm text (12.59 px, 13 when rounded): nine steps between.
    const double step = 1.38 * 1.5 * kPxPerMM;
    EXPECT_NEAR(location(kLines).height - location(kLine).height, 9 * step, 1e-6);
}

TEST_F(EditorBoardFitTest, ArcTextBeyondAFullTurnIsDrawn)
{
    clock.advance(400);
    const QImage capture = board->canvas()->labelBoard()->capture(1);
    const QRectF f = EditRibbonLocationModelRect::getRect(location(kArc))
                         .translated(-model->templateViewModelProvider->getLabelBgRect().topLeft());
    EXPECT_GT(ink(capture, f.toAlignedRect()), 20);
}

TEST_F(EditorBoardFitTest, ADragWithGuidesEndsWhereThePointerSays)
{
    ASSERT_TRUE(board->commands().guides()->isOpen);
    // On its way the shape passes over the edges of the texts and of the target.
    click(kShape);
    const EditRibbonLocationModel start = location(kShape);
    const QPoint by(2 * 33 * 8, 2 * 4 * 8);  // 33 mm right and 4 mm down at zoom 2, clear of every guide
    drag(kShape, by, 264);
    EXPECT_NEAR(location(kShape).x - start.x, by.x() / zoom(), 1e-6);
    EXPECT_NEAR(location(kShape).y - start.y, by.y() / zoom(), 1e-6);
}

TEST_F(EditorBoardFitTest, AFastStepFromAnAlignedPlaceMovesByTheStep)
{
    // Left edge on the target's: one step of 100 pixels leaves the guide at once.
    list().getTapRibbon(kShape)->localtionViewModel()->updateLeft(location(kTarget).x);
    click(kShape);
    const EditRibbonLocationModel start = location(kShape);
    drag(kShape, QPoint(100, 0), 1);
    EXPECT_NEAR(location(kShape).x - start.x, 100 / zoom(), 1e-6);
}

TEST_F(EditorBoardFitTest, ASlowDragNearAGuideEndsOnIt)
{
    click(kShape);
    // Up to 1 dot left of the target's left edge: the shape ends on it.
    const double gap = location(kTarget).x - location(kShape).x - 1;
    drag(kShape, QPoint(int(gap * zoom()), 0), int(gap * zoom()));
    EXPECT_NEAR(location(kShape).x, location(kTarget).x, 1e-6);
}

TEST_F(EditorBoardFitTest, AlignmentsRecordOneStepEvenWhenNoTagNamesAnElement)
{
    using Command = void (EditAllRibbon::*)(const QList<int>&);
    for (Command command : {&EditAllRibbon::moveToLeft, &EditAllRibbon::moveToRight, &EditAllRibbon::moveToTop,
                            &EditAllRibbon::moveToBottom, &EditAllRibbon::moveToHorizontalCenter,
                            &EditAllRibbon::moveToVerticalCenter}) {
        const int before = steps();
        (list().*command)({41, 42});
        clock.advance(0);
        EXPECT_EQ(steps(), before + 1);
    }
}

TEST_F(EditorBoardFitTest, TheDistributionGapIsSharedByTheNumberGiven)
{
    // Shape at 40 dots (80 wide), target at 240, shape moved to 400: 3 found of 4 given.
    list().getTapRibbon(kTarget)->localtionViewModel()->updateLeft(list().getLabelBgRect().left() + 200);
    list().getTapRibbon(kArc)->localtionViewModel()->updateLeft(list().getLabelBgRect().left() + 400);
    const double first = location(kShape).x + location(kShape).width;
    const double free = location(kArc).x - first;
    const double gap = (free - location(kTarget).width) / 3;
    list().horizontalDivideLayer({kShape, kTarget, kArc, 99});
    clock.advance(0);
    EXPECT_NEAR(location(kTarget).x, first + gap, 1e-9);
}

} // namespace

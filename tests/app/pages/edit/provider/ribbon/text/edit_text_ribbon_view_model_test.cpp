/*
 * Checks the text element's state holder, above all how it fits its frame to the text. The holder
 * listens to the frame it is given: a size change there makes it measure the text and correct the
 * other side. Horizontal text is measured directly, while vertical text waits for the size of the
 * rendered block and is corrected on the next frame, which the fake clock runs. The later tests
 * need no frame and cover the setters, line spacing, spreadsheet binding, JSON, undo and the
 * lookup by id.
 */
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"

#include "fake_clock.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

EditRibbonLocationModel frameOf(double width, double height, double rotation)
{
    EditRibbonLocationModel f;
    f.x = 100;
    f.y = 100;
    f.width = width;
    f.height = height;
    f.rotation = rotation;
    return f;
}

class TextFitting : public ::testing::Test {
protected:
    // Replaces the holder and the frame, so a test may call it twice. The frame is attached last,
    // when both exist. The directions used are 0 for horizontal, 1 for vertical and 2 for arc
    // text.
    void bind(int textDir, double width, double height, double rotation, const QString& content)
    {
        TextRibbonModel m;
        m.content = content;
        m.textDir = textDir;
        m.fontSize = 3;
        m.ribbonUUID = "text-1";
        holder = std::make_shared<EditTextRibbonViewModel>(m);
        frame = std::make_shared<RibbonLocaltionViewModel>(frameOf(width, height, rotation));
        holder->setLocationProvider(frame);
    }
    EditRibbonLocationModel now() { return frame->getLastState(); }

    // Declared before the holder and the frame, so it is destroyed after them and outlives any
    // timer they still hold.
    FakeClock clock;
    std::shared_ptr<EditTextRibbonViewModel> holder;
    std::shared_ptr<RibbonLocaltionViewModel> frame;
};

const QString kLong = "A label text that is long enough to wrap over several lines at small widths";

} // namespace

TEST_F(TextFitting, UprightHorizontalTextTakesTheHeightOfItsWrappedText)
{
    bind(0, 400, 10, 0, kLong);
    for (double width : {200.0, 120.0, 900.0, 400.0}) {
        SCOPED_TRACE(width);
        frame->updateW(width);
        EXPECT_DOUBLE_EQ(now().width, width);
        // Holds right after updateW, without moving the clock, because horizontal text is fitted
        // at once.
        EXPECT_DOUBLE_EQ(now().height, holder->fitSize(width).height());
    }
    EXPECT_GT(holder->fitSize(120).height(), holder->fitSize(900).height());
    // A height dragged by hand is measured again and snaps back.
    const double fitted = now().height;
    // The width is still 400 from the last round, so the measured height is the same as before the
    // drag.
    frame->updateH(fitted * 3);
    EXPECT_DOUBLE_EQ(now().height, fitted);
}

TEST_F(TextFitting, HorizontalTextOnItsSideMeasuresAlongItsHeight)
{
    bind(0, 10, 400, 90, kLong);
    frame->updateH(150);
    EXPECT_DOUBLE_EQ(now().height, 150);
    // At 90 degrees the lines run along the frame's height. 150 is therefore the wrapping width,
    // and the height of the wrapped text becomes the frame's width.
    EXPECT_DOUBLE_EQ(now().width, holder->fitSize(150).height());
}

TEST_F(TextFitting, VerticalTextTakesTheRenderedBlockWidthOnTheNextFrame)
{
    bind(1, 10, 300, 0, "VERTICAL");
    const VerticalTextLayout block = holder->verticalLayout(300);
    // Stands in for the rendering: the holder takes the block's size from the last report, not
    // from the frame.
    holder->wrapKey().report(block.size());
    frame->updateH(320);
    EXPECT_DOUBLE_EQ(now().width, 10);  // not before the next frame
    clock.advance(0);
    // The frame gets 0.001 more than the block, while wrapWidth() still returns the block's own
    // width.
    EXPECT_DOUBLE_EQ(now().width, block.size().width() + 0.001);
    EXPECT_DOUBLE_EQ(holder->wrapWidth(), block.size().width());

    // On its side the block's width becomes the frame's height.
    bind(1, 300, 10, 270, "VERTICAL");
    // The reported block is 42 wide; at 270 degrees this sets the frame's height, 42 + 0.001.
    holder->wrapKey().report(QSizeF(42, 280));
    frame->updateW(310);
    clock.advance(0);
    EXPECT_DOUBLE_EQ(now().height, 42.001);
}

TEST_F(TextFitting, VerticalRefitWithoutARenderedBlockChangesNothing)
{
    bind(1, 10, 300, 0, "VERTICAL");
    frame->updateH(320);
    // No block has been reported yet, so there is no width to take and the frame keeps its 10.
    holder->fitVerticalSize(0, true);
    clock.advance(10);
    EXPECT_DOUBLE_EQ(now().width, 10);
    // fitVerticalSize sets the block's width; the frame's reaction then adds the 0.001.
    holder->wrapKey().report(QSizeF(33, 100));
    holder->fitVerticalSize(0);
    clock.advance(0);
    EXPECT_DOUBLE_EQ(now().width, 33.001);
    // Once fitted, nothing moves any more.
    holder->fitVerticalSize(0);
    clock.advance(0);
    EXPECT_DOUBLE_EQ(now().width, 33.001);
    // No timer may be left: the correction changes the frame, the frame informs the holder, and
    // without an end to this the two would go on for ever.
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(TextFitting, ArcTextLeavesTheFrameAlone)
{
    bind(2, 100, 10, 0, kLong);
    // Both sides are changed by hand and the clock runs on, so neither a direct nor a delayed
    // correction goes unnoticed.
    frame->updateW(50);
    frame->updateH(70);
    clock.advance(100);
    EXPECT_DOUBLE_EQ(now().width, 50);
    EXPECT_DOUBLE_EQ(now().height, 70);
}

TEST_F(TextFitting, ContentChangeRefitsVerticalTextAtTheFrameRotation)
{
    bind(1, 10, 300, 90, "AB");
    holder->wrapKey().report(QSizeF(25, 60));
    // The text changes but the frame does not, so the refit has to come from updateContent itself.
    // It must use the frame's 90 degrees, otherwise the 25 would go to the width.
    holder->updateContent("ABC");
    EXPECT_EQ(holder->getContent(), "ABC");
    clock.advance(0);
    EXPECT_DOUBLE_EQ(now().height, 25.001);
}

TEST_F(TextFitting, ADisposedHolderStopsListening)
{
    bind(0, 400, 10, 0, kLong);
    const double before = now().height;
    // After this the frame lives on without the holder; at width 100 a listening holder would have
    // set the height of the wrapped text.
    holder->dispose();
    frame->updateW(100);
    EXPECT_DOUBLE_EQ(now().height, before);
}

TEST(EditTextRibbonViewModel, SettersChangeOneFieldEach)
{
    EditTextRibbonViewModel h(TextRibbonModel{});
    h.updateBold(true);
    h.updateItalic(true);
    h.updateUnderLine(true);
    h.updateStrikethrough(true);
    h.updateAntiWhite(true);
    h.updateFont("Serif");
    h.updateFontSize(1.5);  // the panel keeps sizes at 2 and more; the holder stores what it gets
    h.updateTextAlignment(2);
    h.updateTextDir(2);
    h.updateAngel(-360);
    h.updateWordSpacing(5);
    h.updatelineSpacing(-5);
    TextRibbonModel expected;
    expected.isBold = expected.isObliqueness = expected.isUnderline = expected.isStrikethrough = expected.antiWhite = true;
    expected.font = "Serif";
    expected.fontSize = 1.5;
    expected.textAlignment = 2;
    expected.textDir = 2;
    expected.angel = -360;
    expected.wordSpacing = 5;
    expected.lineSpacing = -5;
    // The whole model is compared, so a setter that also changed another field would fail.
    EXPECT_EQ(h.lastState(), expected);
}

TEST(EditTextRibbonViewModel, LineSpacingConvertsByTheDirection)
{
    struct Case {
        int textDir;
        double spacing;
        double height;
    };
    // The horizontal values agree with 1.38 × (1 + spacing / 5): 2.5 gives 1.38 × 1.5 = 2.07, and
    // -5 would give 0 but ends at 0.01. Vertical text takes spacing / 5, and arc text the spacing
    // unchanged.
    const Case cases[] = {{0, -5.0, 0.01}, {0, 0, 1.38}, {0, 2.5, 2.07}, {1, 2.5, 0.5}, {2, 2.5, 2.5}};
    for (const Case& c : cases) {
        TextRibbonModel m;
        m.textDir = c.textDir;
        EditTextRibbonViewModel h(m);
        EXPECT_DOUBLE_EQ(h.lineSpacingConvert(c.spacing), c.height) << c.textDir << " " << c.spacing;
    }
}

TEST(EditTextRibbonViewModel, BindingIsByFileName)
{
    TextRibbonModel m;
    m.content = "row 3";
    m.excelFileName = "sheet.xlsx";
    m.excelColumnName = "Name";
    m.excelColumCoordinate = "B";
    EditTextRibbonViewModel h(m);
    EXPECT_TRUE(h.hasBindExcel());
    h.unBindExcel();
    EXPECT_FALSE(h.hasBindExcel());
    // Unbinding clears the file, the column name and the coordinate but keeps the text last shown.
    EXPECT_EQ(h.lastState().content, "row 3");
    EXPECT_TRUE(h.lastState().excelColumnName.isEmpty() && h.lastState().excelColumCoordinate.isEmpty());
    // The column name and coordinate are still set in m; without a file name they do not count as
    // a binding.
    m.excelFileName.clear();
    EXPECT_FALSE(EditTextRibbonViewModel(m).hasBindExcel());
}

TEST(EditTextRibbonViewModel, JsonTakesTheFrameAndOtherFieldsFromTheState)
{
    TextRibbonModel m;
    m.content = "Hi";
    m.x = 1;
    m.width = 28;
    m.isLock = false;
    EditTextRibbonViewModel h(m);
    EditRibbonLocationModel frame;
    frame.x = 5;
    frame.y = 6;
    frame.width = 40;
    frame.height = 7;
    frame.rotation = 90;
    frame.isLock = true;
    // The model's x of 1, width of 28 and open lock differ from the frame on purpose, to show that
    // the frame wins for these fields.
    const auto json = nlohmann::json::parse(h.jsonModel(frame).toStdString());
    EXPECT_EQ(json["x"], 5);
    EXPECT_EQ(json["y"], 6);
    EXPECT_EQ(json["width"], 40);
    EXPECT_EQ(json["height"], 7);
    EXPECT_EQ(json["rotation"], 90);
    EXPECT_EQ(json["isLock"], true);
    EXPECT_EQ(json["content"], "Hi");
    EXPECT_EQ(h.lastState(), m);  // the state keeps its own frame
}

TEST(EditTextRibbonViewModel, UndoRestoresAModelOfItsOwnKindOnly)
{
    EditTextRibbonViewModel h(TextRibbonModel{});
    TextRibbonModel recorded;
    recorded.content = "recorded";
    h.updateModel(RibbonModel(recorded));
    EXPECT_EQ(h.getContent(), "recorded");
    // A model of another kind is ignored, so the text restored before it stays.
    h.updateModel(RibbonModel(BarcodeRibbonModel{}));
    EXPECT_EQ(h.getContent(), "recorded");
}

TEST(EditTextRibbonViewModel, FamilyKeepsElementsApartByTheirUUID)
{
    TextRibbonModel a;
    a.ribbonUUID = "a";
    // The copy differs from a in its id alone, so nothing else can keep the two holders apart.
    TextRibbonModel b = a;
    b.ribbonUUID = "b";
    auto& family = editTextRibbonViewModelProvider();
    // Both subscriptions are held until the end of the test, so the holders are being watched
    // while they are compared.
    auto subA = family.watch(a, [](const TextRibbonModel&) {});
    auto subB = family.watch(b, [](const TextRibbonModel&) {});
    EXPECT_NE(family.read(a), family.read(b));
    EXPECT_EQ(family.read(a), family.read(TextRibbonModel(a)));
}

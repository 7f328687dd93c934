/*
 * Checks what the board really paints for texts and codes, by looking at its captured picture. The
 * fixture opens a label from JSON elements, builds a board on the model and offers the drawn
 * elements together with their place in the capture. One test looks for ink and reads the codes
 * back with a code reader; the other expects invalid codes to report an error and to leave nothing
 * readable. A test has to call open before it uses the other helpers.
 */
#include "pages/edit/editor_board/editor_board.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "support/fake_clock.h"

#include "code/code_reader.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

EditRibbonBaseModel element(const QString& json, RibbonType type)
{
    return ribbonTransformTool().makeBaseModel(json, int(type));
}

// A 60 × 60 mm label opened through the workspace, drawn by the board's own capture.
class RibbonBoardElementTest : public ::testing::Test {
protected:
    void open(const QList<EditRibbonBaseModel>& elements)
    {
        RibbonViewModels::registerAll();
        tabs.homeSize = [] { return QSizeF(1400, 900); };
        tabs.showHome = [](bool) {};
        TemplateModel d = makeTemplateModel(QStringLiteral("renderers"));
        d.width = 60;
        d.height = 60;
        d.rotation = 0;
        d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(elements);
        tabs.addEditorModel(d);
        clock.advance(1000);
        model = tabs.boards().back();
        board = std::make_unique<EditorBoard>(model);
        board->resize(1400, 900);
    }
    ~RibbonBoardElementTest() override
    {
        // The board goes first, since it was built on the model whose tab is closed next. The
        // model is null if a test ended before open had set it.
        board.reset();
        if (model)
            tabs.closeEditoBoard(model->templateModel().localUUID);
        clock.advance(1000);
    }

    // Keeps the scene's order and length, so index i is the i-th scene element. An element of
    // another class would appear as a null pointer.
    QList<std::shared_ptr<const RibbonBoardElement>> drawn() const
    {
        QList<std::shared_ptr<const RibbonBoardElement>> list;
        for (const auto& e : board->canvas()->labelBoard()->scene().elements)
            list.append(std::dynamic_pointer_cast<const RibbonBoardElement>(e));
        return list;
    }
    // The capture at 8 dots a millimetre, and an element's frame in it.
    QImage capture() const { return board->canvas()->labelBoard()->capture(1); }
    // The frame is in board coordinates and the capture starts at the label's corner, so the
    // label's offset is taken off. toAlignedRect rounds outwards, so no part of the element is cut
    // away.
    QRect inCapture(const RibbonBoardElement& e) const
    {
        const QRectF label = model->templateViewModelProvider->getLabelBgRect();
        return e.frame().translated(-label.topLeft()).toAlignedRect();
    }

    // Members are destroyed in reverse order, so the clock, declared first, outlives the workspace
    // and the board.
    FakeClock clock;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    std::unique_ptr<EditorBoard> board;
};

// Counts pixels with a grey value under 100, so pale edge smoothing is left out. The bounds are
// inclusive because QRect's right and bottom are the last pixels inside. The area must lie within
// the image.
int inkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

} // namespace

TEST_F(RibbonBoardElementTest, EveryTextAndCodeKindIsDrawnForReal)
{
    open({element(R"({"x":2,"y":2,"width":40,"height":8,"content":"Hello","fontSize":4})", RibbonType::text),
          element(R"({"x":2,"y":12,"width":40,"height":8,"prefix":"N","startValue":"007","suffix":"","incrementValue":5,"fontSize":4})",
                  RibbonType::serial),
          element(R"({"x":2,"y":22,"width":50,"height":15,"content":"12345","encondingType":6,"fontSize":2.4,"style":2})",
                  RibbonType::barcode),
          element(R"({"x":2,"y":38,"width":20,"height":20,"content":"h\u00e9llo","encodingType":0})", RibbonType::qrcode)});
    const auto elements = drawn();
    ASSERT_EQ(elements.size(), 4);
    const QImage picture = capture();
    // 60 mm at 8 dots each is 480 pixels.
    ASSERT_EQ(picture.size(), QSize(480, 480));
    picture.save(QStringLiteral("/tmp/i15r/board_kinds.png"));

    // The texts leave ink inside their boxes; the stand-in outline would leave it on the edge only.
    for (int i : {0, 1}) {
        const QRect box = inCapture(*elements.at(i));
        EXPECT_GT(inkPixels(picture, box.adjusted(2, 2, -2, -2)), 50) << i;
        // A strip from 20 to 3 pixels short of the right edge has to stay empty: the short
        // contents end well before it, and the edge itself is kept out.
        EXPECT_EQ(inkPixels(picture, QRect(box.right() - 20, box.top() + 2, 18, box.height() - 4)), 0) << i;
    }
    // The five digits are filled up with zeros to twelve and get a check digit: 1 + 3 + 5 plus
    // three times 2 + 4 is 27, and 3 more makes 30.
    EXPECT_EQ(CodeReader::read(picture.copy(inCapture(*elements.at(2)))), "1234500000003");
    EXPECT_EQ(CodeReader::read(picture.copy(inCapture(*elements.at(3)))), std::string(u8"h\u00e9llo", u8"h\u00e9llo" + 6));
    for (const auto& e : elements) {
        EXPECT_TRUE(e->contentError().isEmpty());
        EXPECT_TRUE(e->toolTip().isEmpty());
    }
}

TEST_F(RibbonBoardElementTest, InvalidCodesAreFlaggedForPrinting)
{
    // This barcode has letters among its digits.
    open({element(R"({"x":2,"y":2,"width":40,"height":15,"content":"12AB567","encondingType":5,"fontSize":2.4,"style":2})",
                  RibbonType::barcode),
          element(R"({"x":2,"y":20,"width":20,"height":20,"content":"","encodingType":0})", RibbonType::qrcode)});
    const auto elements = drawn();
    ASSERT_EQ(elements.size(), 2);
    const QImage picture = capture();
    for (const auto& e : elements) {
        EXPECT_FALSE(e->contentError().isEmpty());
        // The tooltip must be made from the same error that contentError reports, so the hint on
        // the board and the flag for printing agree.
        EXPECT_EQ(e->toolTip(), CodeErrorMark::tooltip(e->contentError()));
        EXPECT_EQ(CodeReader::read(picture.copy(inCapture(*e))), "<unreadable>");
    }
}

// Undo and redo of a quarter turn through the real window, for the kinds whose frame follows
// their text (text, serial number, date and time): Ctrl+Z gives back the frame the element had
// before Ctrl+T, and Ctrl+Y the frame Ctrl+T gave it.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_transform_tool.h"
#include "support/editor_board_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TurnCase {
    const char* name;
    int type;
    // The element's record; 30 mm wide at (10, 25) on a 50 × 40 mm label.
    const char* data;
};

void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.name;
}

const TurnCase kTurnCases[] = {
    {"text", 1,
     R"({"x":10,"y":25,"width":30,"height":4,"rotation":0,"content":"Turned text","fontSize":3,"textDir":0,)"
     R"("isLock":false})"},
    {"serial", 11,
     R"({"x":10,"y":25,"width":30,"height":4,"rotation":0,"prefix":"No ","startValue":"0001","suffix":"",)"
     R"("incrementValue":1,"fontSize":3,"textDir":0,"isLock":false})"},
    {"time", 5,
     R"({"x":10,"y":25,"width":30,"height":4,"rotation":0,"dateFormat":1,"dateFormatType":1,"timeFormat":0,)"
     R"("timeFormatType":0,"realTime":false,"timestamp":1700000000,"fontSize":3,"textDir":0,"isLock":false})"},
};

class UndoJourney : public ::testing::TestWithParam<TurnCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }

    EditorBoardModel& model() { return *editor.board()->model(); }
    // The element's frame as the label stores it: unturned, millimetres from the label's corner.
    EditRibbonLocationModel frame(int tag)
    {
        return model().allRibbonProvider->getTapRibbon(tag)->localtionViewModel()->oringalLocationModel();
    }
    // Ctrl with the key, then past the undo list's re-applying and the text's refit.
    void ctrl(Qt::Key key)
    {
        editor.pressCtrl(key);
        editor.releaseCtrl(key);
        app.advance(500);
    }

    JourneyApp app;
    EditorJourney editor{app};
};

void expectFrame(const EditRibbonLocationModel& now, const EditRibbonLocationModel& expected)
{
    EXPECT_NEAR(now.x, expected.x, 0.01);
    EXPECT_NEAR(now.y, expected.y, 0.01);
    EXPECT_NEAR(now.width, expected.width, 0.01);
    EXPECT_NEAR(now.height, expected.height, 0.01);
    EXPECT_NEAR(now.rotation, expected.rotation, 0.01);
    EXPECT_EQ(now.position, expected.position);
    EXPECT_EQ(now.isLock, expected.isLock);
}

} // namespace

TEST_P(UndoJourney, UndoGivesBackTheFrameBeforeATurnAndRedoTheFrameAfterIt)
{
    const TurnCase& c = GetParam();
    const EditRibbonBaseModel element = ribbonTransformTool().makeBaseModel(QString::fromUtf8(c.data), c.type);
    ASSERT_TRUE(editor.open(boardLabel(QStringLiteral("turn"), 50, 40, {element})));
    const auto views = model().allRibbonProvider->getLastState();
    ASSERT_EQ(views.size(), 1);
    const int tag = views.front()->tag();
    ctrl(Qt::Key_A);
    ASSERT_EQ(model().tapRibbonProvider->getTapRibbosTags(), QList<int>{tag});

    const EditRibbonLocationModel before = frame(tag);
    ctrl(Qt::Key_T);
    const EditRibbonLocationModel turned = frame(tag);
    ASSERT_NEAR(turned.rotation, 90, 0.01);
    ASSERT_TRUE(model().allRibbonProvider->recordProvider->hasUndo());

    // Twice, so that a redo is also undone again from its own state.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ctrl(Qt::Key_Z);
        {
            SCOPED_TRACE("after Ctrl+Z");
            expectFrame(frame(tag), before);
        }
        ctrl(Qt::Key_Y);
        {
            SCOPED_TRACE("after Ctrl+Y");
            expectFrame(frame(tag), turned);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TextKinds, UndoJourney, ::testing::ValuesIn(kTurnCases),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// A barcode and a 2-D code added with the editor's add-element bar and turned with the rotate
// command, as a user does: at their new size they carry no error mark at any quarter turn and
// scan from the board's export; shrunk below one dot a module they carry it, turned or not.
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "code/code_reader.h"
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/provider/edit_all_editor_board_view_model_keyboard.h"

#include <QDir>
#include <QImage>

namespace {

class CodeEditorPageTest : public EditorPageFixture {
protected:
    LabelBoard* labelBoard() const { return page->board()->canvas()->labelBoard(); }
    NewRibbonToolWidget* bar() const { return page->board()->addElementBar()->findChild<NewRibbonToolWidget*>(); }

    // Presses the bar's button and waits for the new element to be selected.
    int add(NewRibbonToolWidget::Button which)
    {
        bar()->press(which);
        clock.advance(200);
        const QList<int> selected = model->tapRibbonProvider->getTapRibbosTags();
        return selected.size() == 1 ? selected.first() : -1;
    }
    const RibbonBoardElement* drawn(int tag) const
    {
        for (const auto& element : labelBoard()->scene().elements)
            if (element && element->tag() == tag)
                return dynamic_cast<const RibbonBoardElement*>(element.get());
        return nullptr;
    }
    // The element's frame in the label's own capture at `ratio` pixels per board unit.
    QImage exported(int tag, double ratio, const QString& keepAs) const
    {
        const QImage whole = labelBoard()->capture(ratio);
        if (const QString dir = qEnvironmentVariable("QV_KEEP_CODE_EXPORTS"); !dir.isEmpty()) {
            whole.save(QDir(dir).filePath(keepAs + QStringLiteral(".png")));
            page->grab().save(QDir(dir).filePath(keepAs + QStringLiteral("-screen.png")));
        }
        const QRectF frame = drawn(tag)->frame().translated(-labelBoard()->scene().labelRect.topLeft());
        return whole.copy(QRectF(frame.topLeft() * ratio, frame.size() * ratio).toAlignedRect());
    }
    static bool showsErrorMark(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 200 && c.red() > 200 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        return false;
    }
};

} // namespace

TEST_F(CodeEditorPageTest, NewCodesTurnedByTheUserScanAndCarryNoMarkUntilTheirBoxIsTooSmall)
{
    struct Case {
        NewRibbonToolWidget::Button button;
        const char* name;
        QSizeF tooSmall;  // its own frame in board units, where not one dot a module fits
    };
    const Case cases[] = {
        {NewRibbonToolWidget::barcode, "barcode", {80, 80}},  // Code 128 of 10 digits needs 102 dots across
        {NewRibbonToolWidget::qrcode, "qr", {16, 16}},        // 21 modules and the quiet zone need 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int tag = add(c.button);
        ASSERT_GE(tag, 0);
        const auto view = model->allRibbonProvider->getTapRibbon(tag);
        ASSERT_TRUE(view);
        const QSizeF own = drawn(tag)->frame().size();
        for (const int turn : {90, 180, 270, 0}) {
            SCOPED_TRACE(turn);
            EditAllEditorBoardViewModelKeyboard::rotationSelectRibbon(tabs);  // Ctrl+T
            const RibbonBoardElement* element = drawn(tag);
            ASSERT_TRUE(element);
            ASSERT_EQ(element->rotation(), turn);
            // The frame turns on the board; the code keeps its own box.
            EXPECT_EQ(element->frame().size(), turn % 180 ? own.transposed() : own);
            EXPECT_EQ(element->contentError(), QString());
            EXPECT_EQ(element->toolTip(), QString());
            for (const double ratio : {1.0, 1.5}) {
                const QImage code = exported(tag, ratio, QStringLiteral("editor-%1-%2-%3").arg(c.name).arg(turn).arg(ratio * 8));
                EXPECT_FALSE(showsErrorMark(code));
                EXPECT_EQ(CodeReader::read(code, false), "1234567890") << ratio * 8 << " dots/mm";
            }
        }
        // Shrunk as a drag of the resize handle does, then turned: marked at every turn.
        const QRectF frame = drawn(tag)->frame();
        view->localtionViewModel()->updateRect(QRectF(frame.topLeft(), c.tooSmall));
        for (const int turn : {90, 180, 270, 0}) {
            SCOPED_TRACE(turn);
            EditAllEditorBoardViewModelKeyboard::rotationSelectRibbon(tabs);
            const RibbonBoardElement* element = drawn(tag);
            EXPECT_NE(element->contentError(), QString());
            EXPECT_EQ(element->toolTip(), QStringLiteral("编码错误 请检查"));
            EXPECT_TRUE(showsErrorMark(exported(tag, 1.5, QStringLiteral("editor-%1-small-%2").arg(c.name).arg(turn))));
        }
        // Back to a roomy box, the mark goes.
        view->localtionViewModel()->updateRect(QRectF(frame.topLeft(), frame.size()));
        EXPECT_EQ(drawn(tag)->contentError(), QString());
    }
}

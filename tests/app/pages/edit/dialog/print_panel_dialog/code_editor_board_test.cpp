// A barcode and a 2-D code added and turned on the real editor board as a user does (the
// add-element bar's new elements, the rotate command): at their new size they carry no error
// mark at any quarter turn and scan from the board's export; shrunk below one dot a module they
// carry it, turned or not.
#include "pages/edit/editor_board/editor_board.h"

#include "code/code_reader.h"
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model_keyboard.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "support/editor_board_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

// An open, empty 50 × 30 mm label on its editor board.
class CodeEditorBoardTest : public EditorBoardFixture {
protected:
    CodeEditorBoardTest()
    {
        RibbonViewModels::registerAll();
        open(boardLabel(QStringLiteral("codes"), 50, 30), QSize(1400, 900));
    }

    LabelBoard* labelBoard() const { return board->canvas()->labelBoard(); }
    // What the add-element bar's button adds; the new element is selected.
    int add(const EditRibbonBaseModel& wrapper)
    {
        model->allRibbonProvider->addNewRibbon({wrapper});
        clock.advance(200);
        const QList<int> selected = model->tapRibbonProvider->getTapRibbosTags();
        return selected.size() == 1 ? selected.first() : -1;
    }
    // The element's frame in the label's export at `ratio` pixels per board unit; kept with a
    // grab of the board on request.
    QImage exportOf(int tag, double ratio, const QString& keepAs)
    {
        QCoreApplication::processEvents();
        const QImage whole = labelBoard()->capture(ratio);
        if (const QString dir = qEnvironmentVariable("QV_KEEP_CODE_EXPORTS"); !dir.isEmpty()) {
            whole.save(QDir(dir).filePath(keepAs + QStringLiteral(".png")));
            board->grab().save(QDir(dir).filePath(keepAs + QStringLiteral("-board.png")));
        }
        const QRectF frame = drawn(tag)->frame().translated(-labelBoard()->scene().labelRect.topLeft());
        return whole.copy(QRectF(frame.topLeft() * ratio, frame.size() * ratio).toAlignedRect());
    }
    static bool marked(const QImage& image)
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

TEST_F(CodeEditorBoardTest, NewCodesTurnedByTheUserScanAndCarryNoMarkUntilTheirBoxIsTooSmall)
{
    struct Case {
        const char* name;
        EditRibbonBaseModel wrapper;
        QSizeF tooSmall;  // its own frame in board units, where not one dot a module fits
    };
    const Case cases[] = {
        {"barcode", makeBaseBarcodeModel(), {80, 80}},  // Code 128 of 10 digits needs 102 dots across
        {"qr", makeBaseQrModel(), {16, 16}},            // 21 modules and the quiet zone need 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int tag = add(c.wrapper);
        ASSERT_GE(tag, 0);
        const auto view = model->allRibbonProvider->getTapRibbon(tag);
        ASSERT_TRUE(view);
        // Moved 10 mm right and down with the arrow keys' command, so every turn stays on the label.
        EditAllEditorBoardViewModelKeyboard::selectRibbonMoveLRTD(tabs, 80, 80);
        clock.advance(200);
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
                const QImage code = exportOf(tag, ratio, QStringLiteral("board-%1-%2-%3").arg(c.name).arg(turn).arg(ratio * 8));
                EXPECT_FALSE(marked(code));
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
            ASSERT_TRUE(element);
            EXPECT_NE(element->contentError(), QString());
            EXPECT_EQ(element->toolTip(), QStringLiteral("编码错误 请检查\n") + element->contentError());
            EXPECT_TRUE(marked(exportOf(tag, 1.5, QStringLiteral("board-%1-small-%2").arg(c.name).arg(turn))));
        }
        // Back to its roomy box, the mark goes.
        view->localtionViewModel()->updateRect(frame);
        EXPECT_EQ(drawn(tag)->contentError(), QString());
        model->allRibbonProvider->deleteRibbon({tag});
        clock.advance(200);
    }
}

/*
 * Checks the QR panel against a live element: choosing a type, typing content and binding a column
 * must leave the right record, frame and number of undo steps. The fixture adds a QR element, and
 * the tests act through the panel or its editor, then read the outcome back from the element's
 * view models. Time moves only through clock.advance, so a debounce or a delayed step can be
 * pinned to the millisecond. Frames are in board units, 8 to the millimetre, while the JSON gives
 * millimetres.
 */
#include "pages/edit/widget/ribbon_control_tool/edit_tool_qr_widget.h"

#include "app/pages/edit/widget/ribbon_control_tool/element_panel_fixture.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"
#include "pages/edit/widget/ribbon_control_tool/code_content_box.h"
#include "pages/edit/widget/ribbon_control_tool/excel_source_block.h"
#include "widget/input/text_input_box.h"

#include <QPlainTextEdit>

#include <cmath>

namespace {

// Rows of the type list: QR, PDF417, Data Matrix, Aztec.
enum Row { kQr = 0, kPdf417 = 1, kDataMatrix = 2, kAztec = 3 };

class QrPanelTest : public ElementPanelFixture {
protected:
    QrPanelTest()
    {
        qr = std::dynamic_pointer_cast<EditQrRibbonWidget>(
            add(R"({"x":5,"y":4,"width":25,"height":15,"content":"hello","encodingType":1})", 3));
        panel = panelOf<EditToolQrWidget>(qr);
    }
    // Returns a copy, so a test can edit it and hand it back through updateModel, as the
    // bound-code test does.
    QrRibbonModel record() const { return qr->qrViewModel()->lastState(); }
    void setFrame(double w, double h) { qr->localtionViewModel()->updateSize(QSizeF(w, h)); }
    // The expected PDF417 width, worked out apart from the panel: one row per started 16
    // characters, then 38 / (2 × rows + 6) times the height. Five characters make one row, 38 / 8
    // = 4.75, so 570 at height 120; 17 make two rows, 38 / 10 = 3.8, so 228 at height 60.
    static double pdf417Width(int characters, double height)
    {
        return 38.0 / (2 * std::ceil(characters / 16.0) + 6) * height;
    }

    std::shared_ptr<EditQrRibbonWidget> qr;
    EditToolQrWidget* panel = nullptr;
};

TEST_F(QrPanelTest, ATypeChangeSquaresTheFrameToTheSmallerSideCappedAt150)
{
    ASSERT_TRUE(panel);
    struct Case {
        double w, h;
        int row;
        int type;
        double side;
    };
    // The stored type is the list row plus one. The side is the least of width, height and 150:
    // 300 × 400 gives 150, 90 × 140 gives 90. The last case shows that a frame already square
    // still gets its step.
    const Case cases[] = {{200, 120, kDataMatrix, 3, 120}, {300, 400, kAztec, 4, 150}, {90, 140, kQr, 1, 90},
                          {150, 150, kQr, 1, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        setFrame(c.w, c.h);
        const EditRibbonLocationModel before = frameOf(qr);
        const int steps0 = steps();
        panel->chooseType(c.row);
        EXPECT_EQ(record().encodingType, c.type);
        EXPECT_EQ(qr->ribbonCombinedProvider->state().qr_type, std::optional<int>(c.type));
        const EditRibbonLocationModel after = frameOf(qr);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(after.width, c.side);
        EXPECT_EQ(after.height, c.side);
        // Type and frame were checked before any time passed, so they change at once; the undo
        // step alone waits for the full 100 ms.
        clock.advance(99);
        EXPECT_EQ(steps(), steps0);
        clock.advance(1);
        EXPECT_EQ(steps(), steps0 + 1);
    }
}

TEST_F(QrPanelTest, Pdf417KeepsTheHeightAndTakesItsWidthThenQrSquaresAgain)
{
    setFrame(120, 120);
    panel->chooseType(kPdf417);
    EXPECT_EQ(record().encodingType, 2);
    EXPECT_DOUBLE_EQ(frameOf(qr).height, 120);
    EXPECT_NEAR(frameOf(qr).width, pdf417Width(5, 120), 1e-9);
    panel->chooseType(kQr);
    // PDF417 left the frame at 570 × 120, so squaring it by the smaller side gives 120 again.
    const double side = std::min(pdf417Width(5, 120), 120.0);
    EXPECT_NEAR(frameOf(qr).width, side, 1e-9);
    EXPECT_NEAR(frameOf(qr).height, side, 1e-9);
}

// A code switched to PDF417 in the panel takes the PDF417 width at its height; where that width
// would take it past the label's right edge (a new code's default place), it moves back inside.
TEST_F(QrPanelTest, Pdf417SwitchedInThePanelStaysInsideTheLabel)
{
    struct Case {
        const char* name;
        const char* json;
        bool moves;
    };
    // In millimetres, ten characters at height 10 need 47.5, so the first code would end at 52.5
    // and has to move. The third needs 4.75 × 6 = 28.5 and would end at 30.5, so its x stays.
    const Case cases[] = {
        {"a new code's defaults", R"({"x":5,"y":5,"width":10,"height":10,"content":"1234567890","encodingType":1})", true},
        {"at the right edge", R"({"x":44,"y":12,"width":6,"height":6,"content":"QV-42","encodingType":1})", true},
        {"room enough", R"({"x":2,"y":5,"width":6,"height":6,"content":"QV-42","encodingType":1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto code = std::dynamic_pointer_cast<EditQrRibbonWidget>(add(c.json, 3));
        auto* codePanel = panelOf<EditToolQrWidget>(code);
        ASSERT_TRUE(codePanel);
        const EditRibbonLocationModel before = frameOf(code);
        codePanel->chooseType(kPdf417);
        clock.advance(200);
        const EditRibbonLocationModel after = frameOf(code);
        const QRectF label = model->allRibbonProvider->getLabelBgRect();
        const QString content = code->qrViewModel()->getContent();
        EXPECT_GE(after.height, before.height);
        // The ratio is compared rather than the width, because the check above lets the height
        // grow.
        EXPECT_NEAR(after.width / after.height, pdf417Width(int(content.size()), 1), 1e-9);
        EXPECT_LE(after.x + after.width, label.right() + 1e-6);
        EXPECT_GE(after.x, label.left() - 1e-6);
        EXPECT_EQ(after.x != before.x, c.moves);
        EXPECT_EQ(after.y, before.y);
    }
}

TEST_F(QrPanelTest, ContentIsAppliedOnce400msAfterTheLastKeyAndRecordedOnLeaving)
{
    setFrame(120, 60);
    panel->chooseType(kPdf417);
    clock.advance(200);
    select({textView()});
    // Fetched again after the selection changed, so that the editor used below belongs to the
    // current panel.
    panel = panelOf<EditToolQrWidget>(qr);
    QPlainTextEdit* editor = panel->contentBox()->box()->editor();
    editor->setFocus();
    editor->selectAll();
    QCoreApplication::processEvents();
    const int steps0 = steps();
    int contentChanges = 0;
    auto watch = qr->qrViewModel()->watch([&](const QrRibbonModel&) { ++contentChanges; });
    const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The first key replaces the selected "hello". Each later key comes 100 ms after the one
    // before, inside the 400 ms wait, and so restarts it.
    for (const QChar key : typed.left(5)) {
        QTest::keyClicks(editor, QString(key));
        clock.advance(100);
    }
    // 17 characters: two rows of 16, a new width.
    QTest::keyClicks(editor, typed.mid(5, 12));
    clock.advance(399);
    EXPECT_EQ(record().content, QStringLiteral("hello"));
    clock.advance(1);
    EXPECT_EQ(record().content, typed.left(17));
    EXPECT_EQ(contentChanges, 1);
    // The second row narrows the code at the same height, from 4.75 × 60 = 285 to 3.8 × 60 = 228.
    EXPECT_NEAR(frameOf(qr).width, pdf417Width(17, 60), 1e-9);
    EXPECT_DOUBLE_EQ(frameOf(qr).height, 60);
    EXPECT_EQ(steps(), steps0);
    // A click outside takes the focus from the editor, and that is what records the step.
    QTest::mouseClick(page->board()->layerBar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    clock.advance(200);
    EXPECT_EQ(steps(), steps0 + 1);
}

TEST_F(QrPanelTest, LeavingTheFieldBeforeTheDebounceKeepsWhatWasTypedInTheStep)
{
    QPlainTextEdit* editor = panel->contentBox()->box()->editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    QTest::keyClicks(editor, QStringLiteral(" world"));
    clock.advance(100);
    QTest::mouseClick(page->board()->layerBar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(record().content, QStringLiteral("hello world"));
    // Runs well past the 400 ms wait, so a timer left over from typing would have fired before
    // undo is tried.
    clock.advance(1000);
    // The step holds the typed text: undo goes back before it, redo brings it again.
    ASSERT_TRUE(model->allRibbonProvider->undoRecord());
    clock.advance(200);
    EXPECT_EQ(record().content, QStringLiteral("hello"));
    ASSERT_TRUE(model->allRibbonProvider->redoRecord());
    clock.advance(200);
    EXPECT_EQ(record().content, QStringLiteral("hello world"));
}

TEST_F(QrPanelTest, EmptyContentIsKeptAndShownRed)
{
    QPlainTextEdit* editor = panel->contentBox()->box()->editor();
    editor->setFocus();
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    clock.advance(400);
    EXPECT_EQ(record().content, QString());
    EXPECT_TRUE(panel->contentBox()->showsError());
}

TEST_F(QrPanelTest, OverlongPdf417ContentKeepsTheElementUsable)
{
    setFrame(120, 60);
    panel->chooseType(kPdf417);
    const double width = frameOf(qr).width;
    qr->qrViewModel()->updateContent(QString(1500, QLatin1Char('x')));
    select({textView()});
    panel = panelOf<EditToolQrWidget>(qr);
    panel->chooseType(kPdf417);
    // By the formula 1500 characters would make 94 rows and a strip under 12 wide. The frame keeps
    // its 285 instead, and the content is marked invalid.
    EXPECT_DOUBLE_EQ(frameOf(qr).width, width);
    EXPECT_TRUE(qr->qrViewModel()->isContentInvalid());
    panel->chooseType(kQr);
    EXPECT_DOUBLE_EQ(frameOf(qr).height, std::min(width, 60.0));
}

TEST_F(QrPanelTest, ABoundCodeShowsNoFieldAndManualInputBringsItBackWithTheRowValue)
{
    ExcelRibbonModel sheet;
    sheet.fileName = QStringLiteral("data.csv");
    addSpreadsheet(sheet);
    clock.advance(200);
    panel = panelOf<EditToolQrWidget>(qr);
    QrRibbonModel bound = record();
    bound.content = QStringLiteral("https://example.org/7");
    bound.excelFileName = sheet.fileName;
    bound.excelColumnName = QStringLiteral("Link");
    bound.excelColumCoordinate = QStringLiteral("B");
    qr->qrViewModel()->updateModel(bound);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->contentBox()->box());
    // Source 1 is manual input. The field must be back as soon as the call returns, since no
    // events are processed before the check.
    panel->sourceBlock()->chooseSource(1);
    ASSERT_TRUE(panel->contentBox()->box());
    EXPECT_EQ(panel->contentBox()->box()->editor()->toPlainText(), QStringLiteral("https://example.org/7"));
}

} // namespace

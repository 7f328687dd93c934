// Codes on an open label, through the real window: the pointer resting on a code that cannot be
// drawn brings up the tooltip that says why, where the user hovers; a code type chosen from the
// panel's drop-down keeps the element's frame unless the code would not print in it, and never
// takes the frame past the label's edge.
#include "app/journeys/editor_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/editor_board/ribbon_board_element.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "pages/edit/widget/ribbon_control_tool/code_content_box.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_barcode_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_qr_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_table_widget.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/ribbon_control_tool/style_btn.h"
#include "widget/arrow_list_button.h"
#include "widget/input/text_input_box.h"
#include "widget/drop_down_list.h"
#include "widget/qty/input_num_widget.h"
#include "widget/qty/input_qty.h"
#include "widget/qty/qty_step_button.h"
#include "widget/views/label_widget.h"
#include "widget/views/switch_button.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

EditRibbonBaseModel barcode(double x, double y, double w, double h, const char* content, int type, double rotation = 0)
{
    return ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":%5,"content":"%6","encondingType":%7,"fontSize":2.4,"style":2})")
            .arg(x).arg(y).arg(w).arg(h).arg(rotation).arg(QString::fromUtf8(content)).arg(type),
        int(RibbonType::barcode));
}

EditRibbonBaseModel code2d(double x, double y, double w, double h, const char* content, int type, double rotation = 0)
{
    return ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4,"rotation":%5,"content":"%6","encodingType":%7})")
            .arg(x).arg(y).arg(w).arg(h).arg(rotation).arg(QString::fromUtf8(content)).arg(type),
        int(RibbonType::qrcode));
}

// Remembers which widget took the last spontaneous pointer move without a button, and where:
// the widget the application asks for a tooltip once the pointer has rested there.
class RestingPointer : public QObject {
public:
    RestingPointer() { qApp->installEventFilter(this); }
    ~RestingPointer() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && event->spontaneous() && watched->isWidgetType()) {
            auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() == Qt::NoButton) {
                m_widget = static_cast<QWidget*>(watched);
                m_pos = move->position().toPoint();
                m_global = move->globalPosition().toPoint();
            }
        }
        return false;
    }

    // The request the application sends when its wake-up delay has passed with the pointer
    // still; true when a widget took it.
    bool rest()
    {
        if (!m_widget)
            return false;
        QHelpEvent help(QEvent::ToolTip, m_pos, m_global);
        QCoreApplication::sendEvent(m_widget, &help);
        return help.isAccepted();
    }

private:
    QPointer<QWidget> m_widget;
    QPoint m_pos;
    QPoint m_global;
};

QWidget* shownTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
            return top;
    return nullptr;
}

class CodesJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }

    EditAllRibbon& list() { return *editor.board()->model()->allRibbonProvider; }
    const RibbonBoardElement* drawn(int tag) const
    {
        for (const auto& element : editor.board()->canvas()->labelBoard()->scene().elements)
            if (auto* ribbon = dynamic_cast<const RibbonBoardElement*>(element.get()); ribbon && ribbon->tag() == tag)
                return ribbon;
        return nullptr;
    }
    // The pointer comes to `at` in two small moves, as a hand brings it, and rests.
    QString hoverAt(const QPoint& at, bool* taken = nullptr)
    {
        QWindow* window = app.window().windowHandle();
        QTest::mouseMove(window, at + QPoint(-3, -2));
        QTest::mouseMove(window, at);
        JourneyApp::settle();
        const bool accepted = pointer.rest();
        if (taken)
            *taken = accepted;
        return shownTip() ? QToolTip::text() : QString();
    }

    // Selects the element with a click and picks row `row` of its panel's type drop-down.
    bool chooseType(int tag, int row)
    {
        editor.click(editor.centre(tag));
        if (editor.selected() != QList<int>{tag})
            return false;
        QWidget* panel = editor.board()->propertyPanel();
        ArrowListButton* types = nullptr;
        if (auto* barcode = panel->findChild<EditToolBarcodeWidget*>())
            types = barcode->typeButton();
        else if (auto* code = panel->findChild<EditToolQrWidget*>())
            types = code->typeButton();
        if (!types || !types->isVisible())
            return false;
        editor.click(types);
        auto* rows = app.window().findChild<DropDownList*>();
        if (!rows || !rows->rowWidget(row))
            return false;
        editor.click(rows->rowWidget(row));
        app.advance(500);
        return true;
    }

    JourneyApp app;
    EditorJourney editor{app};
    RestingPointer pointer;
};

} // namespace

TEST_F(CodesJourney, ARefusedCodeSaysWhyWhereThePointerRestsOnIt)
{
    // EAN-8 takes digits only; a 2-D code needs content; a turned ITF takes at most 16 digits.
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({barcode(3, 3, 20, 10, "12AB", 5), code2d(28, 3, 12, 12, "hello", 1),
                                                      code2d(28, 17, 10, 10, "", 4),
                                                      barcode(6, 15, 8, 13, "123456789012345678", 9, 90)})));
    const QList<int> tags = editor.tags();
    ASSERT_EQ(tags.size(), 4);
    struct Case {
        const char* what;
        int tag;
        bool refused;
    };
    // The valid code first: no tip is up yet to hide.
    const Case cases[] = {{"valid QR", tags[1], false},
                          {"EAN-8 with letters", tags[0], true},
                          {"empty Aztec", tags[2], true},
                          {"turned ITF of 18 digits", tags[3], true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RibbonBoardElement* element = drawn(c.tag);
        ASSERT_TRUE(element);
        ASSERT_EQ(element->contentError().isEmpty(), !c.refused);
        bool taken = false;
        const QPoint at = editor.centre(c.tag) + QPoint(2, 3);
        const QString tip = hoverAt(at, &taken);
        EXPECT_EQ(taken, c.refused);
        if (!c.refused) {
            EXPECT_EQ(shownTip(), nullptr);
            continue;
        }
        EXPECT_EQ(tip, CodeErrorMark::tooltip(element->contentError()));
        EXPECT_TRUE(tip.startsWith(QStringLiteral("编码错误 请检查\n")));
        // Beside the pointer, on the screen, its text whole.
        QWidget* label = shownTip();
        ASSERT_TRUE(label);
        const QPoint global = app.window().mapToGlobal(at);
        EXPECT_LT(QLineF(label->geometry().center(), global).length(), 400);
        EXPECT_TRUE(label->screen()->geometry().contains(label->geometry()));
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
        if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty() && c.tag == tags[0])
            label->grab().save(dir + QStringLiteral("/codes_journey_tip.png"));
    }
    app.shot(QStringLiteral("codes_journey_tooltip"));

    // Just outside the refused barcode, in its frame's margin, nothing is said.
    const QRectF box = editor.box(tags[0]);
    bool taken = true;
    hoverAt(editor.onWindow(QPointF(box.left(), box.center().y())) + QPoint(-4, 0), &taken);
    EXPECT_FALSE(taken);
}

TEST_F(CodesJourney, ACodeTypeChosenInThePanelGrowsTheFrameOnlyToPrintAndNeverPastTheLabel)
{
    // A 50 × 30 mm label: 400 × 240 board dots.
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({
        barcode(4, 4, 30, 8, "1234567890", 1), barcode(4, 24, 12, 5, "12345", 1), barcode(30, 14, 18, 8, "ABCDEFGHIJ1234", 1),
        code2d(1, 18, 8, 8, "1234567890", 1), code2d(20, 2, 3, 3, "1234567890", 1), code2d(2, 26, 3, 3, "1234567890", 1)})));
    const QList<int> tags = editor.tags();
    ASSERT_EQ(tags.size(), 6);
    const QRectF label = editor.board()->canvas()->labelBoard()->scene().labelRect;
    enum Frame { kept, wider, proportioned, proportionedAndGrown };
    struct Case {
        const char* what;
        int row; // Code 39 in the barcode list, PDF417 in the 2-D list
        Frame frame;
        bool prints;
    };
    const Case cases[] = {
        {"Code 39 that its frame holds", 1, kept, true},
        {"Code 39 a little wider than its frame", 1, wider, true},
        {"Code 39 wider than the label leaves it", 1, kept, false},
        {"PDF417 that prints at its height", 1, proportioned, true},
        {"PDF417 too low to print, with room below", 1, proportionedAndGrown, true},
        {"PDF417 too low to print, at the label's foot", 1, proportioned, false},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const int tag = tags[i];
        const QRectF before = editor.box(tag);
        ASSERT_TRUE(chooseType(tag, c.row));
        const QRectF after = editor.box(tag);
        EXPECT_EQ(after.topLeft(), before.topLeft());
        EXPECT_TRUE(label.contains(after)) << after.translated(-label.topLeft()).width() << " x "
                                           << after.translated(-label.topLeft()).height();
        // PDF417 proportions: 38 mm by 2 mm a row of 16 characters and 6 mm, ten characters.
        const double proportion = 38.0 / 8;
        switch (c.frame) {
        case kept:
            EXPECT_EQ(after, before);
            break;
        case wider:
            EXPECT_GT(after.width(), before.width());
            EXPECT_EQ(after.height(), before.height());
            break;
        case proportioned:
            EXPECT_EQ(after.height(), before.height());
            EXPECT_NEAR(after.width(), before.height() * proportion, 1e-6);
            break;
        case proportionedAndGrown:
            EXPECT_GT(after.height(), before.height());
            EXPECT_NEAR(after.width() / after.height(), proportion, 0.05);
            break;
        }
        const QString why = drawn(tag)->contentError();
        EXPECT_EQ(why.isEmpty(), c.prints) << why.toStdString();
        // A code left too small to print says so where the pointer rests on it.
        if (!c.prints)
            EXPECT_EQ(hoverAt(editor.centre(tag)), CodeErrorMark::tooltip(why));
    }
    app.shot(QStringLiteral("codes_journey_types"));
}

// A code on its side is laid out upright in its turned frame: the PDF417 proportions and the
// growth to print run along the code's own sides, so that it prints turned as it would upright.
TEST_F(CodesJourney, ACodeOnItsSideTakesItsNewTypeAlongItsOwnSides)
{
    // A 60 × 40 mm label: 480 × 320 board dots. Upright, each code would be 10 × 5 mm.
    ASSERT_TRUE(editor.open(EditorJourney::labelWith(
        {code2d(10, 4, 10, 5, "1234567890", 1, 90), barcode(30, 4, 12, 5, "12345", 1, 270)}, 60, 40)));
    const QList<int> tags = editor.tags();
    ASSERT_EQ(tags.size(), 2);
    const QRectF label = editor.board()->canvas()->labelBoard()->scene().labelRect;
    struct Case {
        const char* what;
        int tag;
        int row; // PDF417 in the 2-D list, Code 39 in the barcode list
    };
    const Case cases[] = {{"QR code on its side made PDF417", tags[0], 1}, {"Code 128 on its side made Code 39", tags[1], 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF before = editor.box(c.tag);
        ASSERT_LT(before.width(), before.height());
        ASSERT_TRUE(chooseType(c.tag, c.row));
        const QRectF after = editor.box(c.tag);
        EXPECT_EQ(after.topLeft(), before.topLeft());
        EXPECT_TRUE(label.contains(after));
        // The code's own height is the frame's width.
        EXPECT_EQ(after.width(), before.width());
        EXPECT_GT(after.height(), before.height());
        EXPECT_EQ(drawn(c.tag)->contentError().toStdString(), "");
    }
    // PDF417 proportions along the code: 38 mm by 2 mm a row of 16 characters and 6 mm.
    EXPECT_NEAR(editor.box(tags[0]).height() / editor.box(tags[0]).width(), 38.0 / 8, 1e-6);
}

// Ctrl+V in the fields of the code panels pastes the copied text there, where Enter or the
// debounce applies it as typing would, and never also pastes the copied element onto the board.
TEST_F(CodesJourney, TextPastedIntoTheCodePanelsFieldsGoesIntoTheCodeAndNeverOntoTheBoard)
{
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({barcode(3, 3, 30, 10, "123456789012", 6), code2d(36, 3, 10, 10, "hello", 1)})));
    const QList<int> tags = editor.tags();
    ASSERT_EQ(tags.size(), 2);
    // An element copied first, so that a paste the board also took would add one.
    editor.click(editor.centre(tags[0]));
    editor.pressCtrl(Qt::Key_C);
    editor.releaseCtrl(Qt::Key_C);
    const auto content = [&](int tag) {
        return std::visit([](const auto& m) {
            if constexpr (requires { m.content; })
                return m.content;
            return QString();
        }, list().getTapRibbon(tag)->ribbonViewModel->getLastState());
    };
    // Puts `text` on the clipboard and presses Ctrl+V in the field that has the keyboard.
    const auto paste = [&](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        editor.pressCtrl(Qt::Key_V);
        editor.releaseCtrl(Qt::Key_V);
    };

    editor.click(editor.centre(tags[1]));
    auto* code = editor.board()->propertyPanel()->findChild<EditToolQrWidget*>();
    ASSERT_NE(code, nullptr);
    QPlainTextEdit* codeField = code->contentBox()->box()->editor();
    editor.click(codeField);
    codeField->selectAll();
    paste(QStringLiteral("https://example.org/7"));
    app.advance(EditToolQrWidget::kContentDebounceMs);
    EXPECT_EQ(content(tags[1]).toStdString(), "https://example.org/7");
    EXPECT_EQ(editor.tags(), tags);

    editor.click(editor.centre(tags[0]));
    auto* bars = editor.board()->propertyPanel()->findChild<EditToolBarcodeWidget*>();
    ASSERT_NE(bars, nullptr);
    QPlainTextEdit* barsField = bars->contentBox()->box()->editor();
    editor.click(barsField);
    barsField->moveCursor(QTextCursor::End);
    paste(QStringLiteral("X"));
    EXPECT_EQ(content(tags[0]).toStdString(), "123456789012X");
    EXPECT_TRUE(bars->contentBox()->showsError());
    EXPECT_EQ(editor.tags(), tags);

    // The text size: 60 pasted and confirmed is the largest size, 50.
    QLineEdit* size = bars->fontSizeField()->field();
    editor.click(size);
    size->selectAll();
    paste(QStringLiteral("60"));
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Return);
    app.advance(300);
    EXPECT_DOUBLE_EQ(std::get<BarcodeRibbonModel>(list().getTapRibbon(tags[0])->ribbonViewModel->getLastState()).fontSize, 50.0);
    EXPECT_EQ(editor.tags(), tags);
}

TEST_F(CodesJourney, APdf417EditedInPlaceIsJudgedByItsNewContent)
{
    // Beyond the PDF417 size rule's 90 rows: refused until the content is short again.
    const QByteArray overlong(1500, 'x');
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({code2d(5, 5, 30, 8, overlong.constData(), 2)})));
    const int tag = editor.tags().first();
    ASSERT_FALSE(drawn(tag)->contentError().isEmpty());

    // A double click opens the editor over the code; what is typed replaces the content.
    QWindow* window = app.window().windowHandle();
    const QPoint at = editor.centre(tag);
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    app.advance(50);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    app.advance(300);
    auto* field = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("PDF417-QV"));
    // A click on the empty board ends the editing.
    editor.click(editor.onWindow(editor.box(tag).bottomRight() + QPointF(40, 40)));
    app.advance(500);
    ASSERT_EQ(list().getTapRibbon(tag)->doubleTapRibbonViewModelProvider->state(), false);
    const RibbonModel model = list().getTapRibbon(tag)->ribbonViewModel->getLastState();
    ASSERT_EQ(std::get<QrRibbonModel>(model).content, QStringLiteral("PDF417-QV"));
    EXPECT_EQ(drawn(tag)->contentError(), QString());
    bool taken = true;
    hoverAt(editor.centre(tag), &taken);
    EXPECT_FALSE(taken);
}

TEST_F(CodesJourney, TheTablePanelFitsItsColumnAndTheWheelReachesItsLastField)
{
    TableRibbonModel table = makeTabelModel();
    table.x = 30;
    table.y = 12;
    ASSERT_TRUE(editor.open(EditorJourney::labelWith({ribbonTransformTool().makeBaseModel(tableRibbonModelToJson(table), 8)})));
    const int tag = editor.tags().first();
    editor.click(editor.centre(tag));
    ASSERT_EQ(editor.selected(), QList<int>{tag});
    auto* panel = editor.board()->propertyPanel()->findChild<EditToolTableWidget*>();
    ASSERT_TRUE(panel);
    app.shot(QStringLiteral("codes_journey_table_panel"));

    // Nothing reaches past the panel's right edge, so nothing needs a sideways scroll.
    QWidget* viewport = panel->viewport();
    EXPECT_FALSE(panel->horizontalScrollBar()->isVisible());
    const QList<QWidget*> controls = panel->widget()->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (!control->isVisible() || !(qobject_cast<StyleBtn*>(control) || qobject_cast<SwitchButton*>(control)
                                       || qobject_cast<QtyStepButton*>(control) || qobject_cast<LabelWidget*>(control)))
            continue;
        const QRect shown(control->mapTo(viewport, QPoint()), control->size());
        EXPECT_LT(shown.right(), viewport->width()) << control->metaObject()->className();
        EXPECT_GE(shown.left(), 0) << control->metaObject()->className();
    }

    // The last field lies below the window's edge until the wheel turns over the panel.
    QLineEdit* last = panel->findChildren<InputNumFrame*>().last()->input()->field();
    const auto lastShown = [&] {
        const QRect at(last->mapTo(viewport, QPoint()), last->size());
        return viewport->rect().contains(at);
    };
    for (int turn = 0; turn < 20 && !lastShown(); ++turn) {
        const QPoint over = viewport->mapTo(&app.window(), viewport->rect().center());
        QWheelEvent wheel(over, app.window().mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        JourneyApp::settle();
    }
    EXPECT_TRUE(lastShown());
}

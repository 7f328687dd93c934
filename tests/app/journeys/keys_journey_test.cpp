// The keys on an open label, through the real window: a dialog over the label keeps every key of
// the window, the tab strip and the board from acting behind it; a dialog opened for a label
// closes with its tab; and the keyboard comes back to the board after the home page, a tab
// switch, a drop-down list and a dialog, so that the editor's shortcuts work on the first press.
#include "app/journeys/editor_journey.h"

#include "l10n/localize.h"
#include "pages/edit/dialog/save_prompt_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/widget/ribbon_control_tool/edit_tool_shape_widget.h"
#include "pages/edit/widget/ribbon_control_tool/line_style_block.h"
#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"
#include "pages/edit/widget/ribbon_control_tool/segment_switch.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "widget/app_button.h"
#include "widget/arrow_list_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/drop_down_list.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/search_suggestion_bar.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

EditRibbonBaseModel shape(double x, double y)
{
    return EditorJourney::rectangle(x, y, 8, 6);
}

EditRibbonBaseModel barcode()
{
    return ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":4,"y":14,"width":30,"height":10,"content":"1234567890","encondingType":1,"fontSize":2.4,"style":2})"),
        int(RibbonType::barcode));
}

// A 50 × 30 mm label; the tabs tell labels apart by their names.
TemplateModel labelWith(const QString& name, const QList<EditRibbonBaseModel>& elements)
{
    TemplateModel d = EditorJourney::labelWith(elements);
    d.name = name;
    return d;
}

class KeysJourney : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }
    void TearDown() override
    {
        overlay()->dismiss();
        while (!overlay()->dialogTags().isEmpty())
            overlay()->dismiss();
        closeEveryTab();
    }

    static OverlayService* overlay() { return overlayService(); }
    EditAllEditorBoardViewModel& workspace() { return *editAllEditorBoardViewModelProvider().read(); }
    int tabCount() { return app.window().findChild<EditorConsumerWidget*>()->boardCount(); }
    EditAllRibbon& list() { return *editor.board()->model()->allRibbonProvider; }
    EditorTopToolBar* bar() { return editor.board()->findChild<EditorTopToolBar*>(); }
    // A shortcut as the user presses it: down and up, through the window.
    void shortcut(Qt::Key key)
    {
        editor.pressCtrl(key);
        editor.releaseCtrl(key);
        app.advance(300);
    }
    void closeEveryTab()
    {
        for (const auto& board : workspace().boards())
            workspace().closeEditoBoard(board->templateModel().localUUID, std::nullopt, true);
        app.advance(1000);
    }

    JourneyApp app;
    EditorJourney editor{app};
};

struct LabelDialog {
    const char* name;
    // Opens the dialog as the user does, from the label's top tool bar.
    std::function<void(KeysJourney&, EditorTopToolBar&)> open;
};

void PrintTo(const LabelDialog& dialog, std::ostream* out)
{
    *out << dialog.name;
}

class DialogOverLabel : public KeysJourney, public ::testing::WithParamInterface<LabelDialog> {};

const LabelDialog kLabelDialogs[] = {
    {"LabelSettings",
     [](KeysJourney& t, EditorTopToolBar& bar) { t.editor.click(bar.button(EditorTopToolBar::Button::LabelSettings)); }},
    {"PrintPanel", [](KeysJourney& t, EditorTopToolBar& bar) { t.editor.click(bar.button(EditorTopToolBar::Button::Print)); }},
    {"SaveAs",
     [](KeysJourney& t, EditorTopToolBar& bar) {
         bar.saveAsMenu()->menu()->actions().front()->trigger();
         t.app.advance(300);
     }},
    {"NewLabel", [](KeysJourney& t, EditorTopToolBar&) { t.shortcut(Qt::Key_N); }},
    // The picture dialog, from the add bar's picture button.
    {"PictureMaterials",
     [](KeysJourney& t, EditorTopToolBar&) {
         t.editor.click(t.editor.board()->findChild<NewRibbonToolWidget*>()->button(NewRibbonToolWidget::image));
         t.app.advance(300);
     }},
};

} // namespace

TEST_P(DialogOverLabel, KeepsTheKeysOfTheWindowAndTheBoardFromActingBehindIt)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("first"), {shape(5, 5), shape(25, 12)})));
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("second"), {shape(5, 5), shape(25, 12)})));
    shortcut(Qt::Key_A);
    ASSERT_EQ(editor.selected().size(), 2);
    const QString shown = workspace().state();

    GetParam().open(*this, *bar());
    ASSERT_EQ(overlay()->dialogTags().size(), 1);
    const QString tag = overlay()->dialogTags().front();

    // The window's close, the board's undo, select-all and delete, the new-label and print
    // shortcuts, and typed letters: nothing acts on the label or the tabs behind the dialog.
    for (const Qt::Key key : {Qt::Key_W, Qt::Key_Z, Qt::Key_N, Qt::Key_P, Qt::Key_T, Qt::Key_Delete})
        shortcut(key);
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Right);
    app.advance(300);
    EXPECT_EQ(tabCount(), 2);
    EXPECT_EQ(workspace().state(), shown);
    EXPECT_EQ(list().getLastState().size(), 2);
    EXPECT_EQ(overlay()->dialogTags(), QStringList{tag});

    // Escape closes it where it may be closed so; else its own close button does.
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Escape);
    app.advance(300);
    if (!overlay()->dialogTags().isEmpty()) {
        auto* frame = overlay()->dialogContent(tag)->findChild<PublicDialogWidget*>();
        QWidget* close = frame ? static_cast<QWidget*>(frame->closeButton())
                               : overlay()->dialogContent(tag)->findChild<QWidget*>(QStringLiteral("cancelButton"));
        if (!close) {
            // The save-as dialog's Cancel.
            for (auto* button : overlay()->dialogContent(tag)->findChildren<QWidget*>())
                if (button->objectName().isEmpty() && button->metaObject()->className() == QByteArray("AppButton"))
                    close = button;
        }
        ASSERT_TRUE(close);
        editor.click(close);
    }
    ASSERT_TRUE(overlay()->dialogTags().isEmpty());

    // The keyboard is the board's again: the first Ctrl+W closes the label.
    shortcut(Qt::Key_W);
    EXPECT_EQ(tabCount(), 1);
}

// The keyboard starts on the dialog's first field, else on the dialog itself: never on its close
// cross or a button, so an Enter pressed as it opens closes nothing and prints nothing.
TEST_P(DialogOverLabel, AnEnterAsItOpensClosesNothing)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("first"), {shape(5, 5)})));
    GetParam().open(*this, *bar());
    ASSERT_EQ(overlay()->dialogTags().size(), 1);
    const QString tag = overlay()->dialogTags().front();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(overlay()->dialogContent(tag)->window()->isAncestorOf(focus));
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(focus)) << "the keyboard starts on " << focus->metaObject()->className()
                                                        << " " << focus->objectName().toStdString();
    if (qobject_cast<QLineEdit*>(focus))
        return;  // a field's Enter is the field's own
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Return);
    app.advance(300);
    EXPECT_EQ(overlay()->dialogTags(), QStringList{tag});
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogOverLabel, ::testing::ValuesIn(kLabelDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// The prompt that a close of a changed label raises holds the keys like any dialog: no second
// prompt, no save, undo or move behind it; its Cancel gives the keys back to the label, and its
// Don't Save closes the tab.
TEST_F(KeysJourney, TheSavePromptKeepsTheKeysUntilItIsAnswered)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("first"), {shape(5, 5)})));
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("second"), {shape(5, 5), shape(25, 12)})));
    shortcut(Qt::Key_A);
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Right);
    app.advance(300);
    const std::map<int, QRectF> moved = editor.boxes();
    ASSERT_EQ(moved.size(), 2u);

    shortcut(Qt::Key_W);
    ASSERT_EQ(overlay()->dialogTags(), QStringList{QString::fromLatin1(SavePromptDialog::kTag)});
    for (const Qt::Key key : {Qt::Key_W, Qt::Key_S, Qt::Key_Z, Qt::Key_N, Qt::Key_P, Qt::Key_Delete})
        shortcut(key);
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Right);
    app.advance(300);
    EXPECT_EQ(overlay()->dialogTags(), QStringList{QString::fromLatin1(SavePromptDialog::kTag)});
    EXPECT_EQ(tabCount(), 2);
    EXPECT_EQ(editor.boxes(), moved);

    auto* prompt = qobject_cast<SavePromptDialog*>(overlay()->dialogContent(QString::fromLatin1(SavePromptDialog::kTag)));
    ASSERT_TRUE(prompt);
    editor.click(prompt->cancelButton());
    app.advance(300);
    ASSERT_TRUE(overlay()->dialogTags().isEmpty());
    EXPECT_EQ(tabCount(), 2);
    // The first key after the prompt reaches the label.
    shortcut(Qt::Key_Z);
    EXPECT_NE(editor.boxes(), moved);

    shortcut(Qt::Key_W);
    prompt = qobject_cast<SavePromptDialog*>(overlay()->dialogContent(QString::fromLatin1(SavePromptDialog::kTag)));
    ASSERT_TRUE(prompt);
    editor.click(prompt->noSaveButton());
    app.advance(1000);
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    EXPECT_EQ(tabCount(), 1);
    EXPECT_EQ(editor.board()->model()->templateModel().name, QStringLiteral("first"));
}

// With five labels open neither Ctrl+N nor the tool bar's New opens the new-label dialog: the
// user is told that five is the most.
TEST_F(KeysJourney, NoNewLabelBeyondFiveOpenOnes)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(editor.open(labelWith(QStringLiteral("label %1").arg(i), {shape(5, 5)})));
    ASSERT_EQ(tabCount(), 5);
    const QString told = keyLookup(QStringLiteral("maxOpen5Template"));
    const struct {
        const char* road;
        std::function<void()> take;
    } roads[] = {
        {"Ctrl+N", [&] { shortcut(Qt::Key_N); }},
        {"New", [&] { editor.click(bar()->button(EditorTopToolBar::Button::New)); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        road.take();
        app.advance(100);
        EXPECT_TRUE(overlay()->dialogTags().isEmpty());
        EXPECT_EQ(app.shownTexts(told), QStringList{told});
        app.advance(5000);
    }
    EXPECT_EQ(tabCount(), 5);
}

TEST_F(KeysJourney, ADialogOpenedForALabelClosesWithItsTabAndItsAnswerReachesNothing)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("settings"), {shape(5, 5)})));
    editor.click(bar()->button(EditorTopToolBar::Button::LabelSettings));
    QPointer<NewCustomLabelDialog> settings = app.window().findChild<NewCustomLabelDialog*>();
    ASSERT_TRUE(settings);
    QPointer<QWidget> confirm = settings->findChild<QWidget*>(QStringLiteral("confirmButton"));
    ASSERT_TRUE(confirm);

    // The tab goes while its dialog is open (a close from elsewhere than the keys).
    workspace().closeEditoBoard(workspace().state(), std::nullopt, true);
    app.advance(1000);
    ASSERT_EQ(tabCount(), 0);
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    EXPECT_FALSE(settings && settings->isVisible());
    // Were it still there, its Save would apply the settings to the gone tab's tool bar.
    if (confirm && confirm->isVisible())
        editor.click(confirm);
    app.advance(1000);
    EXPECT_TRUE(app.home()->isVisible());
}

TEST_F(KeysJourney, ADropDownListClosesWithTheDialogThatHoldsItsButton)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("settings"), {shape(5, 5)})));
    editor.click(bar()->button(EditorTopToolBar::Button::LabelSettings));
    ASSERT_EQ(overlay()->dialogTags().size(), 1);
    const QString settings = overlay()->dialogTags().front();
    // The printer model's list.
    ArrowListButton* models = nullptr;
    for (ArrowListButton* button : overlay()->dialogContent(settings)->findChildren<ArrowListButton*>())
        if (button->isVisible() && !models)
            models = button;
    ASSERT_TRUE(models) << "the label settings show no drop-down list";
    editor.click(models);
    ASSERT_EQ(overlay()->dialogTags().size(), 2);

    // The dialog closes under its open list, as a finished print closes its panel.
    overlay()->dismiss(settings);
    app.advance(300);
    EXPECT_TRUE(overlay()->dialogTags().isEmpty());
    EXPECT_FALSE(app.window().findChild<DropDownList*>());
    // Nothing invisible is left over the window: the first Ctrl+W reaches the label.
    shortcut(Qt::Key_W);
    EXPECT_EQ(tabCount(), 0);
}

// The bundled printer models list no paper kinds: the paper row has nothing to offer, and a click
// on it leaves the label's paper as it was.
TEST_F(KeysJourney, APaperRowWithNothingToOfferKeepsTheLabelsPaper)
{
    TemplateModel gap = labelWith(QStringLiteral("gap"), {shape(5, 5)});
    gap.device = QStringLiteral("L1");
    gap.paperType = 1;
    ASSERT_TRUE(editor.open(gap));
    editor.click(bar()->button(EditorTopToolBar::Button::LabelSettings));
    auto* settings = app.window().findChild<NewCustomLabelDialog*>();
    ASSERT_TRUE(settings);
    QWidget* paper = nullptr;
    for (auto* shown : settings->findChildren<QWidget*>()) {
        const auto* list = qobject_cast<ArrowListButton*>(shown);
        const auto* label = qobject_cast<QLabel*>(shown);
        if (shown->isVisible() && ((list && list->displayText().contains(QStringLiteral("Gap Paper")))
                                   || (label && label->text() == QStringLiteral("Gap Paper"))))
            paper = shown;
    }
    ASSERT_TRUE(paper) << "the paper row does not show the label's paper";
    editor.click(paper);
    EXPECT_TRUE(overlay()->dialogTags().size() == 1);
    EXPECT_EQ(settings->working().paperType, 1);
    editor.click(settings->findChild<QWidget*>(QStringLiteral("confirmButton")));
    EXPECT_EQ(editor.board()->model()->getLastState().paperType, 1);
}

TEST_F(KeysJourney, TheFirstShortcutAfterTheHomePageOrATabSwitchReachesTheLabel)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("one"), {shape(5, 5), shape(25, 12)})));
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("two"), {shape(5, 5), shape(25, 12)})));
    auto* strip = app.window().findChild<HomeTopLabelListWidget*>();
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip->tabs().size(), 2u);
    const auto clickTab = [&](int index) {
        LabelTabWidget* tab = strip->tabs().at(size_t(index));
        editor.click(editor.onWindow(tab, QPoint(tab->width() / 3, tab->height() / 2)));
    };
    const auto goHome = [&] { editor.click(editor.onWindow(strip, strip->logoBox().center())); };
    // The library's search box, which keeps the keyboard it took on the home page: the home page
    // stays shown beneath the editor.
    const auto searchLibrary = [&] {
        SearchSuggestionBar* search = nullptr;
        for (auto* bar : app.home()->findChildren<SearchSuggestionBar*>())
            if (bar->isVisible())
                search = bar;
        ASSERT_TRUE(search);
        editor.click(search->field());
        ASSERT_TRUE(search->field()->hasFocus());
    };

    const struct {
        const char* road;
        std::function<void()> walk;
        int tab;  // the tab in front at its end
    } roads[] = {
        {"home and back to the same tab", [&] { goHome(); clickTab(1); }, 1},
        {"home, a search there, and back", [&] { goHome(); searchLibrary(); clickTab(1); }, 1},
        {"home and to the other tab", [&] { goHome(); clickTab(0); }, 0},
        {"from tab to tab", [&] { clickTab(1); }, 1},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        road.walk();
        ASSERT_TRUE(app.window().findChild<EditorConsumerWidget*>()->isVisible());
        ASSERT_EQ(editor.board()->model()->templateModel().name, QString::fromLatin1(road.tab == 0 ? "one" : "two"));
        // Select-all, then delete, then undo: each key acts the first time.
        list().clearSelection();
        app.advance(300);
        shortcut(Qt::Key_A);
        EXPECT_EQ(editor.selected().size(), 2);
        shortcut(Qt::Key_Delete);
        EXPECT_EQ(list().getLastState().size(), 0);
        shortcut(Qt::Key_Z);
        EXPECT_EQ(list().getLastState().size(), 2);
    }
}

TEST_F(KeysJourney, AfterAChoiceFromAPanelsDropDownListTheFirstUndoTakesItBack)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("codes"), {barcode()})));

    const int tag = list().getLastState().front()->tag();
    editor.click(editor.centre(tag));
    ASSERT_EQ(editor.selected(), QList<int>{tag});
    const auto encoding = [&] {
        const RibbonModel model = list().getTapRibbon(tag)->ribbonViewModel->getLastState();
        const auto* code = std::get_if<BarcodeRibbonModel>(&model);
        return code ? code->encondingType : -1;
    };
    ASSERT_EQ(encoding(), 1);

    // The panel's code type list, which shows the code's type.
    ArrowListButton* types = nullptr;
    for (ArrowListButton* button : editor.board()->findChildren<ArrowListButton*>())
        if (button->isVisible() && button->displayText().contains(QStringLiteral("128")))
            types = button;
    ASSERT_TRUE(types);
    editor.click(types);
    auto* rows = app.window().findChild<DropDownList*>();
    ASSERT_TRUE(rows);
    editor.click(rows->rowWidget(1));
    ASSERT_TRUE(overlay()->dialogTags().isEmpty());
    ASSERT_NE(encoding(), 1);

    shortcut(Qt::Key_Z);
    EXPECT_EQ(encoding(), 1);
    // And the next ones: Ctrl+A and Ctrl+Delete take the code away.
    shortcut(Qt::Key_A);
    shortcut(Qt::Key_Delete);
    EXPECT_TRUE(list().getLastState().isEmpty());
}

// The shape panel's controls hand the keyboard back to the board: the first Ctrl+Z after a kind
// chosen by a click takes back the kind and the square frame the circle gave; after a gap typed
// and confirmed with Enter, it takes back the gap.
TEST_F(KeysJourney, AfterAShapePanelEditTheFirstUndoTakesItBack)
{
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("shape"), {EditorJourney::rectangle(5, 5, 20, 10)})));
    const int tag = list().getLastState().front()->tag();
    const QRectF start = editor.box(tag);
    editor.click(editor.centre(tag));
    auto* panel = editor.board()->propertyPanel()->findChild<EditToolShapeWidget*>();
    ASSERT_TRUE(panel);
    const auto record = [&] { return std::get<ShapeRibbonModel>(list().getTapRibbon(tag)->ribbonViewModel->getLastState()); };
    const int kind = record().shape;
    ASSERT_NE(kind, 2);

    SegmentSwitch* kinds = panel->shapeSwitch();
    editor.click(editor.onWindow(kinds, kinds->segmentRect(0).center()));
    app.advance(300);
    ASSERT_EQ(record().shape, 2);
    ASSERT_EQ(editor.box(tag), QRectF(start.topLeft(), QSizeF(start.height(), start.height())));
    shortcut(Qt::Key_Z);
    EXPECT_EQ(record().shape, kind);
    EXPECT_EQ(editor.box(tag), start);

    editor.click(editor.centre(tag));
    panel = editor.board()->propertyPanel()->findChild<EditToolShapeWidget*>();
    ASSERT_TRUE(panel);
    const double gap = record().lineGap;
    QLineEdit* field = panel->styleBlock()->gapField()->field();
    editor.click(field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("7"));
    QTest::keyClick(app.window().windowHandle(), Qt::Key_Return);
    app.advance(300);
    ASSERT_EQ(record().lineGap, 5.0);
    shortcut(Qt::Key_Z);
    EXPECT_EQ(record().lineGap, gap);
}

// Arrow presses at the pace of a user's fingers, and Ctrl+Z soon after them: every Ctrl+Z moves
// the element back one step (a burst of presses may be one) until it is where it started, and
// every Ctrl+Y then brings it forward again to where the presses left it.
struct ArrowPace {
    const char* name;
    int presses;
    int gapMs;       // between two presses
    int undoAfterMs; // from the last press to the first Ctrl+Z
};

void PrintTo(const ArrowPace& pace, std::ostream* out) { *out << pace.name; }

class ArrowUndo : public KeysJourney, public ::testing::WithParamInterface<ArrowPace> {};

TEST_P(ArrowUndo, EachCtrlZTakesBackOneStepAndEachCtrlYBringsItAgain)
{
    const ArrowPace pace = GetParam();
    ASSERT_TRUE(editor.open(labelWith(QStringLiteral("arrows"), {shape(5, 5)})));
    const int tag = editor.tags().front();
    editor.click(editor.centre(tag));
    ASSERT_EQ(editor.selected(), QList<int>{tag});
    const QRectF start = editor.box(tag);
    for (int i = 0; i < pace.presses; ++i) {
        if (i > 0)
            app.advance(pace.gapMs);
        QTest::keyClick(app.window().windowHandle(), Qt::Key_Right);
    }
    app.advance(pace.undoAfterMs);
    const QRectF moved = editor.box(tag);
    ASSERT_EQ(moved.left(), start.left() + pace.presses * 5.0);

    QList<QRectF> seen{moved};
    for (int i = 0; i < pace.presses && editor.box(tag) != start; ++i) {
        shortcut(Qt::Key_Z);
        EXPECT_NE(editor.box(tag), seen.back()) << "Ctrl+Z " << i + 1 << " changed nothing";
        seen << editor.box(tag);
    }
    ASSERT_EQ(editor.box(tag), start);
    shortcut(Qt::Key_Z);
    EXPECT_EQ(editor.box(tag), start);

    // Redo walks the same steps forward: no late record has cut them.
    for (qsizetype i = seen.size() - 1; i-- > 0;) {
        shortcut(Qt::Key_Y);
        EXPECT_EQ(editor.box(tag), seen.at(i));
    }
    EXPECT_EQ(editor.box(tag), moved);
}

const ArrowPace kArrowPaces[] = {
    {"FivePresses30msApart", 5, 30, 300},
    {"FivePresses200msApart", 5, 200, 300},
    {"UndoWithin100msOfThePress", 2, 200, 20},
    {"UndoWithin100msOfABurst", 4, 30, 20},
};

INSTANTIATE_TEST_SUITE_P(Paces, ArrowUndo, ::testing::ValuesIn(kArrowPaces),
                         [](const auto& info) { return std::string(info.param.name); });

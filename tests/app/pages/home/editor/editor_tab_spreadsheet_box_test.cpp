// The top tool bar's spreadsheet box of a real editor tab at the smallest window: the row
// navigator, the "edit" button, and the menu that opens when the pointer rests on it.
#include "../home_fixture.h"
#include "app/manager/database/temporary_program_folders.h"
#include "l10n/app_lang.h"
#include "manager/net/net_service.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/text_ribbon_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/top_tool/editor_spreadsheet_box.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "pages/excel/widget/excel_bind_data_widget.h"
#include "pages/excel/widget/excel_bind_lists.h"
#include "pages/excel/widget/excel_file_pick.h"
#include "pages/excel/widget/excel_row_navigator.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/editor/workspace_label_tabs.h"
#include "pages/home/home.h"
#include "startup/window_size_config.h"
#include "widget/app_button.h"
#include "widget/kit_text.h"
#include "support/workspace_tabs.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The sheet has a header row and two data rows. The selected indexes count from 0 with the header
// as row 0, so {1, 2} picks "one" and "two", and the counter reads "1 / 2" when the label opens.
ExcelRibbonModel rows()
{
    ExcelRibbonModel model;
    model.fileName = QStringLiteral("rows.csv");
    model.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), {{QStringLiteral("name")}, {QStringLiteral("one")},
                                                                          {QStringLiteral("two")}})};
    model.sheetName = QStringLiteral("S");
    model.firstRowSelected = true;
    model.seletedIndexs = {1, 2};
    return model;
}

// A text bound to column A, and a plain one.
TemplateModel boundLabel(bool withSource)
{
    // The label's JSON holds a text element and, with a source, a second entry for the
    // spreadsheet. Without a source the text keeps an empty excelFileName, which is how boundText
    // in the navigator case tells a bound text from a plain one.
    TemplateModel d = makeTemplateModel(QStringLiteral("Rows"));
    d.width = 50;
    d.height = 30;
    d.rotation = 0;
    TextRibbonModel bound;
    bound.x = 2, bound.y = 2, bound.width = 30, bound.height = 8, bound.content = QStringLiteral("one");
    if (withSource) {
        // These three fields tie the text to the sheet from rows(). The file name must match
        // rows().fileName, and "name" is the header found in column A.
        bound.excelFileName = QStringLiteral("rows.csv");
        bound.excelColumnName = QStringLiteral("name");
        bound.excelColumCoordinate = QStringLiteral("A");
    }
    QList<EditRibbonBaseModel> wrappers{ribbonTransformTool().getRibbonBaseModel(bound)};
    if (withSource) {
        ExcelRibbonModel stored = rows();
        // The stored entry keeps the file name, sheet name and selection but no cells. The cells
        // reach the editor separately, through the full rows() that open() hands to
        // addEditorModel.
        stored.sheetModelList.clear();
        wrappers.append(ribbonTransformTool().getRibbonBaseModel(stored));
    }
    // Each wrapper's position is its index in the list: the text gets 0 and the spreadsheet entry,
    // when there is one, gets 1. This has to run after the last append.
    for (int i = 0; i < wrappers.size(); ++i)
        wrappers[i].position = i;
    d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return d;
}

// Each case gets a Home in a window of the smallest size, then calls open() to show one label in
// an editor tab. The helpers look widgets up afresh through box() instead of keeping pointers,
// since opening a label is what brings the bar on screen. Pointer events go to real positions in
// the window, so a widget lying on top of another is noticed.
class SpreadsheetBoxTest : public HomeFixture {
protected:
    static void SetUpTestSuite()
    {
        // Runs once, before the first case, so that the files and database the cases touch lie in
        // temporary folders.
        ASSERT_TRUE(useTemporaryProgramFolders());
        // Nothing listens there: the spreadsheet chooser lists the local files only.
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
    }
    SpreadsheetBoxTest()
    {
        RibbonViewModels::registerAll();
        // The resize comes before Home takes window->rect() as its geometry below. In the other
        // order Home would be laid out for the earlier size and the checks would not be about the
        // smallest window.
        window->resize(windowSizeConfig().minimum);
        tabs = std::make_unique<WorkspaceLabelTabs>(workspace);
        layer = new EditorConsumerWidget(workspace);
        home = new Home({tabs.get(), [] {}, layer}, window.get());
        home->setGeometry(window->rect());
        home->show();
    }
    ~SpreadsheetBoxTest() override
    {
        // A case that ends with the hover menu open, or stops early at a failed assertion, leaves
        // a popup behind. Popups can be stacked, so this closes the active one until none is left.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        for (const QString& tag : service->dialogTags())
            service->dismiss(tag);
        // The tabs are closed in the destructor body, while the fixture's clock, the workspace and
        // the widgets still exist.
        closeEveryTab(*workspace, clock);
        // open() switches this shared provider away from the home page. Resetting it keeps that
        // choice from reaching the next case.
        homeEditorBoardSwitchViewModelProvider().reset();
    }

    // Opens the label and waits until the bar has settled. With a source, the board receives the
    // spreadsheet with its cells; without one it receives nullopt and the label holds no
    // spreadsheet entry either.
    void open(bool withSource)
    {
        // The pointer rests where no bar will be, not where the last case left it: resting on a
        // tool bar's hover menu would open that menu.
        QTest::mouseMove(window.get(), QPoint(1, window->height() - 1));
        const TemplateModel d = boundLabel(withSource);
        workspace->addEditorModel(d, withSource ? std::optional<ExcelRibbonModel>(rows()) : std::nullopt);
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        workspace->tapShowEditor(d.localUUID);
        // The first advance lets delayed work such as the first-run dialog happen, so that the
        // loop below finds it. After the loop no dialog is left, which lets the unbind case expect
        // exactly one tag.
        clock.advance(1000);
        // The home's first-run printer chooser is not what these cases are about.
        for (const QString& tag : service->dialogTags())
            service->dismiss(tag);
        clock.advance(1000);
        QCoreApplication::processEvents();
    }
    // The box of the bar on screen.
    EditorSpreadsheetBox* box() const
    {
        // The bar has to be visible, but the box it returns may be hidden; the case without a
        // spreadsheet depends on that difference. The result is null when no bar is on screen, so
        // a case checks it before relying on the box.
        for (EditorTopToolBar* bar : layer->findChildren<EditorTopToolBar*>())
            if (bar->isVisibleTo(window.get()))
                return bar->spreadsheetBox();
        return nullptr;
    }
    // Needs at least one open board, because front() of an empty list is undefined. Call it after
    // open().
    EditAllRibbon& list() const { return *workspace->boards().front()->allRibbonProvider; }
    // mapTo needs the window to be an ancestor of w. It therefore works for the bar's parts but
    // not for the menu, which is a separate popup.
    QRect onWindow(const QWidget* w) const { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); }

    // The pointer comes to rest on the "edit" button; the menu that opened, or none.
    QMenu* hoverEdit()
    {
        AppButton* edit = box()->editButton();
        const QPoint at = edit->mapTo(window.get(), edit->rect().center());
        // The move is sent to the window at the button's centre, not to the button itself, so the
        // widget on top at that point reacts as it would for a user.
        QTest::mouseMove(window.get(), at);
        QCoreApplication::processEvents();
        QMenu* menu = box()->menu()->menu();
        return menu->isVisible() ? menu : nullptr;
    }
    // A click on the menu's entry with that text, where it is drawn.
    static bool clickEntry(QMenu* menu, const QString& key)
    {
        // Entries are matched by their translated text, so the same key works in whatever language
        // is set. False means that no entry has that text.
        for (QAction* action : menu->actions())
            if (action->text() == kitText(key)) {
                // actionGeometry is in the menu's own coordinates, which is what mouseClick
                // expects for its target widget. The function returns right after the click
                // because handling it may change the menu being walked.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                QCoreApplication::processEvents();
                return true;
            }
        return false;
    }

    // The box, its parts and the menu, all inside the window.
    void expectBoxAndMenuInside()
    {
        // A failed ASSERT in this helper leaves the helper but not the case that called it.
        ASSERT_NE(box(), nullptr);
        ASSERT_TRUE(box()->isVisibleTo(window.get()));
        const QRect inside = window->rect();
        EXPECT_TRUE(inside.contains(onWindow(box()))) << "box at " << onWindow(box()).x() << "," << onWindow(box()).y();
        EXPECT_EQ(box()->size(), QSize(int(std::round(uiRatio(260))), int(std::round(kTopToolHeight()))));
        // The navigator takes 0.6 of the bar's height and the row with the button takes what
        // remains. The remainder is found by subtracting rounded heights, so the two fill the bar
        // exactly: a bar 72 pixels high would give 43 and 29.
        EXPECT_EQ(box()->navigator()->size(), QSize(int(std::round(uiRatio(200))), int(std::round(0.6 * kTopToolHeight()))));
        AppButton* edit = box()->editButton();
        ASSERT_TRUE(edit->isVisibleTo(window.get()));
        // args().title holds the untranslated key, so this comparison does not depend on the
        // language.
        EXPECT_EQ(edit->args().title, QStringLiteral("edit"));
        EXPECT_EQ(edit->parentWidget()->height(), int(std::round(kTopToolHeight())) - box()->navigator()->height());
        EXPECT_TRUE(inside.contains(onWindow(edit)));
        // The pointer over the button reaches the menu bar that lies over it.
        const QPoint centre = edit->mapTo(box(), edit->rect().center());
        // childAt returns the topmost visible child at a point given in the box's coordinates. If
        // the button were on top, the pointer would not reach the menu bar and hovering would open
        // nothing.
        EXPECT_EQ(box()->childAt(centre), box()->menu());

        QMenu* menu = hoverEdit();
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        // Lists are compared in order, so a moved, missing or additional entry fails here.
        EXPECT_EQ(texts, (QStringList{kitText(QStringLiteral("editBindData")), kitText(QStringLiteral("changeDataSource")),
                                      kitText(QStringLiteral("unbind"))}));
        // The menu is a top-level popup and its geometry() is in screen coordinates. The window's
        // rectangle is mapped to the screen as well before the two are compared.
        const QRect windowOnScreen(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(windowOnScreen.contains(menu->geometry()))
            << "menu at " << menu->geometry().x() << "," << menu->geometry().y() << " " << menu->width() << "x" << menu->height();
    }

    // The workspace is declared before the tabs that use it, so the tabs are destroyed first.
    std::shared_ptr<EditAllEditorBoardViewModel> workspace = editAllEditorBoardViewModelProvider().read();
    std::unique_ptr<WorkspaceLabelTabs> tabs;
    EditorConsumerWidget* layer = nullptr;
    Home* home = nullptr;
};

} // namespace

TEST_F(SpreadsheetBoxTest, TheBoxAndItsMenuLieInsideTheSmallestWindow)
{
    open(true);
    expectBoxAndMenuInside();
    // The helper compares against kitText, which would also agree if a key came back untranslated.
    // The literal English text rules that out.
    EXPECT_EQ(box()->menu()->menu()->actions().first()->text(), QStringLiteral("Edit Bound Data"));
}

// The bar keeps its left-to-right order in every language, Arabic too.
TEST_F(SpreadsheetBoxTest, TheBoxAndItsMenuLieInsideTheSmallestWindowInArabic)
{
    // The language is set before open(), so the label is opened under Arabic. The guard restores
    // English even when an assertion ends the case early; the setting is shared and would
    // otherwise reach later cases.
    appLangProvider().read()->changeLang(LangType::ar);
    const auto english = qScopeGuard([] { appLangProvider().read()->changeLang(LangType::en); });
    open(true);
    ASSERT_EQ(box()->layoutDirection(), Qt::LeftToRight);
    expectBoxAndMenuInside();
}

TEST_F(SpreadsheetBoxTest, UnbindAsksAndThenRemovesTheBindingAndTheBox)
{
    open(true);
    // Shows that there is a binding to remove, without which the checks at the end would prove
    // nothing.
    ASSERT_TRUE(EditAllRibbonExcel::getExcelModel(list()));
    QMenu* menu = hoverEdit();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(clickEntry(menu, QStringLiteral("unbind")));
    ASSERT_EQ(service->dialogTags().size(), 1);
    AppButton* ok = nullptr;
    // The dialog's buttons are told apart by their untranslated title key, so the search does not
    // depend on their order.
    for (AppButton* b : service->dialogContent(service->dialogTags().front())->findChildren<AppButton*>())
        if (b->args().title == QStringLiteral("button_ok"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    click(ok);
    clock.advance(1000);
    QCoreApplication::processEvents();

    // The binding has to disappear from the element list, from the board's own spreadsheet model
    // and from the bound elements. The box then hides while its bar stays on screen.
    EXPECT_FALSE(EditAllRibbonExcel::getExcelModel(list()));
    EXPECT_FALSE(workspace->boards().front()->excelRibbonModel);
    EXPECT_EQ(EditAllRibbonExcel::getExcelBindCount(list()), 0);
    EXPECT_FALSE(box()->isVisibleTo(window.get()));
}

TEST_F(SpreadsheetBoxTest, ChangeDataSourceOpensTheSpreadsheetChooser)
{
    open(true);
    QMenu* menu = hoverEdit();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(clickEntry(menu, QStringLiteral("changeDataSource")));
    clock.advance(100);
    QCoreApplication::processEvents();
    // The chooser is looked for among the window's descendants, so it has to open inside the
    // window rather than as a separate one.
    ExcelFilePick* chooser = window->findChild<ExcelFilePick*>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisibleTo(window.get()));
    // The binding stays until a new source is imported.
    EXPECT_TRUE(EditAllRibbonExcel::getExcelModel(list()));
}

TEST_F(SpreadsheetBoxTest, EditBindDataOpensTheBindingDialogOnTheElementsAsTheyAreNow)
{
    open(true);
    // A change since the label was opened: the dialog shows it.
    TextRibbonModel added;
    // The bound text covers y 2 to 10, so an element at y 15 does not overlap it. It has no
    // spreadsheet fields and is unbound.
    added.x = 2, added.y = 15, added.width = 30, added.height = 8, added.content = QStringLiteral("later");
    // The element is added to the live list and not to the label that was opened. A dialog filled
    // from the opened label would miss it.
    list().addNewRibbon({ribbonTransformTool().getRibbonBaseModel(added)});
    clock.advance(200);
    QMenu* menu = hoverEdit();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(clickEntry(menu, QStringLiteral("editBindData")));
    clock.advance(100);
    QCoreApplication::processEvents();
    ExcelBindDataWidget* dialog = window->findChild<ExcelBindDataWidget*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisibleTo(window.get()));
    EXPECT_EQ(dialog->lists()->mode(), ContentMode::edit);
    // The two rows are the bound text and the text just added; the spreadsheet's own entry in the
    // list is not counted.
    EXPECT_EQ(dialog->lists()->editRows().size(), 2);
}

// The navigator as the user meets it: two round step buttons around the counter box, in that
// order, each click moving the row and refilling the bound text.
TEST_F(SpreadsheetBoxTest, TheNavigatorsStepButtonsAndCounterHaveTheirSizesAndStillStep)
{
    open(true);
    auto* navigator = qobject_cast<ExcelRowNavigator*>(box()->navigator());
    ASSERT_NE(navigator, nullptr);
    // Turns a design size into pixels with the same scaling and rounding that the box check uses.
    // The three parts take 20 + 130 + 20 = 170 of the navigator's 200 design units.
    const auto px = [](double design) { return int(std::round(uiRatio(design))); };
    QAbstractButton* previous = navigator->previousButton();
    QAbstractButton* next = navigator->nextButton();
    QPushButton* counter = navigator->counter();
    EXPECT_EQ(previous->size(), QSize(px(20), px(20)));
    EXPECT_EQ(next->size(), QSize(px(20), px(20)));
    EXPECT_EQ(counter->size(), QSize(px(130), px(30)));
    const QRect area = onWindow(navigator);
    for (QWidget* part : {static_cast<QWidget*>(previous), static_cast<QWidget*>(counter), static_cast<QWidget*>(next)}) {
        EXPECT_TRUE(part->isVisibleTo(window.get()));
        EXPECT_TRUE(area.contains(onWindow(part)));
    }
    // QRect::right() is the last column inside the rectangle, left + width - 1. Parts that touch
    // therefore have a right edge one less than the next part's left edge.
    EXPECT_LE(onWindow(previous).right(), onWindow(counter).left());
    EXPECT_LE(onWindow(counter).right(), onWindow(next).left());

    // Reads the text from the live element list, so it sees what stepping has written there. It
    // returns the first text with a file name, or an empty string when no text is bound.
    const auto boundText = [this] {
        for (const auto& view : list().getLastState()) {
            const RibbonModel model = view->ribbonViewModel->getLastState();
            if (const auto* text = std::get_if<TextRibbonModel>(&model); text && !text->excelFileName.isEmpty())
                return text->content;
        }
        return QString();
    };
    EXPECT_EQ(counter->text(), QStringLiteral("1 / 2"));
    // The first row has nothing before it. A disabled button ignores the click, so the counter
    // stays at "1 / 2" and does not wrap round to "2 / 2".
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(counter->text(), QStringLiteral("1 / 2"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(counter->text(), QStringLiteral("2 / 2"));
    // The second step is sheet row 2, whose column A holds "two". The text changes together with
    // the counter.
    EXPECT_EQ(boundText(), QStringLiteral("two"));
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(previous->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(counter->text(), QStringLiteral("1 / 2"));
    EXPECT_EQ(boundText(), QStringLiteral("one"));
}

TEST_F(SpreadsheetBoxTest, ALabelWithoutASpreadsheetShowsNoBox)
{
    open(false);
    // The bar must be found first: a null box would mean that no bar is on screen, and the check
    // for a hidden box could not be made.
    ASSERT_NE(box(), nullptr);
    EXPECT_FALSE(box()->isVisibleTo(window.get()));
}

// The add bar's spreadsheet button in the real window: an import through it (the binding dialog
// refuses an OK without a binding), the label after it, and the menu that rests over the button
// while the label has a data source, whose Unbind asks first.
#include "app/journeys/editor_journey.h"
#include "app/journeys/spreadsheet_journey.h"

#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "pages/edit/provider/ribbon/text/edit_text_ribbon_view_model.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/excel/widget/editor_board_excel_import.h"
#include "pages/excel/widget/excel_bind_data_widget.h"
#include "pages/excel/widget/excel_bind_lists.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "pages/excel/widget/excel_file_pick.h"
#include "pages/excel/widget/excel_row_navigator.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "widget/views/top_menu_tool_btn.h"
#include "serial_code_renderer.h"
#include "support/clock_wait.h"
#include "widget/app_button.h"
#include "widget/dialog/custom_dialog.h"
#include "widget/drop_down_list.h"
#include "widget/views/switch_button.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SpreadsheetBarJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        QFile file(SpreadsheetJourney::folder() + QStringLiteral("/goods.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name,code\nApple,111\nPear,222\n");
        file.close();
        SpreadsheetJourney::list(app, QStringLiteral("goods.csv"));
        ASSERT_TRUE(editor.open(EditorJourney::labelWith({EditorJourney::rectangle(30, 5, 10, 10)})));
    }

    EditAllRibbon& list() const { return *editor.board()->model()->allRibbonProvider; }
    int steps() const { return int(list().recordProvider->state().nodes.size()); }
    ImageBtnWidget* excelButton() const
    {
        return editor.board()->findChild<NewRibbonToolWidget*>()->button(NewRibbonToolWidget::excel);
    }

    // The pointer comes to rest on the spreadsheet button; the list that drops down, if any.
    DropDownList* hoverExcelButton()
    {
        QWindow* window = app.window().windowHandle();
        QTest::mouseMove(window, editor.onWindow(editor.board()->canvas(), QPoint(20, 20)));
        app.advance(100);
        QTest::mouseMove(window, editor.onWindow(excelButton(), excelButton()->rect().center()));
        app.advance(200);
        return SpreadsheetJourney::shown<DropDownList>(app.window());
    }

    // The contents of the bound elements, in layer order.
    QStringList boundTexts() const
    {
        QStringList texts;
        for (const auto& view : list().getLastState())
            std::visit(
                [&](const auto& r) {
                    if constexpr (requires { r.excelFileName; r.content; })
                        if (!r.excelFileName.isEmpty())
                            texts.append(r.content);
                },
                view->ribbonViewModel->getLastState());
        return texts;
    }

    // The buttons of the confirmation shown now.
    AppButton* confirmationButton(const QString& key)
    {
        for (AppButton* b : app.window().findChildren<AppButton*>())
            if (b->isVisibleTo(&app.window()) && b->args().title == key && b->window() == &app.window()
                && app.shownTexts(QStringLiteral("Are you sure to unbind?")).size() == 1)
                return b;
        return nullptr;
    }

    void twoStepsOnRowThree();

    // The import of goods.csv, opened and confirmed: its binding dialog.
    void importGoods(ExcelBindDataWidget*& bind)
    {
        ExcelDataImportWidget* import = nullptr;
        ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::openImport(app, QStringLiteral("goods.csv"), import));
        ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::confirmImport(app, *import, bind));
    }

    // The counter says `counter`, and the bound text and code show data row `row`, as drawn.
    void expectRowShown(const QString& counter, int row)
    {
        auto* navigator = SpreadsheetJourney::shown<ExcelRowNavigator>(app.window());
        ASSERT_NE(navigator, nullptr);
        EXPECT_EQ(navigator->counterText(), counter);
        EXPECT_EQ(boundTexts(), (QStringList{QStringLiteral("Item %1").arg(row), QStringLiteral("CODE-%1").arg(row)}));
        EXPECT_EQ(decodeBarcode(editor.board()->canvas()->grab().toImage()), QStringLiteral("CODE-%1").arg(row));
    }

    JourneyApp app;
    EditorJourney editor{app};
};

TEST_F(SpreadsheetBarJourney, AnImportThroughTheBarRefusesAnEmptyBindingThenShowsRowOneWithNothingSelected)
{
    ExcelBindDataWidget* bind = nullptr;
    ASSERT_NO_FATAL_FAILURE(importGoods(bind));

    editor.click(bind->okButton());
    EXPECT_EQ(app.shownTexts(QStringLiteral("Please select data to bind")).size(), 1);
    ASSERT_EQ(SpreadsheetJourney::shown<ExcelBindDataWidget>(app.window()), bind);

    const int before = steps();
    bind->lists()->setMode(ContentMode::addNew);
    bind->lists()->toggleEntry(0);
    app.advance(100);
    editor.click(bind->okButton());
    ASSERT_EQ(SpreadsheetJourney::shown<ExcelBindDataWidget>(app.window()), nullptr);
    // The click waited 300 ms; the step comes 500 ms after the dialog closed.
    EXPECT_EQ(steps(), before);
    app.advance(EditorBoardExcelImport::kRecordAfterImportMs - 300 + 50);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_TRUE(editor.selected().isEmpty());
    EXPECT_EQ(editor.board()->model()->excelIndexProvider->state().row, 1);
    QStringList contents;
    for (const auto& view : list().getLastState())
        if (auto text = std::dynamic_pointer_cast<EditTextRibbonViewModel>(view->ribbonViewModel))
            contents << text->lastState().content;
    EXPECT_EQ(contents, QStringList({EditAllRibbonExcel::getExcelRowContent(list(), QStringLiteral("A"), 1)}));
    EXPECT_FALSE(contents.front().isEmpty());
}

TEST_F(SpreadsheetBarJourney, TheButtonsMenuComesWithADataSourceAndUnbindAsksFirst)
{
    EXPECT_EQ(hoverExcelButton(), nullptr);
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::importAndBind(app, QStringLiteral("goods.csv"), false));
    ASSERT_TRUE(EditAllRibbonExcel::getExcelModel(list()));

    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        DropDownList* menu = hoverExcelButton();
        ASSERT_NE(menu, nullptr);
        app.shot(QStringLiteral("spreadsheet-bar-menu"));
        ASSERT_NE(menu->rowWidget(2), nullptr);
        EXPECT_EQ(menu->rowWidget(3), nullptr);
        editor.click(menu->rowWidget(2));  // "Unbind"
        AppButton* answer = confirmationButton(confirm ? QStringLiteral("button_ok") : QStringLiteral("button_cancel"));
        ASSERT_NE(answer, nullptr);
        editor.click(answer);
        app.advance(300);
        EXPECT_EQ(bool(EditAllRibbonExcel::getExcelModel(list())), !confirm);
        EXPECT_EQ(EditAllRibbonExcel::anyOneBindExcel(list()), !confirm);
        EXPECT_EQ(bool(editor.board()->model()->excelRibbonModel), !confirm);
    }

    // Without a data source no menu comes, and a press starts the import again.
    EXPECT_EQ(hoverExcelButton(), nullptr);
    editor.click(excelButton());
    EXPECT_NE(SpreadsheetJourney::shown<ExcelFilePick>(app.window()), nullptr);
}

// Bound to a sheet of eight rows and shown on row 3, with two steps recorded there (the rectangle
// moved twice): the bound text and code, as the board draws them, before an undo back to the
// first of those steps.
void SpreadsheetBarJourney::twoStepsOnRowThree()
{
    QFile file(SpreadsheetJourney::folder() + QStringLiteral("/eight.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name,code\n");
    for (int row = 1; row <= 8; ++row)
        file.write(QStringLiteral("Item %1,CODE-%1\n").arg(row).toUtf8());
    file.close();
    SpreadsheetJourney::list(app, QStringLiteral("eight.csv"));
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::importAndBind(app, QStringLiteral("eight.csv"), true));
    auto* navigator = SpreadsheetJourney::shown<ExcelRowNavigator>(app.window());
    ASSERT_NE(navigator, nullptr);
    editor.click(navigator->nextButton());
    editor.click(navigator->nextButton());
    ASSERT_EQ(navigator->counterText(), QStringLiteral("3 / 8"));
    ASSERT_EQ(boundTexts(), (QStringList{QStringLiteral("Item 3"), QStringLiteral("CODE-3")}));

    int rectangle = -1;
    for (const int tag : editor.tags())
        if (list().getTapRibbon(tag)->typeEnum() == RibbonType::shape)
            rectangle = tag;
    ASSERT_NE(rectangle, -1);
    editor.drag(editor.centre(rectangle), QPoint(40, 0));
    editor.drag(editor.centre(rectangle), QPoint(0, 20));
}

// The tool bar's Undo takes the data row back to 1: the board then shows row 1, in the bound
// text and in the bound code as drawn, not the row it showed when the step was recorded.
TEST_F(SpreadsheetBarJourney, AfterTheToolBarsUndoTheBoardShowsTheRowTheCounterSays)
{
    ASSERT_NO_FATAL_FAILURE(twoStepsOnRowThree());
    auto* bar = editor.board()->findChild<EditorTopToolBar*>();
    ASSERT_NE(bar, nullptr);
    editor.click(bar->button(EditorTopToolBar::Button::Undo));
    app.advance(1000);
    expectRowShown(QStringLiteral("1 / 8"), 1);
}

// Ctrl+Z undoes the same step but keeps the data row: the counter and the board stay on row 3.
TEST_F(SpreadsheetBarJourney, CtrlZKeepsTheDataRowTheBoardShows)
{
    ASSERT_NO_FATAL_FAILURE(twoStepsOnRowThree());
    const int before = int(list().recordProvider->currentIndex);
    editor.pressCtrl(Qt::Key_Z);
    editor.releaseCtrl(Qt::Key_Z);
    app.advance(1000);
    ASSERT_EQ(int(list().recordProvider->currentIndex), before - 1) << "Ctrl+Z undid nothing";
    expectRowShown(QStringLiteral("3 / 8"), 3);
}

// Bound content added to a 50 mm label whose lowest element ends 0.4 mm above the bottom edge,
// one column ticked after the other (the second a text or made a barcode): the new elements lie
// inside the label (its printable area when the printer is known) on the board and in the saved
// file, one above the other, not stacked from that element's foot past the edge, and no wider
// than the label.
TEST_F(SpreadsheetBarJourney, NewBoundContentBelowTheLowestElementStaysInsideTheLabel)
{
    constexpr double kSide = 50;
    const struct {
        const char* name;
        const char* device;
        bool barcode;
    } printers[] = {
        {"a text and a barcode, the chosen printer", "L1", true},
        {"two texts, the chosen printer", "L1", false},
        {"two texts, a printer the catalogue does not know", "unknown", false},
    };
    for (const auto& printer : printers) {
        SCOPED_TRACE(printer.name);
        TemplateModel model = EditorJourney::labelWith({EditorJourney::rectangle(5, 39.6, 10, 10)}, kSide, kSide);
        model.device = QString::fromLatin1(printer.device);
        ASSERT_TRUE(editor.open(model));
        ExcelBindDataWidget* bind = nullptr;
        ASSERT_NO_FATAL_FAILURE(importGoods(bind));
        ExcelBindLists& lists = *bind->lists();
        lists.setMode(ContentMode::addNew);
        lists.toggleEntry(0);
        app.advance(100);
        lists.toggleEntry(1);
        app.advance(100);
        if (printer.barcode)
            ASSERT_TRUE(lists.chooseKind(1, {-1, RibbonType::barcode, int(BarcodeEncodingType::code128), -1}));
        app.advance(200);
        editor.click(bind->okButton());
        app.advance(EditorBoardExcelImport::kRecordAfterImportMs + 100);
        ASSERT_EQ(boundTexts(), (QStringList{QStringLiteral("Apple"), QStringLiteral("111")}));

        const QRectF label = list().getLabelBgRect();
        const QRectF printable = editor.board()->model()->templateViewModelProvider->getEffectivePrintingRect();
        ASSERT_FALSE(label.isEmpty());
        EXPECT_EQ(printable.isEmpty(), QByteArray(printer.device) == "unknown");
        const QRectF inside = printable.isEmpty() ? label : printable.translated(label.topLeft());
        QList<QRectF> bound;
        for (const int tag : editor.tags()) {
            const RibbonType type = list().getTapRibbon(tag)->typeEnum();
            if (type != RibbonType::text && type != RibbonType::barcode)
                continue;
            SCOPED_TRACE(int(type));
            const QRectF box = editor.box(tag);
            EXPECT_GE(box.top(), inside.top() - 0.5);
            EXPECT_LE(box.bottom(), inside.bottom() + 0.5) << "drawn from " << (box.top() - label.top()) / 8 << " mm";
            EXPECT_GE(box.left(), label.left() - 0.5);
            EXPECT_LE(box.right(), label.right() + 0.5);
            bound.append(box);
        }
        ASSERT_EQ(bound.size(), 2);
        EXPECT_FALSE(bound[0].adjusted(0.5, 0.5, -0.5, -0.5).intersects(bound[1])) << "the new elements overlap";

        const std::optional<TemplateModel> stored = editor.saved();
        ASSERT_TRUE(stored);
        int stock = 0;
        for (const Json& element : EditorJourney::elementsOf(*stored)) {
            if (!element.contains("excelFileName") || element["excelFileName"].get<std::string>().empty())
                continue;
            ++stock;
            const double y = element["y"].get<double>();
            const double width = element["width"].get<double>();
            EXPECT_GE(y, 0);
            EXPECT_LE(y + element["height"].get<double>(), kSide + 0.1) << "stored at y " << y << " mm";
            EXPECT_LE(element["x"].get<double>() + width, kSide + 0.1) << "stored " << width << " mm wide";
        }
        EXPECT_EQ(stock, 2);
    }
}

// A column ticked on the adding side and the column-name switch turned on after it: the name's
// label comes before the text, which then starts right of it and still ends at the label's right
// edge, as it does when the switch was on first. Turned off again, the text fills the row again.
TEST_F(SpreadsheetBarJourney, ColumnNamesSwitchedOnAfterATickKeepTheTextInsideTheLabel)
{
    ExcelBindDataWidget* bind = nullptr;
    ASSERT_NO_FATAL_FAILURE(importGoods(bind));
    ExcelBindLists& lists = *bind->lists();
    lists.setMode(ContentMode::addNew);
    JourneyApp::settle();
    // The lists are made anew as they change: the switch shown now.
    const auto names = [&]() -> SwitchButton* {
        SwitchButton* found = nullptr;
        for (SwitchButton* candidate : lists.findChildren<SwitchButton*>())
            if (candidate->isVisibleTo(&app.window()))
                found = candidate;
        return found;
    };
    lists.toggleEntry(0);
    app.advance(100);
    // The bound text's frame on the dialog's copy of the label, and then on the board's.
    EditAllRibbon* shown = bind->session().list.get();
    const auto boundText = [&shown]() -> std::optional<QRectF> {
        for (const auto& view : shown->getLastState()) {
            if (view->typeEnum() != RibbonType::text || view->baseModel.newExcelColName)
                continue;
            const EditRibbonLocationModel f = view->localtionViewModel()->getLastState();
            return QRectF(f.x, f.y, f.width, f.height);
        }
        return std::nullopt;
    };
    const std::optional<QRectF> alone = boundText();
    ASSERT_TRUE(alone);

    ASSERT_NE(names(), nullptr);
    editor.click(names());
    app.advance(100);
    ASSERT_TRUE(names()->value());
    const std::optional<QRectF> named = boundText();
    ASSERT_TRUE(named);
    EXPECT_GT(named->left(), alone->left());
    EXPECT_NEAR(named->right(), alone->right(), 0.5) << "the text passes the label's right edge";

    editor.click(names());
    app.advance(100);
    ASSERT_FALSE(names()->value());
    const std::optional<QRectF> again = boundText();
    ASSERT_TRUE(again);
    EXPECT_NEAR(again->left(), alone->left(), 0.5);
    EXPECT_NEAR(again->right(), alone->right(), 0.5);

    // On once more and confirmed: the label keeps the text inside it.
    editor.click(names());
    app.advance(100);
    editor.click(bind->okButton());
    app.advance(EditorBoardExcelImport::kRecordAfterImportMs + 100);
    shown = &list();
    const QRectF label = list().getLabelBgRect();
    const std::optional<QRectF> kept = boundText();
    ASSERT_TRUE(kept);
    EXPECT_LE(kept->right(), label.right() + 0.5);
    EXPECT_GE(kept->left(), label.left());
}

// With a data source the list rests beside the button while the pointer is on it; a click on the
// button itself still reaches it: the list closes and the import starts.
TEST_F(SpreadsheetBarJourney, AClickOnTheButtonUnderItsMenuStartsTheImport)
{
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::importAndBind(app, QStringLiteral("goods.csv"), false));
    ASSERT_NE(hoverExcelButton(), nullptr);
    ASSERT_EQ(SpreadsheetJourney::shown<ExcelFilePick>(app.window()), nullptr);
    editor.click(excelButton());
    app.advance(300);
    EXPECT_EQ(SpreadsheetJourney::shown<DropDownList>(app.window()), nullptr);
    EXPECT_NE(SpreadsheetJourney::shown<ExcelFilePick>(app.window()), nullptr);
}

// A label of its own text and code, both bound on the binding dialog's edit side: after OK the
// board draws data row 1, the row that prints, not the label's own content.
class BindingEditorJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        QFile file(SpreadsheetJourney::folder() + QStringLiteral("/goods.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name,code\nApple,APPLE-111\nPear,PEAR-222\n");
        file.close();
        SpreadsheetJourney::list(app, QStringLiteral("goods.csv"));
        const EditRibbonBaseModel text = ribbonTransformTool().makeBaseModel(
            QStringLiteral(R"({"x":2,"y":2,"width":30,"height":5,"rotation":0,"content":"own text","fontSize":3,"textDir":0,"isLock":false})"),
            int(RibbonType::text));
        const EditRibbonBaseModel code = ribbonTransformTool().makeBaseModel(
            QStringLiteral(R"({"x":30,"y":10,"width":15,"height":15,"rotation":0,"content":"OWN-CODE","encodingType":1})"),
            int(RibbonType::qrcode));
        ASSERT_TRUE(editor.open(EditorJourney::labelWith({text, code})));
    }

    EditAllRibbon& list() const { return *editor.board()->model()->allRibbonProvider; }
    int tagOf(RibbonType type) const
    {
        for (const auto& view : list().getLastState())
            if (view->typeEnum() == type)
                return view->tag();
        return -1;
    }

    JourneyApp app;
    EditorJourney editor{app};
};

TEST_F(BindingEditorJourney, AfterOkTheBoardDrawsDataRowOne)
{
    const QString ownDrawn = decodeBarcode(editor.board()->canvas()->grab().toImage());
    ASSERT_EQ(ownDrawn, QStringLiteral("OWN-CODE"));
    ExcelDataImportWidget* import = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::openImport(app, QStringLiteral("goods.csv"), import));
    ExcelBindDataWidget* bind = nullptr;
    ASSERT_NO_FATAL_FAILURE(SpreadsheetJourney::confirmImport(app, *import, bind));
    ExcelBindLists& lists = *bind->lists();
    lists.setMode(ContentMode::edit);
    lists.bindRibbon(tagOf(RibbonType::text), {0, RibbonType::text, -1, -1});
    lists.bindRibbon(tagOf(RibbonType::qrcode), {1, RibbonType::qrcode, int(QrcodeEncodingType::qrcode), -1});
    app.advance(100);
    editor.click(bind->okButton());
    app.advance(EditorBoardExcelImport::kRecordAfterImportMs + 100);

    EXPECT_EQ(decodeBarcode(editor.board()->canvas()->grab().toImage()), QStringLiteral("APPLE-111"));
    EXPECT_EQ(std::get<QrRibbonModel>(list().getTapRibbon(tagOf(RibbonType::qrcode))->ribbonViewModel->getLastState()).content,
              QStringLiteral("APPLE-111"));
    EXPECT_EQ(std::get<TextRibbonModel>(list().getTapRibbon(tagOf(RibbonType::text))->ribbonViewModel->getLastState()).content,
              QStringLiteral("Apple"));
}

} // namespace

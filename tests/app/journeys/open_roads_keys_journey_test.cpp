// The keys of the label in front after every road that brings it there (a card of the library,
// the recently opened list, the print history's edit icon, a new label, a copy saved under a new
// name, the window restored) and after the controls, dialogs and gestures a user meets on it.
// Each road ends with an element added by the add bar's button, which takes no keyboard: the
// first Ctrl+S then writes it into the label's file, and the first Ctrl+Z takes it back.
#include "app/journeys/editor_journey.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/top_tool/hover_menu_bar.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/last_open/last_open_page.h"
#include "pages/print_history/print_history_page.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "support/clock_wait.h"
#include "support/test_files.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/input/one_line_text_field.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class OpenRoadsKeys : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }
    void TearDown() override
    {
        while (overlayService()->blocksInput())
            overlayService()->dismiss();
        closeEveryTab();
    }

    EditAllEditorBoardViewModel& workspace() { return *editAllEditorBoardViewModelProvider().read(); }
    EditorTopToolBar* bar() { return editor.board()->findChild<EditorTopToolBar*>(); }
    void closeEveryTab()
    {
        for (const auto& board : workspace().boards())
            workspace().closeEditoBoard(board->templateModel().localUUID, std::nullopt, true);
        app.advance(1000);
    }
    void goHomeTo(HomeMenuType entry)
    {
        HomeTopLabelListWidget* strip = app.home()->tabStrip();
        if (!app.home()->menu()->isVisible())
            editor.click(editor.onWindow(strip, strip->logoBox().center()));
        for (HomeMenuRow* row : app.home()->menu()->rows())
            if (row->type() == entry)
                editor.click(row);
    }
    void shortcut(Qt::Key key)
    {
        editor.pressCtrl(key);
        editor.releaseCtrl(key);
        app.advance(300);
    }
    int elementCount() { return int(editor.board()->model()->allRibbonProvider->getLastState().size()); }
    // The most elements a file of the label's name in the library holds (a label opened from the
    // print history is saved as a label of its own); -1 while it has none.
    int storedCount()
    {
        const QString name = editor.board()->model()->templateModel().name;
        int most = -1;
        for (const TemplateModel& stored : hiveDB().templates().getAllTemplateModel()) {
            if (stored.name != name)
                continue;
            const QByteArray json = readFile(fileTool().templateDirPath() + QLatin1Char('/') + stored.localDirectoryName
                                             + QStringLiteral("/template.json"));
            if (const ModelResult<TemplateModel> label = templateModelFromJson(QString::fromUtf8(json)))
                most = std::max(most, int(EditorJourney::elementsOf(*label).size()));
        }
        return most;
    }

    // One label in the library folder, as a user left it there.
    static JourneyApp::Options withStoredLabel()
    {
        JourneyApp::Options options;
        options.beforeStart = [](const QString& library) {
            TemplateModel label = EditorJourney::labelWith({EditorJourney::rectangle(5, 5, 8, 6)});
            label.name = QStringLiteral("stored");
            label.device = QStringLiteral("L1");
            writeFile(library + QStringLiteral("/4b0d5000000000000000000000000000000000ab/template.json"),
                      templateModelToJson(label).toUtf8());
        };
        return options;
    }

    JourneyApp app{withStoredLabel()};
    EditorJourney editor{app};
};

struct Road {
    const char* name;
    // Brings a label in front as the user does; false when it did not come.
    std::function<bool(OpenRoadsKeys&)> walk;
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

bool fromCard(OpenRoadsKeys& t) { return t.editor.openFromLibrary(0); }

const Road kRoads[] = {
    {"LibraryCard", fromCard},
    {"RecentlyOpened",
     [](OpenRoadsKeys& t) {
         // The card's open puts the label in the list.
         if (!fromCard(t))
             return false;
         t.closeEveryTab();
         t.goHomeTo(HomeMenuType::lastOpen);
         auto* page = qobject_cast<LastOpenPage*>(t.app.home()->contentPage(HomeMenuType::lastOpen));
         if (!page || !advanceUntil(t.app.clock(), 100, [page] { return page->grid() && !page->grid()->cells().isEmpty(); }, 5000))
             return false;
         t.editor.click(page->grid()->cells().front());
         t.app.advance(1000);
         return t.editor.board() != nullptr;
     }},
    {"PrintLogsEditIcon",
     [](OpenRoadsKeys& t) {
         TemplateModel printed = hiveDB().templates().getAllTemplateModel().front();
         printed.localStorageType = 1;
         printed.localHistoryPrintNum = 1;
         printed.localHistoryPrintTimeMillis = t.app.clock().nowMs();
         // A print keeps its own copy of the label's folder.
         printed.localDirectoryName = QStringLiteral("4b0d5000000000000000000000000000000000ac");
         writeFile(fileTool().templateHistoryDirPath() + QLatin1Char('/') + printed.localDirectoryName
                       + QStringLiteral("/template.json"),
                   templateModelToJson(printed).toUtf8());
         if (!hiveDB().templateHistory().addTemplateHistoryModel(printed))
             return false;
         t.goHomeTo(HomeMenuType::printHistory);
        auto* page = qobject_cast<PrintHistoryPage*>(t.app.home()->contentPage(HomeMenuType::printHistory));
         if (!page)
             return false;
         t.editor.click(page->findChild<QWidget*>(QStringLiteral("refreshButton")));
         QToolButton* edit = nullptr;
         if (!advanceUntil(t.app.clock(), 100, [&] {
                 edit = page->historyList()->findChild<QToolButton*>(QStringLiteral("editButton"));
                 return edit && edit->isVisible();
             }, 5000))
             return false;
         t.editor.click(edit);
         t.app.advance(1000);
         return t.editor.board() != nullptr;
     }},
    {"NewFromTheToolBar",
     [](OpenRoadsKeys& t) {
         if (!fromCard(t))
             return false;
         t.editor.click(t.bar()->button(EditorTopToolBar::Button::New));
         // The system labels' chooser, and its card of a label of the user's own size.
         auto* chooser = t.app.window().findChild<SystemLabel*>();
         if (!chooser || !advanceUntil(t.app.clock(), 100, [chooser] { return chooser->customCard() != nullptr; }, 5000))
             return false;
         t.editor.click(chooser->customCard());
         auto* dialog = t.app.window().findChild<NewCustomLabelDialog*>();
         if (!dialog)
             return false;
         dialog->setName(QStringLiteral("new one"));
         t.editor.click(dialog->findChild<QWidget*>(QStringLiteral("confirmButton")));
         t.app.advance(1000);
         return t.editor.board() && t.editor.board()->model()->templateModel().name == QStringLiteral("new one");
     }},
    {"SaveAs",
     [](OpenRoadsKeys& t) {
         if (!fromCard(t))
             return false;
         t.bar()->saveAsMenu()->menu()->actions().front()->trigger();
         t.app.advance(300);
         auto* dialog = qobject_cast<SaveNewNameDialog*>(
             overlayService()->dialogContent(QString::fromLatin1(EditorBoardActions::kSaveAsTag)));
         if (!dialog)
             return false;
         QLineEdit* field = dialog->nameField()->field();
         field->selectAll();
         QTest::keyClicks(field, QStringLiteral("copy"));
         t.editor.click(dialog->okButton());
         t.app.advance(1500);
         return t.editor.board() && t.editor.board()->model()->templateModel().name == QStringLiteral("copy");
     }},
    {"WindowRestored",
     [](OpenRoadsKeys& t) {
         if (!fromCard(t))
             return false;
         // Another window of the desktop comes in front, then the user comes back.
         QWidget other;
         other.resize(200, 200);
         other.show();
         other.activateWindow();
         QApplication::setActiveWindow(&other);
         JourneyApp::settle();
         other.hide();
         t.app.window().activateWindow();
         QApplication::setActiveWindow(&t.app.window());
         t.app.advance(300);
         return t.editor.board() != nullptr;
     }},
    {"DoubleClickOnAShape",
     [](OpenRoadsKeys& t) {
         // A shape has no text to edit in place: nothing takes the keys from the board.
         if (!fromCard(t))
             return false;
         t.editor.doubleClick(t.editor.centre(t.editor.tags().front()));
         return true;
     }},
    {"TheTabInFrontClosed",
     [](OpenRoadsKeys& t) {
         // Another label in front of it, its text being edited in place, closed with its tab's
         // cross: the stored one comes back.
         if (!fromCard(t))
             return false;
         TemplateModel other = EditorJourney::labelWith({ribbonTransformTool().makeBaseModel(
             QStringLiteral(R"({"x":5,"y":5,"width":30,"height":5,"fontSize":3,"content":"Hello"})"), int(RibbonType::text))});
         other.name = QStringLiteral("other");
         if (!t.editor.open(other))
             return false;
         t.editor.doubleClick(t.editor.centre(t.editor.tags().front()));
         HomeTopLabelListWidget* strip = t.app.home()->tabStrip();
         LabelTabWidget* tab = strip->tabs().back();
         t.editor.click(t.editor.onWindow(tab, tab->closeButtonBox().center()));
         t.app.advance(1000);
         return t.editor.board() && t.editor.board()->model()->templateModel().name == QStringLiteral("stored");
     }},
    {"DialogClosedWithItsCross",
     [](OpenRoadsKeys& t) {
         if (!fromCard(t))
             return false;
         t.editor.click(t.bar()->button(EditorTopToolBar::Button::LabelSettings));
         auto* frame = t.app.window().findChild<NewCustomLabelDialog*>();
         auto* cross = frame ? frame->window()->findChild<PublicDialogWidget*>() : nullptr;
         if (!cross)
             return false;
         t.editor.click(cross->closeButton());
         return !overlayService()->blocksInput();
     }},
};

class OpenRoad : public OpenRoadsKeys, public ::testing::WithParamInterface<Road> {};

} // namespace

TEST_P(OpenRoad, TheFirstCtrlSAndCtrlZActOnTheLabel)
{
    ASSERT_TRUE(GetParam().walk(*this));
    ASSERT_FALSE(overlayService()->blocksInput());
    const int before = elementCount();
    editor.click(editor.board()->findChild<NewRibbonToolWidget*>()->button(NewRibbonToolWidget::shape));
    app.advance(300);
    ASSERT_EQ(elementCount(), before + 1);

    shortcut(Qt::Key_S);
    EXPECT_TRUE(advanceUntil(app.clock(), 100, [&] { return storedCount() == before + 1; }, 10000))
        << "the file holds " << storedCount() << " elements";
    shortcut(Qt::Key_Z);
    EXPECT_EQ(elementCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Roads, OpenRoad, ::testing::ValuesIn(kRoads), [](const auto& info) { return std::string(info.param.name); });

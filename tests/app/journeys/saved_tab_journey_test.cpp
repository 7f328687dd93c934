// A label's tab after plain saves, on two roads: a label opened from Print Logs (its first save
// makes it a label of the library with an identity of its own) and a brand-new label. After each
// save the tab is the current one under the label's name, brings its editor back from the home
// page, stays the one tab of the label when its card is opened, and closes without a question,
// leaving nothing behind; a second save updates the same stored label. The print opened again
// beside the label saved from it opens a tab of its own.
#include "app/journeys/editor_journey.h"
#include "app/journeys/journey_app.h"
#include "app/journeys/spreadsheet_journey.h"

#include "cups_test_queue.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/dialog/save_prompt_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/print_history/print_history_page.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "printer/print_road.h"
#include "support/clock_wait.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/overlay/overlay_service.h"
#include "widget/tab/contained_tab_bar_view.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using SpreadsheetJourney::shown;

const QString kName = QStringLiteral("Logged");

class SavedTabJourney : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!CupsTestQueue::queueExists(CupsTestQueue::queueName()))
            GTEST_SKIP() << "no CUPS queue (scripts/cups-test-queue.sh adds it)";
        app = std::make_unique<JourneyApp>();
        ASSERT_TRUE(app->started());
        ASSERT_TRUE(CupsTestQueue::storeJobNamedOutput(app->homeFolder(), {CupsTestQueue::queueName()}));
        ASSERT_TRUE(app->chooseFirstPrinterModel(QStringLiteral("L1")));
        editor = std::make_unique<EditorJourney>(*app);
    }
    void TearDown() override
    {
        if (auto* overlay = overlayService())
            for (const QString& tag : overlay->dialogTags())
                overlay->dismiss(tag);
        editor.reset();
        app.reset();
    }

    EditAllEditorBoardViewModel& workspace() { return *editAllEditorBoardViewModelProvider().read(); }
    HomeTopLabelListWidget* strip() { return app->home()->tabStrip(); }
    TopMenuToolBtn* topButton(EditorTopToolBar::Button which)
    {
        auto* bar = shown<EditorTopToolBar>(app->window());
        return bar ? bar->button(which) : nullptr;
    }
    static QList<TemplateModel> stored() { return hiveDB().templates().getAllTemplateModel(); }
    static QStringList folders()
    {
        return QDir(fileTool().templateDirPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // The strip's add button → the custom size → a 50 × 30 mm label in a new tab.
    void newLabel()
    {
        editor->click(strip()->addButton());
        OverlayService* overlay = overlayService();
        ASSERT_TRUE(overlay->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)));
        auto* panel = overlay->dialogContent(QLatin1String(kNewSystemLabelDialogTag))->findChild<SystemLabel*>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->customCard() != nullptr; }, 10000));
        editor->click(panel->customCard());
        auto* dialog = shown<NewCustomLabelDialog>(app->window());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->setWidth(50));
        ASSERT_TRUE(dialog->setHeight(30));
        dialog->setName(kName);
        dialog->confirm();
        app->advance(1000);
        ASSERT_NE(editor->board(), nullptr);
    }
    // The add bar's text button: a change to save.
    void addText()
    {
        auto* bar = shown<NewRibbonToolWidget>(app->window());
        ASSERT_NE(bar, nullptr);
        editor->click(bar->button(NewRibbonToolWidget::text));
        app->advance(200);
    }
    void save()
    {
        editor->click(topButton(EditorTopToolBar::Button::Save));
        app->advance(1500);
    }
    void goHomeTo(HomeMenuType entry)
    {
        editor->click(editor->onWindow(strip(), strip()->logoBox().center()));
        for (HomeMenuRow* row : app->home()->menu()->rows())
            if (row->type() == entry)
                editor->click(row);
        app->advance(300);
    }
    // The editor's Print → the panel → the test queue → Print, once it has gone through.
    void print()
    {
        editor->click(topButton(EditorTopToolBar::Button::Print));
        PrintTemplateDialog4* panel = nullptr;
        ASSERT_TRUE(advanceUntil(app->clock(), 100, [&] { return (panel = shown<PrintTemplateDialog4>(app->window())); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->printers().state().phase != PrinterListState::Phase::loading; }, 30000));
        ASSERT_TRUE(panel->printers().updateCurrentPrint(CupsTestQueue::queueName()));
        QSignalSpy done(panel, &PrintTemplateDialog4::printFinished);
        editor->click(panel->printButton());
        ASSERT_TRUE(advanceUntil(app->clock(), PrintRoad::kPollMs, [&] { return !done.isEmpty(); }, 180'000));
        ASSERT_TRUE(done.first().first().value<PrintReport>().ok());
        panel->closePanel();
        app->advance(1000);
    }
    // Print Logs → its edit icon of the one logged print.
    void openFromPrintLogs()
    {
        goHomeTo(HomeMenuType::printHistory);
        auto* page = qobject_cast<PrintHistoryPage*>(app->home()->contentPage(HomeMenuType::printHistory));
        ASSERT_NE(page, nullptr);
        editor->click(page->findChild<QWidget*>(QStringLiteral("refreshButton")));
        QToolButton* edit = nullptr;
        ASSERT_TRUE(advanceUntil(app->clock(), 100, [&] {
            edit = page->historyList()->findChild<QToolButton*>(QStringLiteral("editButton"));
            return edit && edit->isVisible();
        }, 10000));
        editor->click(edit);
        app->advance(1000);
        ASSERT_NE(editor->board(), nullptr);
    }
    // My Templates → its local tab → the card of the label in `folder`.
    TemplateCell* libraryCard(const QString& folder)
    {
        goHomeTo(HomeMenuType::myTemplate);
        auto* library = qobject_cast<HomeTemplateWidget*>(app->home()->contentPage(HomeMenuType::myTemplate));
        if (!library)
            return nullptr;
        QWidget* titles = library->tabView()->tabBar();
        editor->click(editor->onWindow(titles, QPoint(titles->width() / 6, titles->height() / 2)));
        TemplateCell* card = nullptr;
        advanceUntil(app->clock(), 100, [&] {
            for (QWidget* candidate : library->grid(0)->cards())
                if (auto* cell = qobject_cast<TemplateCell*>(candidate); cell && cell->isVisible() && cell->previewPath().contains(folder))
                    card = cell;
            return card != nullptr;
        }, 10000);
        return card;
    }

    // The one tab, shown as the current one under `name`, with the board in front.
    void expectOneCurrentTab(const std::shared_ptr<EditorBoardModel>& board, const QString& name)
    {
        ASSERT_EQ(workspace().boards().size(), 1);
        EXPECT_EQ(workspace().boards().front(), board);
        ASSERT_EQ(strip()->tabs().size(), 1u);
        EXPECT_TRUE(strip()->tabs().front()->active());
        EXPECT_EQ(strip()->tabs().front()->shownName(), name);
        EXPECT_FALSE(homeEditorBoardSwitchViewModelProvider().read()->state());
        ASSERT_NE(editor->board(), nullptr);
        EXPECT_EQ(editor->board()->model(), board);
        EXPECT_EQ(workspace().currentEditorBoard(), board);
    }

    std::unique_ptr<JourneyApp> app;
    std::unique_ptr<EditorJourney> editor;
};

struct Road {
    const char* name;
    // Brings the label's tab in front with a change not yet saved.
    void (*open)(SavedTabJourney&);
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

const Road kRoads[] = {
    {"PrintLogs",
     [](SavedTabJourney& t) {
         // A saved label printed once, its tab closed, and its print opened from Print Logs.
         t.newLabel();
         t.addText();
         t.save();
         t.print();
         ASSERT_TRUE(advanceUntil(t.app->clock(), 100, [] { return hiveDB().templateHistory().getAllTemplateHistoryModel().size() == 1; }, 10000));
         LabelTabWidget* tab = t.strip()->tabs().front();
         t.editor->click(t.editor->onWindow(tab, tab->closeButtonBox().center()));
         t.app->advance(1000);
         ASSERT_TRUE(t.workspace().boards().isEmpty());
         t.openFromPrintLogs();
         ASSERT_EQ(t.editor->board()->model()->getLastState().localStorageType, 1);
         t.addText();
     }},
    {"NewLabel",
     [](SavedTabJourney& t) {
         t.newLabel();
         t.addText();
     }},
};

class SavedTab : public SavedTabJourney, public ::testing::WithParamInterface<Road> {};

} // namespace

TEST_P(SavedTab, StaysTheOneWorkingTabOfTheStoredLabel)
{
    GetParam().open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::shared_ptr<EditorBoardModel> board = editor->board()->model();
    const qsizetype before = stored().size();

    // Ctrl+S, as a user saves most often.
    editor->pressCtrl(Qt::Key_S);
    editor->releaseCtrl(Qt::Key_S);
    app->advance(1500);
    ASSERT_EQ(stored().size(), before + 1);
    const TemplateModel live = board->getLastState();
    EXPECT_EQ(live.localStorageType, 0);
    std::optional<TemplateModel> record;
    for (const TemplateModel& label : stored())
        if (label.localUUID == live.localUUID)
            record = label;
    ASSERT_TRUE(record) << "the tab's document is no stored label";
    EXPECT_EQ(record->localDirectoryName, live.localDirectoryName);
    {
        SCOPED_TRACE("after the first save");
        expectOneCurrentTab(board, kName);
    }

    // Renamed in the label settings: the strip is laid out anew with the new name.
    editor->click(topButton(EditorTopToolBar::Button::LabelSettings));
    auto* settings = shown<NewCustomLabelDialog>(app->window());
    ASSERT_NE(settings, nullptr);
    settings->setName(QStringLiteral("Renamed"));
    settings->confirm();
    app->advance(1000);
    {
        SCOPED_TRACE("renamed in the label settings");
        expectOneCurrentTab(board, QStringLiteral("Renamed"));
    }
    app->shot(QStringLiteral("saved-tab-renamed-") + QString::fromLatin1(GetParam().name));

    // The second save updates the same label in its own folder.
    addText();
    save();
    ASSERT_EQ(stored().size(), before + 1);
    EXPECT_EQ(folders().size(), stored().size());
    const std::optional<TemplateModel> again = hiveDB().templates().getTemplateModel(record->localDirectoryName);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->localUUID, record->localUUID);
    EXPECT_EQ(again->name, QStringLiteral("Renamed"));
    EXPECT_EQ(board->getLastState().localUUID, record->localUUID);
    {
        SCOPED_TRACE("after the second save");
        expectOneCurrentTab(board, QStringLiteral("Renamed"));
    }

    // From the home page, a click on its tab brings its editor back.
    editor->click(editor->onWindow(strip(), strip()->logoBox().center()));
    ASSERT_TRUE(homeEditorBoardSwitchViewModelProvider().read()->state());
    ASSERT_EQ(strip()->tabs().size(), 1u);
    editor->click(strip()->tabs().front());
    app->advance(500);
    {
        SCOPED_TRACE("its tab clicked from the home page");
        expectOneCurrentTab(board, QStringLiteral("Renamed"));
    }

    // Its card in My Templates brings the open tab to the front; no second board of the label.
    TemplateCell* card = libraryCard(record->localDirectoryName);
    ASSERT_NE(card, nullptr);
    editor->click(card);
    app->advance(1000);
    {
        SCOPED_TRACE("its card opened while its tab is open");
        expectOneCurrentTab(board, QStringLiteral("Renamed"));
    }

    // Saved, it closes without a question, and nothing of it stays.
    LabelTabWidget* tab = strip()->tabs().front();
    editor->click(editor->onWindow(tab, tab->closeButtonBox().center()));
    app->advance(1000);
    EXPECT_FALSE(overlayService()->dialogTags().contains(QLatin1String(SavePromptDialog::kTag)));
    EXPECT_TRUE(workspace().boards().isEmpty());
    EXPECT_TRUE(strip()->tabs().empty());
    EXPECT_EQ(app->window().findChild<EditorConsumerWidget*>()->boardCount(), 0);
    EXPECT_EQ(workspace().currentEditorBoard(), nullptr);
    EXPECT_FALSE(editTemplateViewModelProvider().contains(board->templateModel()));
    EXPECT_FALSE(editTapRibbonViewModelProvider().contains(board->templateModel().localUUID));
    EXPECT_TRUE(homeEditorBoardSwitchViewModelProvider().read()->state());
}

INSTANTIATE_TEST_SUITE_P(Roads, SavedTab, ::testing::ValuesIn(kRoads), [](const auto& info) { return std::string(info.param.name); });

// The print opened again from Print Logs while the tab it was first opened in holds the label
// saved from it: a tab of its own, sharing nothing with the other, whose save leaves the other's
// label as it was.
TEST_F(SavedTabJourney, APrintOpenedAgainBesideTheLabelSavedFromItIsATabOfItsOwn)
{
    kRoads[0].open(*this);
    ASSERT_FALSE(HasFatalFailure());
    const std::shared_ptr<EditorBoardModel> first = editor->board()->model();
    save();
    const TemplateModel label = first->getLastState();
    const qsizetype elements = first->allRibbonProvider->getLastState().size();
    ASSERT_EQ(stored().size(), 2);

    openFromPrintLogs();
    ASSERT_EQ(workspace().boards().size(), 2);
    const std::shared_ptr<EditorBoardModel> second = editor->board()->model();
    ASSERT_NE(second.get(), first.get());
    EXPECT_NE(second->templateViewModelProvider, first->templateViewModelProvider);
    EXPECT_NE(second->tapRibbonProvider, first->tapRibbonProvider);
    EXPECT_NE(second->allRibbonProvider, first->allRibbonProvider);
    EXPECT_EQ(second->getLastState().localStorageType, 1);
    EXPECT_EQ(first->getLastState().localUUID, label.localUUID);
    ASSERT_EQ(strip()->tabs().size(), 2u);
    EXPECT_FALSE(strip()->tabs().front()->active());
    EXPECT_TRUE(strip()->tabs().back()->active());

    // Saved, the print becomes a label of its own; the first label keeps its elements.
    addText();
    save();
    ASSERT_EQ(stored().size(), 3);
    const std::optional<TemplateModel> kept = hiveDB().templates().getTemplateModel(label.localDirectoryName);
    ASSERT_TRUE(kept);
    EXPECT_EQ(EditorJourney::elementsOf(*kept).size(), size_t(elements));
    EXPECT_EQ(first->getLastState().localUUID, label.localUUID);

    // Its tab closes without a question and leaves the other tab's holders alone.
    LabelTabWidget* tab = strip()->tabs().back();
    editor->click(editor->onWindow(tab, tab->closeButtonBox().center()));
    app->advance(1000);
    EXPECT_FALSE(overlayService()->dialogTags().contains(QLatin1String(SavePromptDialog::kTag)));
    ASSERT_EQ(workspace().boards().size(), 1);
    EXPECT_EQ(workspace().boards().front(), first);
    EXPECT_TRUE(editTemplateViewModelProvider().contains(first->templateModel()));
    EXPECT_FALSE(first->templateViewModelProvider->disposed());
    EXPECT_EQ(first->allRibbonProvider->getLastState().size(), elements);
    ASSERT_EQ(strip()->tabs().size(), 1u);
    EXPECT_TRUE(strip()->tabs().front()->active());
    ASSERT_NE(editor->board(), nullptr);
    EXPECT_EQ(editor->board()->model(), first);
}

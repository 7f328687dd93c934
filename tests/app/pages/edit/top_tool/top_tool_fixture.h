/*
 * Gives tests a live editor tab to act on and records what it calls back. The constructor opens
 * the database and installs the overlay service before the first document is opened; open() adds a
 * tab, and showNewest() then builds board, actions and tool bar for the last tab in the list.
 * Print requests and home switches arrive through callbacks that append to vectors, where a test
 * reads them. Teardown closes the tabs before it takes the overlay service away.
 */
#pragma once
// An open 50 × 30 mm label with a text and an image in a window with the overlay service, its
// board, actions and tool bar, a real database and label folders in a temporary folder, and
// the fake clock.
#include "manager/database/hive_manager.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/ribbon_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/edit/provider/edit_template_save_view_model.h"
#include "pages/edit/top_tool/editor_board_actions.h"
#include "pages/edit/top_tool/editor_top_tool_bar.h"
#include "support/fake_clock.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TopToolFixture : public ::testing::Test {
protected:
    TopToolFixture()
    {
        EXPECT_TRUE(db.initDB(dir.filePath(QStringLiteral("data"))).ok());
        window.resize(1400, 900);
        overlay = new OverlayService(&window);
        setOverlayService(overlay);
        window.show();
        tabs.homeSize = [] { return QSizeF(1400, 900); };
        tabs.showHome = [this](bool home) { homeShown.push_back(home); };
        open(label());
    }
    ~TopToolFixture() override
    {
        // The callbacks from services() hold this, and by member order printed would be destroyed
        // before board. Letting go of the board and actions here, with the overlay service still
        // installed, ends their use while all they refer to is alive.
        closeAll();
        setOverlayService(nullptr);
        // deleteLater() acts in an event loop, and none runs after the test body, so pending
        // deletions are carried out here while the members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static ImageRibbonModel picture()
    {
        ImageRibbonModel image;
        image.x = 5;
        image.y = 14;
        image.width = 20;
        image.height = 10;
        image.imageSrc = QStringLiteral("picture.png");
        return image;
    }
    static TemplateModel label()
    {
        TemplateModel d = makeTemplateModel(QStringLiteral("Shelf"));
        d.width = 50;
        d.height = 30;
        d.rotation = 0;
        // The text covers y 2 to 10 and the picture y 14 to 24, so they do not overlap and both
        // fit the height of 30.
        d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(
            {ribbonTransformTool().makeBaseModel(QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"content":"Hello"})"), 1),
             ribbonTransformTool().makeBaseModel(ribbonModelToJsonText(picture()), 7)});
        return d;
    }

    // Built afresh for each request, so a test that changes saveStore or saveJournal affects the
    // next context without reopening the tab.
    LabelSaveContext saveContext()
    {
        LabelSaveContext context;
        context.db = saveStore;
        context.localRoot = dir.filePath(QStringLiteral("data/TemplateLocal"));
        context.historyRoot = dir.filePath(QStringLiteral("data/TemplateHistory"));
        context.cornerRadius = 6;
        context.saveJournal = saveJournal;
        return context;
    }

    EditorBoardServices services()
    {
        EditorBoardServices s;
        s.workspace = &tabs;
        s.saveContext = [this] { return saveContext(); };
        s.printPanel = [this](const TemplateModel& snapshot, bool saveHistory, const std::optional<ExcelRibbonModel>& source) {
            // Both vectors grow by one per call, so the same index in printed and printedSources
            // belongs to the same print.
            printed.push_back(snapshot);
            printedSources.push_back(source);
            EXPECT_TRUE(saveHistory);
            return new QWidget;
        };
        return s;
    }

    // Builds the board, actions and tool bar of the newest tab.
    void open(const TemplateModel& document)
    {
        tabs.addEditorModel(document);
        clock.advance(1000);
        showNewest();
    }
    void showNewest()
    {
        model = tabs.boards().back();
        board = std::make_unique<EditorBoard>(model, &window);
        board->resize(1400, 900);
        actions = EditorBoardActions::create(*board, services());
        bar = new EditorTopToolBar(*board, actions);
        board->show();
        QCoreApplication::processEvents();
    }
    void closeAll()
    {
        // A plain pointer that is not deleted here, so it is cleared before the board and actions
        // it was built on are let go.
        bar = nullptr;
        actions.reset();
        board.reset();
        while (!tabs.boards().isEmpty())
            tabs.closeEditoBoard(tabs.boards().back()->templateModel().localUUID);
        clock.advance(1000);
    }

    std::shared_ptr<EditAllRibbon> list() const { return model->allRibbonProvider; }
    bool changed() const
    {
        list()->getLastState();
        return list()->recordProvider->isChanged;
    }
    // A recorded edit, as after a move.
    void edit()
    {
        list()->record();
        clock.advance(0);
    }
    std::vector<QString> toasts() const
    {
        std::vector<QString> texts;
        for (QWidget* toast : overlay->toastContents())
            for (QLabel* label : toast->findChildren<QLabel*>())
                texts.push_back(label->text());
        return texts;
    }
    bool toasted(const QString& key) const
    {
        for (const QString& text : toasts())
            if (text == kitText(key))
                return true;
        return false;
    }

    FakeClock clock;
    // Declared before db, so the database object is destroyed before the folder is removed.
    QTemporaryDir dir;
    HiveManager db;
    HiveManager* saveStore = &db;  // the store the board's saves write to
    QString saveJournal;           // none: saves keep no journal
    QWidget window;
    OverlayService* overlay = nullptr;
    EditAllEditorBoardViewModel tabs;
    std::shared_ptr<EditorBoardModel> model;
    // The window is its Qt parent too. Deleting the board first takes it out of the window's
    // children, so it is not deleted twice.
    std::unique_ptr<EditorBoard> board;
    std::shared_ptr<EditorBoardActions> actions;
    EditorTopToolBar* bar = nullptr;
    std::vector<bool> homeShown;
    std::vector<TemplateModel> printed;
    std::vector<std::optional<ExcelRibbonModel>> printedSources;
};

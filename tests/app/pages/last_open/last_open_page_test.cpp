/*
 * Drives the page of recently opened labels with real clicks against a database in temporary
 * program folders. Tests write entries straight into the database, show a fresh page and then look
 * at its cards, its placeholder, the open editor tabs, the dialogs and the toasts. Since the
 * database and the providers outlive a single test, the fixture closes tabs and removes entries
 * after each one.
 */
#include "pages/last_open/last_open_page.h"

#include "app/widget/kit_fixture.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/last_open/provider/last_open_view_model.h"
#include "tool/file/file_tool.h"
#include "tool/id/random_sha1.h"
#include "widget/app_button.h"
#include "widget/views/null_box_widget.h"
#include "app/manager/database/temporary_program_folders.h"
#include "support/workspace_tabs.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

// Shares one database among its tests; the folders have to be redirected before anything touches
// it, which is why this happens once for the whole suite.
class LastOpenPageTest : public KitFixture {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useTemporaryProgramFolders());
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
    }
    ~LastOpenPageTest() override
    {
        // The page goes first, while the providers and the database it shows are still as it knew
        // them. Tabs and entries are cleared next, otherwise the next test would start with
        // leftover boards and cards.
        page.reset();
        closeEveryTab(*editAllEditorBoardViewModelProvider().read(), clock);
        homeEditorBoardSwitchViewModelProvider().reset();
        for (const LastOpenModel& entry : hiveDB().lastOpen().getAllLastOpenModel())
            hiveDB().lastOpen().deletLastModel(entry.hiveID);
    }

    // A local label recorded as opened at `atMs`; stored in the library unless `gone`.
    LastOpenModel record(const QString& name, qint64 atMs, bool gone = false)
    {
        TemplateModel label = makeTemplateModel(name);
        label.localDirectoryName = randomSHA1();
        label.localUUID = RecordSupport::newUUID();
        if (!gone)
            EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        // The folder name serves as the entry's key as well. For a gone label the entry still
        // names a folder, but the library has no label for it.
        LastOpenModel entry(name, 50, 30, QString(), label.localDirectoryName);
        entry.localDirectoryName = label.localDirectoryName;
        entry.localUUID = label.localUUID;
        entry.openTimeMillis = atMs;
        EXPECT_TRUE(hiveDB().lastOpen().addLastOpenModel(entry));
        return entry;
    }

    // Resets the view model before building the page, so the list is read from the database again.
    // An earlier page is deleted here, and pointers into it must not be used afterwards.
    LastOpenPage* showPage()
    {
        lastOpenViewModelProvider().reset();
        page = std::make_unique<LastOpenPage>(LastOpenPageServices{}, window.get());
        page->setGeometry(0, 0, 1000, 700);
        page->show();
        return page.get();
    }

    std::unique_ptr<LastOpenPage> page;
};

TEST_F(LastOpenPageTest, EmptyShowsThePlaceholderElseAtMost20CardsNewestFirst)
{
    showPage();
    ASSERT_NE(page->emptyBox(), nullptr);
    EXPECT_EQ(static_cast<NullBoxWidget*>(page->emptyBox())->titleLabel()->text(), QStringLiteral("No Templates Available"));
    EXPECT_EQ(page->grid(), nullptr);

    // Opening times run from 1000 to 1024, so the 20 cards should be L24 down to L5.
    for (int i = 0; i < 25; ++i)
        record(QStringLiteral("L%1").arg(i), 1000 + i);
    showPage();
    EXPECT_EQ(page->emptyBox(), nullptr);
    ASSERT_NE(page->grid(), nullptr);
    ASSERT_EQ(page->grid()->cells().size(), 20);
    const auto* first = static_cast<TemplateCell*>(page->grid()->cells().front());
    EXPECT_EQ(first->sizeText(), QStringLiteral("50 x 30 mm"));
    EXPECT_EQ(first->printNumText(), QStringLiteral("  0"));  // always shown, 0 included
    EXPECT_EQ(first->makeMenu()->actions().size(), 4);
    // With QV_SCREENSHOT_DIR set, a picture of the page to look at.
    if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QCoreApplication::processEvents();
        page->grab().save(dir + QStringLiteral("/recently-opened.png"));
    }
}

TEST_F(LastOpenPageTest, RefreshShowsWhatWasRecordedMeanwhile)
{
    record(QStringLiteral("First"), 1000);
    showPage();
    ASSERT_EQ(page->grid()->cells().size(), 1);
    // Written behind the view model's back, so the page keeps its single card until the refresh
    // button is clicked.
    record(QStringLiteral("Second"), 2000);
    EXPECT_EQ(page->grid()->cells().size(), 1);
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->grid()->cells().size(), 2);
}

TEST_F(LastOpenPageTest, AClickOpensTheLabelAndAGoneLabelOffersToDeleteItsEntry)
{
    // Here is the newer entry and so takes cell 0; Gone takes cell 1.
    record(QStringLiteral("Here"), 2000);
    record(QStringLiteral("Gone"), 1000, true);
    showPage();
    ASSERT_EQ(page->grid()->cells().size(), 2);

    QTest::mouseClick(page->grid()->cells()[0], Qt::LeftButton);
    // Opening finishes later through the event loop, so the test waits for the board to appear.
    ASSERT_TRUE(QTest::qWaitFor([] { return editAllEditorBoardViewModelProvider().read()->boards().size() == 1; }, 5000));
    EXPECT_TRUE(service->dialogTags().isEmpty());

    // The gone label: the dialog; cancel keeps the entry.
    QTest::mouseClick(page->grid()->cells()[1], Qt::LeftButton);
    ASSERT_EQ(service->dialogTags().size(), 1);
    QWidget* dialog = service->dialogContent(service->dialogTags().front());
    QTest::mouseClick(dialog->findChild<AppButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(hiveDB().lastOpen().getAllLastOpenModel().size(), 2);

    // Cells are fetched from the page for each click, since the list may have been rebuilt in
    // between. This second round confirms the deletion: the entry leaves the database and its card
    // leaves the grid.
    QTest::mouseClick(page->grid()->cells()[1], Qt::LeftButton);
    ASSERT_EQ(service->dialogTags().size(), 1);
    dialog = service->dialogContent(service->dialogTags().front());
    QTest::mouseClick(dialog->findChild<AppButton*>(QStringLiteral("deleteButton")), Qt::LeftButton);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(hiveDB().lastOpen().getAllLastOpenModel().size(), 1);
    ASSERT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->grid()->cells().size(), 1);
}

TEST_F(LastOpenPageTest, MenuDeleteRemovesAtOnceAndTheLimitShowsOnlyItsToast)
{
    const LastOpenModel entry = record(QStringLiteral("Label"), 1000);
    showPage();
    auto workspace = editAllEditorBoardViewModelProvider().read();
    // Five open tabs are the limit. The click on the card is then refused with a single toast, no
    // dialog appears and no sixth board is added.
    for (int i = 0; i < 5; ++i) {
        TemplateModel open = makeTemplateModel(QString::number(i));
        open.localUUID = RecordSupport::newUUID();
        workspace->addEditorModel(open);
    }
    QTest::mouseClick(page->grid()->cells()[0], Qt::LeftButton);
    EXPECT_EQ(service->toastCount(), 1);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(workspace->boards().size(), 5);

    // Called directly in place of the menu entry. Unlike the dialog for a gone label it asks
    // nothing, and with the last entry removed the placeholder comes back.
    page->remove(entry);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_TRUE(hiveDB().lastOpen().getAllLastOpenModel().isEmpty());
    EXPECT_NE(page->emptyBox(), nullptr);
}

} // namespace

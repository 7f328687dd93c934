// The main road on the real root view: the home shell, the new-label dialog, a custom label
// and its board in the editor layer, then closing its tab. With QV_SCREENSHOT_DIR set, each
// step is saved there as a picture.
#include "app/l10n/memory_key_value_store.h"
#include "l10n/app_lang.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"
#include "startup/root_view.h"
#include "support/fake_clock.h"
#include "widget/overlay/overlay_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Without the variable this does nothing. The folder must exist already, and the numbers at the
// start of the names keep the pictures in the order of the steps.
void shot(QWidget& window, const char* name)
{
    const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Handles waiting events and deferred deletions once. It does not move time, so steps with an
// animation or a timer advance the clock first and then call this.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(RootView, ANewCustomLabelOpensOnTheCanvasAndItsTabCloses)
{
    // Declared before the clock and the window, so the folder with the database is removed after
    // both are gone.
    QTemporaryDir dir;
    ASSERT_TRUE(hiveDB().initDB(dir.path()).ok());
    // Nothing listens there: every service request fails at once.
    NetService::init(QStringLiteral("http://127.0.0.1:9"), {});
    installAppLangServices({std::make_shared<MemoryKeyValueStore>(), {}, [] { return QStringLiteral("en"); }});
    FakeClock clock;

    QWidget window;
    window.resize(1530, 920);
    auto* app = new MyApp(&window);
    app->setGeometry(window.rect());
    window.show();
    QApplication::setActiveWindow(&window);
    settle();
    Home* home = app->findChild<Home*>();
    ASSERT_NE(home, nullptr);
    // The content gets what the menu, the right column and the tab strip leave of 1530 × 920.
    // Their sizes are read from the widgets, so the check holds when one of them changes.
    EXPECT_EQ(home->contentSize(), QSize(1530 - (home->menu()->width() + home->rightColumn()->width()),
                                         920 - home->tabStrip()->height()));
    shot(window, "1-home");
    // No printer model is chosen yet: the first-run chooser comes up and is closed unanswered.
    clock.advance(600);
    settle();
    ASSERT_EQ(overlayService()->dialogTags().size(), 1);
    // The chooser has to go first, or it would lie over the menu row clicked next.
    overlayService()->dismiss();
    clock.advance(300);
    settle();

    // The menu's first row opens the new-label dialog.
    QWidget* newRow = home->menu()->rows().front();
    QTest::mouseClick(newRow, Qt::LeftButton, {}, newRow->rect().center());
    settle();
    ASSERT_TRUE(overlayService()->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)));
    clock.advance(300);
    settle();

    auto* panel = window.findChild<SystemLabel*>();
    ASSERT_NE(panel, nullptr);
    // The papers' request fails; the custom entry stands alone.
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->customCard() != nullptr; }, 5000));
    // The card may have appeared only a moment ago; pending layout events are handled so that the
    // click below meets it in its final place.
    settle();
    shot(window, "2-new-label-dialog");
    QTest::mouseClick(panel->customCard(), Qt::LeftButton);
    clock.advance(400);
    settle();
    auto* custom = window.findChild<NewCustomLabelDialog*>();
    ASSERT_NE(custom, nullptr);
    shot(window, "3-custom-label-dialog");

    custom->setName(QStringLiteral("Shelf label"));
    // The setters report whether the size was accepted, so a refused value stops the test here and
    // not later at a missing board.
    ASSERT_TRUE(custom->setWidth(50));
    ASSERT_TRUE(custom->setHeight(30));
    // Found by object name, so renaming the button breaks this step.
    auto* create = custom->findChild<QAbstractButton*>(QStringLiteral("confirmButton"));
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    clock.advance(1000);
    settle();

    auto workspace = editAllEditorBoardViewModelProvider().read();
    // A fatal check, as the steps below rely on exactly one board and, further down, one tab,
    // whose front() needs a list that is not empty.
    ASSERT_EQ(workspace->boards().size(), 1);
    auto* layer = window.findChild<EditorConsumerWidget*>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    ASSERT_NE(layer->currentBoard(), nullptr);
    EXPECT_TRUE(layer->currentBoard()->isVisible());
    ASSERT_EQ(home->tabStrip()->tabs().size(), 1u);
    LabelTabWidget* tab = home->tabStrip()->tabs().front();
    EXPECT_TRUE(tab->active());
    EXPECT_EQ(tab->label().name, QStringLiteral("Shelf label"));
    // Creating the label must close the custom-label dialog and the new-label dialog beneath it.
    EXPECT_TRUE(overlayService()->dialogTags().isEmpty());
    shot(window, "4-editor-with-new-label");

    // The close button is an area within the tab widget, given in the tab's coordinates. A click
    // elsewhere on the tab would not aim at closing it.
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->closeButtonBox().center());
    clock.advance(1000);
    settle();
    EXPECT_TRUE(workspace->boards().isEmpty());
    // True means that the home side is in front again.
    EXPECT_TRUE(homeEditorBoardSwitchViewModelProvider().read()->state());
    // The editor layer outlives its last board and is merely hidden, so the pointer found earlier
    // can still be used.
    EXPECT_FALSE(layer->isVisible());
    shot(window, "5-home-after-close");
}

/*
 * Tests the page for received shares from the pasted text to the stored list and the opened editor
 * tab. A local fake service answers the requests, while the page, the view models and the database
 * are the real ones. The service, database and providers outlive each test, so the fixture counts
 * requests from a baseline and empties the shared state afterwards. Most tests register an answer,
 * show the page and then paste, in that order.
 */
#include "pages/share_template/widget/share_page.h"

#include "app/widget/kit_fixture.h"
#include "keyboard/keyboard_focus.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/share_template/provider/share_template_view_model.h"
#include "support/fake_service.h"
#include "support/workspace_tabs.h"
#include "tool/file/file_tool.h"
#include "widget/app_button.h"
#include "widget/input/input_text_field.h"
#include "widget/input/text_controller.h"
#include "widget/views/null_box_widget.h"
#include "app/manager/database/temporary_program_folders.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Built on first use and kept for the whole run, because NetService is initialised once per suite
// with this service's base URL. Replies and request counts therefore carry over from one test to
// the next.
FakeService& fakeService()
{
    static FakeService service;
    return service;
}

class SharePageTest : public KitFixture {
protected:
    // The temporary program folders come before any test touches the database, so that stored
    // shares land there and not in a user's own data.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useTemporaryProgramFolders());
        NetService::init(QString::fromStdString(fakeService().baseUrl()), {});
    }
    SharePageTest() { requestsBefore = fakeService().requestCount(); }
    ~SharePageTest() override
    {
        // The page goes first, so the clean-up below does not run with it still showing the lists
        // being emptied.
        page.reset();
        closeEveryTab(*editAllEditorBoardViewModelProvider().read(), clock);
        homeEditorBoardSwitchViewModelProvider().reset();
        for (const TemplateModel& entry : hiveDB().templateShares().getAllTemplateShareModel())
            hiveDB().templateShares().deleteTemplateShareModel(entry);
        for (const LastOpenModel& entry : hiveDB().lastOpen().getAllLastOpenModel())
            hiveDB().lastOpen().deletLastModel(entry.hiveID);
        // Comes after the deletions: the provider keeps its own list, and would hand the old
        // shares to the next test without this reload.
        shareTemplateViewModelProvider().read()->reloadData();
    }

    // Creates the page as a child of the fixture's window, while the unique_ptr lets the
    // destructor delete it at a chosen moment.
    SharePage* showPage()
    {
        page = std::make_unique<SharePage>(window.get());
        page->setGeometry(0, 0, 1100, 800);
        page->show();
        return page.get();
    }

    // Registers the reply for one code: a 200 envelope around the template as JSON. The size of 40
    // by 30 is what the card later shows as "40 x 30 mm". The localUUID is cleared, so the share
    // arrives without one.
    static void answer(const std::string& code, const QString& name, qint64 id = 31)
    {
        TemplateModel sent = makeTemplateModel(name);
        sent.id = id;
        sent.width = 40;
        sent.height = 30;
        sent.localUUID.clear();
        fakeService().reply("/api/share/v2/getShareTemplate/" + code, CannedReply::envelope(200, JsonText::encodeUtf8(sent.toJson())));
    }

    // Pastes the text, presses the button and waits until the overlay has closed.
    void paste(const QString& text)
    {
        // The wait needs the overlay to be open when the click returns; if it opened later, the
        // condition would hold at once. A failed ASSERT here leaves this helper but not the
        // calling test.
        page->pasteText()->setText(text);
        QTest::mouseClick(page->fetchButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !service->loadingOpen(); }, 10000));
    }

    // Requests made since this test was constructed, as the shared service goes on counting across
    // tests.
    size_t sent() const { return fakeService().requestCount() - requestsBefore; }

    // Takes the last toast in the list. With no toast, or one without a label, it returns an empty
    // string, so a comparison fails instead of dereferencing null.
    QString toastText() const
    {
        const std::vector<QWidget*> toasts = service->toastContents();
        if (toasts.empty())
            return {};
        QLabel* label = toasts.back()->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    // The menu owns the returned actions, so holder must live as long as they are used. The cast
    // is unchecked: card has to be a TemplateCell.
    static QList<QAction*> menuOf(QWidget* card, std::unique_ptr<QMenu>& holder)
    {
        holder = static_cast<TemplateCell*>(card)->makeMenu();
        return holder->actions();
    }

    std::unique_ptr<SharePage> page;
    size_t requestsBefore = 0;
};

TEST_F(SharePageTest, APastedCodeIsFetchedKeptOnceNewestFirstAndTheFieldEmptied)
{
    answer("ABC123", QStringLiteral("First share"));
    answer("XYZ9", QStringLiteral("Second share"));
    showPage();
    ASSERT_NE(page->emptyBox(), nullptr);
    EXPECT_EQ(static_cast<NullBoxWidget*>(page->emptyBox())->titleLabel()->text(), QStringLiteral("No Templates Available"));

    paste(QStringLiteral("x ✪ABC123✪ y"));
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(fakeService().last().path, "/api/share/v2/getShareTemplate/ABC123");
    EXPECT_EQ(page->pasteText()->text(), QString());
    ASSERT_NE(page->grid(), nullptr);
    ASSERT_EQ(page->grid()->cells().size(), 1);
    EXPECT_EQ(static_cast<TemplateCell*>(page->grid()->cells()[0])->sizeText(), QStringLiteral("40 x 30 mm"));

    // Separate times make the order testable. With the first paste at T, XYZ9 is stamped T+5000
    // and the repeated ABC123 T+10000, which puts ABC123 first again.
    clock.advance(5000);
    paste(QStringLiteral("✪XYZ9✪"));
    clock.advance(5000);
    paste(QStringLiteral("again ✪ABC123✪"));
    const QList<TemplateModel> stored = hiveDB().templateShares().getAllTemplateShareModel();
    // Three pastes leave two records: the second ABC123 takes the place of the first instead of
    // adding a row.
    EXPECT_EQ(stored.size(), 2);
    const QList<TemplateModel> listed = shareTemplateViewModelProvider().read()->state();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].localShareID, QStringLiteral("ABC123"));
    EXPECT_EQ(listed[0].updateTimeStamp, clock.nowMs());
    EXPECT_EQ(listed[1].localShareID, QStringLiteral("XYZ9"));
    ASSERT_EQ(page->grid()->cells().size(), 2);

    // With QV_SCREENSHOT_DIR set, a picture of the page to look at.
    if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        // Leaves one card for the picture; the events are processed so that the page can catch up
        // before it is grabbed.
        hiveDB().templateShares().deleteTemplateShareModel(listed[1]);
        shareTemplateViewModelProvider().read()->reloadData();
        QCoreApplication::processEvents();
        page->grab().save(dir + QStringLiteral("/received-shares.png"));
    }
}

TEST_F(SharePageTest, ATextWithoutASendableCodeSendsNothingAndSaysSo)
{
    answer("GONE", QStringLiteral("never"));
    // A successful status with null data, so the refusal must come from the missing template and
    // not from an HTTP error.
    fakeService().reply("/api/share/v2/getShareTemplate/GONE", CannedReply::envelope(200, "null"));
    showPage();
    // In turn: no marks, nothing between the marks, a line break, a slash and an escaped slash.
    // The code becomes the last segment of the request path, where a slash would change the
    // address.
    for (const char* text : {"no code here", "✪✪", "✪AB\nCD✪", "✪a/b✪", "✪a%2Fb✪"}) {
        SCOPED_TRACE(text);
        page->pasteText()->setText(QString::fromUtf8(text));
        QTest::mouseClick(page->fetchButton(), Qt::LeftButton);
        // No waiting here: the text is refused inside the click, before an overlay or a request is
        // started.
        EXPECT_FALSE(service->loadingOpen());
        EXPECT_EQ(toastText(), QStringLiteral("Please Enter the Sharing Password in the Input Box"));
        EXPECT_EQ(page->pasteText()->text(), QString::fromUtf8(text));
    }
    EXPECT_EQ(sent(), 0u);

    // A code the service does not know: asked once, nothing kept, the text stays.
    paste(QStringLiteral("✪GONE✪"));
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(page->pasteText()->text(), QStringLiteral("✪GONE✪"));
    EXPECT_TRUE(hiveDB().templateShares().getAllTemplateShareModel().isEmpty());
    EXPECT_NE(page->emptyBox(), nullptr);
}

TEST_F(SharePageTest, ATapOpensACopyWithoutTheIdEditKeepsItAndDeleteShowsThePlaceholder)
{
    answer("ABC123", QStringLiteral("Shared"), 31);
    showPage();
    paste(QStringLiteral("✪ABC123✪"));
    ASSERT_NE(page->grid(), nullptr);
    auto workspace = editAllEditorBoardViewModelProvider().read();

    QTest::mouseClick(page->grid()->cells()[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->boards().size() == 1; }, 5000));
    // The tap opens the share with id 0 although 31 was sent, while Edit further down keeps 31.
    EXPECT_EQ(workspace->boards().front()->templateModel().id, 0);
    EXPECT_EQ(workspace->boards().front()->templateModel().name, QStringLiteral("Shared"));
    // Closed so that the next wait for one board is met by the tab that Edit opens, not by this
    // one.
    workspace->closeEditoBoard(workspace->boards().front()->templateModel().localUUID);

    // Declared at test level because entries[1] is triggered long after the menu was made.
    std::unique_ptr<QMenu> menu;
    const QList<QAction*> entries = menuOf(page->grid()->cells()[0], menu);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Edit"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Delete"));
    entries[0]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->boards().size() == 1; }, 5000));
    EXPECT_EQ(workspace->boards().front()->templateModel().id, 31);
    // Opening leaves the stored share as it was.
    EXPECT_EQ(hiveDB().templateShares().getAllTemplateShareModel().front().id, 31);

    entries[1]->trigger();
    EXPECT_TRUE(hiveDB().templateShares().getAllTemplateShareModel().isEmpty());
    EXPECT_EQ(page->grid(), nullptr);
    EXPECT_NE(page->emptyBox(), nullptr);
}

TEST_F(SharePageTest, TypingInTheFieldTakesTheKeyboardFromTheEditorUntilItLeaves)
{
    showPage();
    auto focus = keyboardInEditorBoardFocusProvider().read();
    // Gives the keyboard to the board first, so that the later loss can be put down to the field
    // taking focus.
    focus->requestFocus();
    ASSERT_TRUE(focus->boardHasKeyboard());
    page->pasteField()->field()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->pasteField()->field()->hasFocus(); }, 2000));
    EXPECT_FALSE(focus->boardHasKeyboard());
    // Focus moves to a plain button and not to the editor, so the board gets the keyboard back
    // merely because the field lost it.
    page->fetchButton()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->pasteField()->field()->hasFocus(); }, 2000));
    EXPECT_TRUE(focus->boardHasKeyboard());
}

} // namespace

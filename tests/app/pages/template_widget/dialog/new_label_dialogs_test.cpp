/*
 * Opens the new-label dialogs as a user would and checks what they leave behind: open dialogs,
 * toasts, workspace tabs and the recent papers in the database. A test sets the chosen printer and
 * the canned replies first, opens a dialog, waits in real time for the catalogue panel, then taps
 * and moves the fixture's clock by hand to let tap windows and closing delays run out. The network
 * layer, the database, the providers and the fake service are shared by the whole process. State
 * left by one test can therefore reach the next, and the fixture's destructor closes the tabs and
 * resets the editor switch.
 */
#include "app/widget/kit_fixture.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/home/widget/template_cell.h"
#include "pages/home/widget/template_grid_view.h"
#include "pages/template_widget/provider/new_template_view_model.h"
#include "widget/app_button.h"
#include "support/fake_service.h"
#include "support/workspace_tabs.h"
#include "widget/overlay/app_overlay.h"
#include "widget/circular_progress.h"
#include "widget/views/null_box_widget.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"

#include "widget/qty/input_num_widget.h"
#include "widget/qty/input_qty.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One instance for the process, built at the first call. NetService is given its base URL once, in
// SetUpTestSuite, so replies have to be set on this same object to be seen by the dialogs.
FakeService& fakeService()
{
    static FakeService service;
    return service;
}

class NewLabelDialogs : public KitFixture {
protected:
    // Runs once before the first test of the suite. The directory is static so that the database
    // files stay in place until the process ends; records written by one test are still there for
    // the next.
    static void SetUpTestSuite()
    {
        static QTemporaryDir dir;
        ASSERT_TRUE(hiveDB().initDB(dir.path()).ok());
        NetService::init(QString::fromStdString(fakeService().baseUrl()), {});
        // An empty catalogue is the default. The panel then still offers its custom card, which is
        // all that several tests need.
        fakeService().reply("/api/label/getLabelList", CannedReply::envelope(200, R"({"total":0,"pageCount":0,"rows":[]})"));
    }
    // Returns the panel under the dialog `tag` once its custom card exists, or null when the
    // dialog is not open, holds no panel or takes longer than 5 s. It does not fail the test
    // itself, so callers assert on the result. The wait is in real time and runs the event loop,
    // because replies arrive through the network layer and not by the fixture's clock.
    SystemLabel* waitForPanel(const char* tag = kNewSystemLabelDialogTag)
    {
        if (!service->dialogTags().contains(QLatin1String(tag)))
            return nullptr;
        auto* panel = service->dialogContent(QLatin1String(tag))->findChild<SystemLabel*>();
        if (!panel || !QTest::qWaitFor([panel] { return panel->customCard() != nullptr; }, 5000))
            return nullptr;
        return panel;
    }
    ~NewLabelDialogs() override
    {
        // The dialogs' catalogue requests may still be out (a second one follows a held one): a
        // test ends with every reply in, so that none is left to the network layer at exit.
        EXPECT_TRUE(QTest::qWaitFor([] { return NetService::instance().openReplies() == 0; }, 5000));
        // The body of this destructor runs before the base fixture is torn down, so `clock` is
        // still usable here. Tabs left open would upset the next test's board counts and add to
        // the five that make the dialog refuse to open.
        closeEveryTab(*editAllEditorBoardViewModelProvider().read(), clock);
        homeEditorBoardSwitchViewModelProvider().reset();
    }
    // Finds the open custom dialog, or null. Two passes are needed because findChild searches the
    // descendants but not the object itself: the first finds a dialog nested in the content, the
    // second a dialog that is the content.
    NewCustomLabelDialog* customDialog()
    {
        for (const QString& tag : service->dialogTags())
            if (auto* d = service->dialogContent(tag)->findChild<NewCustomLabelDialog*>(); d)
                return d;
        for (const QString& tag : service->dialogTags())
            if (auto* d = qobject_cast<NewCustomLabelDialog*>(service->dialogContent(tag)))
                return d;
        return nullptr;
    }
};

} // namespace

TEST_F(NewLabelDialogs, TheCustomStartTakesThePrinterModelsDefaults)
{
    // The model lists paper types "1,2", yet the document is expected to start with type 0.
    // Height, rotation and gap are taken over as they are.
    PrinterInfoModel model;
    model.deviceName = QStringLiteral("M1");
    model.paperType = QStringLiteral("1,2");
    model.defaultTemplateWidth = 0;
    model.defaultTemplateHeight = 40;
    model.defaultRotation = 180;
    model.defaultGap = 3;
    const TemplateModel doc = customLabelStart(model);
    EXPECT_EQ(doc.device, QStringLiteral("M1"));
    EXPECT_EQ(doc.paperType, 0);
    EXPECT_EQ(doc.paperCode, QStringLiteral("Customize"));
    EXPECT_EQ(doc.width, 50);  // a default of 0 keeps the new document's width
    EXPECT_EQ(doc.height, 40);
    EXPECT_EQ(doc.rotation, 180);
    EXPECT_EQ(doc.gap, 3);
    EXPECT_EQ(doc.name, QStringLiteral("Create New Template"));
    // Without a printer the paper code stays empty and the rotation is 90, which shows that
    // "Customize" and 180 above came from having a model.
    const TemplateModel none = customLabelStart(std::nullopt);
    EXPECT_TRUE(none.paperCode.isEmpty());
    EXPECT_EQ(none.rotation, 90);
}

TEST_F(NewLabelDialogs, ACustomLabelOpensAsANewTabInFrontAndIsRememberedAsARecentPaper)
{
    showNewSystemLabelDialog();
    ASSERT_EQ(service->dialogTags(), QStringList{kNewSystemLabelDialogTag});
    showNewSystemLabelDialog();  // shown already: nothing more
    ASSERT_EQ(service->dialogTags().size(), 1);
    auto* panel = waitForPanel();
    ASSERT_NE(panel, nullptr);
    // A double click opens the custom dialog once, after the tap window.
    QTest::mouseClick(panel->customCard(), Qt::LeftButton);
    QTest::mouseClick(panel->customCard(), Qt::LeftButton);
    // The taps are still held back at this point: the dialog appears after 180 ms on the fixture's
    // clock, which moves when the test advances it. The count of 2 afterwards shows that two
    // clicks opened one dialog.
    EXPECT_EQ(service->dialogTags().size(), 1);
    clock.advance(180);
    ASSERT_EQ(service->dialogTags().size(), 2);
    NewCustomLabelDialog* dialog = customDialog();
    ASSERT_NE(dialog, nullptr);

    EXPECT_TRUE(dialog->setWidth(50));
    EXPECT_TRUE(dialog->setHeight(30));
    // One value below the range, one above it, NaN and zero. NaN matters on its own, since every
    // ordered comparison with it is false and a plain "too small or too large" check would let it
    // pass. The width must still be the 50 set before.
    for (double bad : {9.0, 1000.5, std::numeric_limits<double>::quiet_NaN(), 0.0})
        EXPECT_FALSE(dialog->setWidth(bad)) << bad;
    EXPECT_EQ(dialog->working().width, 50);
    dialog->setRotation(270);
    dialog->setName(QStringLiteral("Shelf"));
    dialog->confirm();
    // Carries out pending deleteLater calls now, without waiting for an event loop to do so.
    // `panel` and `dialog` must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(service->dialogTags().isEmpty());  // both dialogs closed
    auto workspace = editAllEditorBoardViewModelProvider().read();
    ASSERT_EQ(workspace->boards().size(), 1);
    const TemplateModel opened = workspace->boards().front()->getLastState();
    EXPECT_EQ(opened.name, QStringLiteral("Shelf"));
    EXPECT_EQ(opened.width, 50);
    EXPECT_EQ(opened.height, 30);
    EXPECT_EQ(opened.rotation, 270);
    EXPECT_FALSE(opened.createTime.isEmpty());
    EXPECT_EQ(workspace->state(), opened.localUUID);
    EXPECT_FALSE(homeEditorBoardSwitchViewModelProvider().read()->state());
    // The recent entry describes the paper and not the label: it has the size, but the default
    // name instead of "Shelf" and no localUUID. The test looks for a match instead of counting, as
    // the database is shared with other tests.
    bool stored = false;
    for (const TemplateModel& recent : hiveDB().lastOpenLabels().getAllLastOpenLabelModel())
        stored = stored || (recent.width == 50 && recent.name == QStringLiteral("Create New Template") && recent.localUUID.isEmpty());
    EXPECT_TRUE(stored);
}

TEST_F(NewLabelDialogs, TypedLengthsPassThroughNumbersBelowTheRangeAndTheTypedNameStays)
{
    showNewSystemLabelDialog();
    auto* panel = waitForPanel();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->customCard(), Qt::LeftButton);
    clock.advance(180);
    NewCustomLabelDialog* dialog = customDialog();
    ASSERT_NE(dialog, nullptr);
    QWidget* window = dialog->window();
    window->show();
    // Keyboard focus goes to a widget in the active window, so the window is shown and activated
    // before the fields are given focus.
    QApplication::setActiveWindow(window);

    // A name typed but not confirmed with Enter.
    auto* name = dialog->findChildren<QLineEdit*>().value(0);
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Bins"));

    // The cases run in order on one dialog. Typing "60" passes through 6, which is below the
    // minimum, so the range may not be enforced per keystroke. Enter applies it: 5 is stored as 10
    // and 1500 as 1000.
    const struct {
        const char* field;
        const char* typed;
        double stored;
    } cases[] = {{"widthInput", "60", 60}, {"heightInput", "25", 25}, {"widthInput", "5", 10}, {"heightInput", "1500", 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* input = dialog->findChild<InputNumFrame*>(QLatin1String(c.field));
        ASSERT_NE(input, nullptr);
        QLineEdit* edit = input->input()->field();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(c.typed));
        // Every keystroke stayed in the field: nothing was refused on the way.
        EXPECT_EQ(edit->text(), QLatin1String(c.typed));
        EXPECT_EQ(service->toastCount(), 0);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        const TemplateModel now = dialog->working();
        EXPECT_EQ(QLatin1String(c.field) == QLatin1String("widthInput") ? now.width : now.height, c.stored);
        // The form was not rebuilt: the field and the typed name are the same.
        EXPECT_EQ(dialog->findChild<InputNumFrame*>(QLatin1String(c.field)), input);
        EXPECT_EQ(name->text(), QStringLiteral("Bins"));
    }
    // The name reached the working label although Enter was never pressed in its field.
    EXPECT_EQ(dialog->working().name, QStringLiteral("Bins"));
}

TEST_F(NewLabelDialogs, FiveOpenLabelsRefuseTheDialogWithTheToast)
{
    auto workspace = editAllEditorBoardViewModelProvider().read();
    // Fills the workspace to its limit with labels "0" to "4". The next request must open no
    // dialog and show one toast.
    for (int i = 0; i < 5; ++i)
        workspace->addEditorModel(makeTemplateModel(QString::number(i)));
    showNewSystemLabelDialog();
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(service->toastCount(), 1);
}

TEST_F(NewLabelDialogs, ClosingTheCustomDialogReleasesItsWorkingHolder)
{
    TemplateModel start = makeTemplateModel(QStringLiteral("a"));
    TemplateModel key;
    {
        // The dialog lives on the stack, so the closing brace destroys it. `key` is a copy made
        // outside the block and can still be looked up afterwards. Its localUUID differs from that
        // of `start`, so the dialog edits under an identity of its own.
        NewCustomLabelDialog dialog(true, {}, start);
        key = dialog.working();
        EXPECT_TRUE(editTemplateViewModelProvider().contains(key));
        EXPECT_NE(key.localUUID, start.localUUID);
    }
    EXPECT_FALSE(editTemplateViewModelProvider().contains(key));
}

namespace {

// A printer model M1 chosen, and its papers: one with a paper code, one without.
void servePapers()
{
    PrinterInfoModel model;
    model.deviceName = QStringLiteral("M1");
    selectPrinterViewModelProvider().read()->update(model, false);
    fakeService().reply("/api/label/getLabelList", CannedReply::envelope(200, R"({"total":2,"pageCount":1,"rows":[
        {"id":31,"name":"Coded","labelWidth":40,"labelHeight":30,"code":"K40","modelType":"M1","type":1,"image":"http://127.0.0.1:1/p.png"},
        {"id":32,"name":"Plain","labelWidth":25.5,"labelHeight":12,"code":"","modelType":"M1","type":1}]})"));
}

} // namespace

TEST_F(NewLabelDialogs, AChosenPaperOpensOnceAsANewLabelIsKeptAmongRecentsAndTheDialogClosesAfter150ms)
{
    servePapers();
    showNewSystemLabelDialog();
    SystemLabel* panel = waitForPanel();
    ASSERT_NE(panel, nullptr);
    // Three cells are the custom card and the two papers served; index 2 is therefore "Plain", the
    // one without a code.
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->grid()->cells().size() == 3; }, 5000));
    EXPECT_EQ(panel->viewModel()->state().typeIndex, 1);
    QWidget* plain = panel->grid()->cells()[2];
    QTest::mouseClick(plain, Qt::LeftButton);
    QTest::mouseClick(plain, Qt::LeftButton);
    clock.advance(180);
    // Moving the clock ends the tap window, but the label may open a little later, so the event
    // loop is run until the tab is there.
    ASSERT_TRUE(QTest::qWaitFor([] { return editAllEditorBoardViewModelProvider().read()->boards().size() == 1; }, 5000));
    const TemplateModel opened = editAllEditorBoardViewModelProvider().read()->boards().front()->getLastState();
    // The catalogue's id 32 is not carried over: the opened label is a new document with its own
    // localUUID.
    EXPECT_EQ(opened.id, 0);
    EXPECT_EQ(opened.name, QStringLiteral("Create New Template"));  // no paper code
    EXPECT_TRUE(opened.preview.isEmpty());
    EXPECT_FALSE(opened.localUUID.isEmpty());
    EXPECT_TRUE(hiveDB().lastOpen().getAllLastOpenModel().isEmpty());  // not among the recently opened
    bool kept = false;
    for (const TemplateModel& recent : hiveDB().lastOpenLabels().getAllLastOpenLabelModel())
        kept = kept || (recent.width == 25.5 && recent.localUUID.isEmpty());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(service->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)));
    clock.advance(150);
    EXPECT_FALSE(service->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The view model can be released once the dialog is really destroyed, so this check has to
    // follow the deferred deletes.
    EXPECT_FALSE(newTemplateViewModelProvider().contains(false));  // released with its dialog

    // Next time the model has recent papers: "Recent", titled by size when without a code.
    showNewSystemLabelDialog();
    panel = waitForPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->viewModel()->state().typeIndex, 0);
    TemplateModel sized = makeTemplateModel();
    sized.width = 25.5;
    sized.height = 12;
    // The size is written without needless decimals: 12, not 12.0. With a paper code set, the
    // title below turns into the name although the size is unchanged.
    EXPECT_EQ(panel->cardTitle(sized), QStringLiteral("25.5 x 12"));
    sized.paperCode = QStringLiteral("K");
    EXPECT_EQ(panel->cardTitle(sized), sized.name);
    dismissDialog(QString::fromLatin1(kNewSystemLabelDialogTag));
}

TEST_F(NewLabelDialogs, ThePaperPickerHandsThePaperBackAndOpensNothing)
{
    servePapers();
    std::vector<TemplateModel> back;
    showPaperCodeSelect([&](const TemplateModel& m) { back.push_back(m); });
    SystemLabel* panel = waitForPanel(kPaperCodeSelectDialogTag);
    ASSERT_NE(panel, nullptr);
    // Chosen directly, this entry is handed back without a tap window, and the picker stays usable
    // for the click that follows. The click goes through the 180 ms window, so two papers come
    // back in all, and neither opens a tab.
    panel->chooseLabel(panel->viewModel()->pagingController()->state().items.value(0));  // the custom entry
    QTest::mouseClick(panel->customCard(), Qt::LeftButton);
    clock.advance(180);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].paperCode, QStringLiteral("Customize"));
    EXPECT_EQ(back[1].device, QStringLiteral("M1"));
    EXPECT_TRUE(editAllEditorBoardViewModelProvider().read()->boards().isEmpty());
    EXPECT_FALSE(service->dialogTags().contains(QLatin1String(kPaperCodeSelectDialogTag)));
}

TEST_F(NewLabelDialogs, SettingsModeTakesAPickedPaperButKeepsTheNameAndAppliesThenCloses)
{
    servePapers();
    TemplateModel current = makeTemplateModel(QStringLiteral("Mine"));
    current.width = 70;
    current.height = 40;
    current.device = QStringLiteral("M1");
    current.paperCode = QStringLiteral("Customize");
    std::vector<TemplateModel> applied;
    showLabelSettingsDialog(current, [&](const TemplateModel& m) { applied.push_back(m); });
    NewCustomLabelDialog* dialog = customDialog();
    ASSERT_NE(dialog, nullptr);
    auto* change = dialog->findChild<AppButton*>(QStringLiteral("changePaper"));
    ASSERT_NE(change, nullptr);
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_TRUE(service->dialogTags().contains(QLatin1String(kPaperCodeSelectDialogTag)));
    // The picker is needed no further: the papers are given straight to takePaper below, as a
    // choice in it would do.
    dismissDialog(QString::fromLatin1(kPaperCodeSelectDialogTag));

    TemplateModel system = makeTemplateModel(QStringLiteral("Coded"));
    system.paperCode = QStringLiteral("K40");
    system.width = 40;
    system.height = 30;
    system.rotation = 180;
    // A paper with a real code replaces the size and rotation, here 70 x 40 by 40 x 30 and a turn
    // of 180, but leaves the user's name "Mine" and not "Coded".
    dialog->takePaper(system);
    EXPECT_EQ(dialog->working().name, QStringLiteral("Mine"));
    EXPECT_EQ(dialog->working().width, 40);
    EXPECT_EQ(dialog->working().rotation, 180);
    EXPECT_TRUE(dialog->hasRealPaperCode());

    TemplateModel custom = NewTemplateViewModel::customEntry();
    custom.paperCode = QStringLiteral("Customize");
    dialog->takePaper(custom);
    EXPECT_EQ(dialog->working().name, QStringLiteral("Mine"));
    EXPECT_EQ(dialog->working().width, 40);  // the size of the moment stays
    // "Customize" does not count as a real paper code, though the field is not empty.
    EXPECT_FALSE(dialog->hasRealPaperCode());

    dialog->confirm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].width, 40);
    EXPECT_EQ(applied[0].name, QStringLiteral("Mine"));
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

TEST_F(NewLabelDialogs, TheTypeColumnSpinsWhileLoadingAndFailedListsSaySo)
{
    PrinterInfoModel model;
    model.deviceName = QStringLiteral("M7");
    selectPrinterViewModelProvider().read()->update(model, false);
    // Answers that do not decode: the types and the papers both fail.
    fakeService().reply("/api/label/getTypeList/M7", CannedReply::envelope(200, R"("no list")"));
    fakeService().reply("/api/label/getLabelList", CannedReply::envelope(200, R"("no rows")"));
    showNewSystemLabelDialog();
    ASSERT_TRUE(service->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)));
    // The panel is fetched directly, because waitForPanel runs the event loop and the replies
    // could replace the spinner before it is checked.
    auto* panel = service->dialogContent(QLatin1String(kNewSystemLabelDialogTag))->findChild<SystemLabel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->typeColumn()->findChild<CircularProgress*>(QStringLiteral("typesLoading")), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [panel] {
            // The label is looked up anew at each poll, since it does not exist until the failure
            // has been shown.
            auto* note = panel->typeColumn()->findChild<QLabel*>(QStringLiteral("typesError"));
            return note && note->text() == QStringLiteral("error");
        },
        5000));
    ASSERT_TRUE(QTest::qWaitFor([panel] { return panel->gridNote() != nullptr; }, 5000));
    auto* note = qobject_cast<NullBoxWidget*>(panel->gridNote());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->titleLabel()->text(), QStringLiteral("Network Error. Please Refresh and Try Again."));
    dismissDialog(QString::fromLatin1(kNewSystemLabelDialogTag));
    // Puts the empty catalogue back, because the fake service is shared with the tests that run
    // after this one.
    fakeService().reply("/api/label/getLabelList", CannedReply::envelope(200, R"({"total":0,"pageCount":0,"rows":[]})"));
}

TEST_F(NewLabelDialogs, RefreshKeepsItsNoticeUntilTheCatalogueHasComeAndHalfASecondMore)
{
    // A catalogue kept from an earlier run, so the refresh goes on to ask the service.
    PrinterInfoModel kept;
    kept.deviceName = QStringLiteral("K1");
    hiveDB().printers().addPrinterInfoModels({kept});
    CannedReply held = CannedReply::envelope(200, R"([{"deviceName":"R9"}])");
    // The reply is held back until releaseHeld, so the test decides when the service answers.
    held.mode = CannedReply::Mode::hold;
    fakeService().reply("/api/templateVip/getDeviceList", held);
    showNewSystemLabelDialog();
    SystemLabel* panel = waitForPanel();
    ASSERT_NE(panel, nullptr);
    panel->refreshDevices();
    EXPECT_TRUE(service->loadingOpen());
    // Two seconds is well beyond the half second the notice stays on, which proves that the delay
    // counts from the answer and not from the tap.
    clock.advance(2000);
    EXPECT_TRUE(service->loadingOpen());  // the service has not answered yet
    fakeService().releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return printerInfoViewModelProvider().read()->getPrinterInfoModel(QStringLiteral("R9")).has_value(); }, 5000));
    // Lets work queued by the arrived list run before the clock moves, so that the closing delay
    // has begun.
    QCoreApplication::processEvents();
    EXPECT_TRUE(service->loadingOpen());
    // The two steps pin the delay exactly: still open at 499 ms, closed at 500 ms. The dialog
    // underneath stays open.
    clock.advance(499);
    EXPECT_TRUE(service->loadingOpen());
    clock.advance(1);
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_TRUE(service->dialogTags().contains(QLatin1String(kNewSystemLabelDialogTag)));
    dismissDialog(QString::fromLatin1(kNewSystemLabelDialogTag));
}

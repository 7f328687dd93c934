/*
 * Tests the editor layer together with the home page around it. A label added to the workspace
 * becomes a board in the layer and a tab in the strip, and the tests follow switching, closing,
 * save prompts, cropping and unreadable elements through them. The workspace is the shared state:
 * the tabs and the layer are both built on it, so a test acts on one side and reads the other.
 * Delays run on the fake clock, so tests advance it and then call settle(), which carries out
 * deferred deletions, before they count widgets.
 */
#include "../home_fixture.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/dialog/save_prompt_dialog.h"
#include "pages/edit/editor_board/double_input_widget.h"
#include "pages/edit/editor_board/edit_ribbon_localtion_widget.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/models/ribbon/text_ribbon_model.h"
#include "widget/app_button.h"
#include "widget/input/text_input_box.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board/editor_board_canvas.h"
#include "pages/edit/label_board/label_board.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/editor/workspace_label_tabs.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_size_notifier.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"

#include "tool/file/file_tool.h"
#include "support/workspace_tabs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

class EditorLayerTest : public HomeFixture {
protected:
    EditorLayerTest()
    {
        tabs = std::make_unique<WorkspaceLabelTabs>(workspace);
        layer = new EditorConsumerWidget(workspace);
        home = new Home({tabs.get(), [] {}, layer}, window.get());
        // The size is set before any label opens, because a new board takes its home size from
        // this area.
        home->setGeometry(window->rect());
        home->show();
    }
    ~EditorLayerTest() override
    {
        // Closes the tabs while the workspace, the layer and the clock still exist, as members are
        // destroyed after this body.
        closeEveryTab(*workspace, clock);
    }
    QString open(const QString& name)
    {
        TemplateModel d = makeTemplateModel(name);
        workspace->addEditorModel(d);
        // The editor is brought to the front before the label is chosen, and the clock then runs
        // through the delays that follow. The returned id is the key that boardOf() takes.
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        workspace->tapShowEditor(d.localUUID);
        clock.advance(1000);
        return d.localUUID;
    }
    // A label with one text element, shown in the editor.
    QString openWithText(const QString& name, const QString& content = QStringLiteral("Hello"))
    {
        // Registered before the element's JSON is turned into a model. Some tests open several
        // labels through this helper, so registering again has to be harmless.
        RibbonViewModels::registerAll();
        TemplateModel d = makeTemplateModel(name);
        d.width = 50;
        d.height = 30;
        // `content` is pasted into the JSON as it is, so it must not hold quotes, backslashes or
        // line breaks that would need escaping.
        d.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({ribbonTransformTool().makeBaseModel(
            QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"content":"%1","fontSize":3})").arg(content), 1)});
        workspace->addEditorModel(d);
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        workspace->tapShowEditor(d.localUUID);
        clock.advance(1000);
        return d.localUUID;
    }
    // An edit on the label's board: one undo step, so the tab has unsaved changes.
    void change(const QString& localUUID)
    {
        auto list = workspace->boardOf(localUUID)->allRibbonProvider;
        // Takes the first element without a check, so the label needs at least one; use it on
        // labels from openWithText(). The move alone is not a step: record() makes it one, and the
        // zero advance runs whatever was put off to the next tick.
        list->getLastState().front()->localtionViewModel()->updateDX(8);
        list->record();
        clock.advance(0);
    }
    SavePromptDialog* prompt() const
    {
        // Gives nullptr when no save prompt is open, so tests use it to check for absence as well.
        return qobject_cast<SavePromptDialog*>(service->dialogContent(QString::fromLatin1(SavePromptDialog::kTag)));
    }
    // Widgets released with deleteLater() can outlive a plain processEvents(). Sending the
    // deferred deletions directly removes them now, so later counts and lookups see the final
    // tree.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The first-run printer chooser the home page opens holds every key while it is open.
    void closeStartUpDialogs()
    {
        // Each dismiss() closes one dialog, and several may be stacked.
        while (!service->dialogTags().isEmpty())
            service->dismiss();
        settle();
    }
    LabelTabWidget* tab(int i) { return home->tabStrip()->tabs().at(i); }

    // Declared before `tabs`, which is built on it and is therefore destroyed first. `layer` and
    // `home` are plain pointers that the fixture does not delete: `home` belongs to the window,
    // and the layer is handed to it.
    std::shared_ptr<EditAllEditorBoardViewModel> workspace = std::make_shared<EditAllEditorBoardViewModel>();
    std::unique_ptr<WorkspaceLabelTabs> tabs;
    EditorConsumerWidget* layer = nullptr;
    Home* home = nullptr;
};

} // namespace

TEST_F(EditorLayerTest, ANewLabelsBoardIsSizedByTheHomeAreaAndShownInTheLayer)
{
    const QString a = open(QStringLiteral("first"));
    EXPECT_EQ(workspace->boards().front()->homeSize, QSizeF(home->size()));
    ASSERT_EQ(layer->boardCount(), 1);
    ASSERT_NE(layer->currentBoard(), nullptr);
    EXPECT_EQ(layer->currentBoard()->model()->templateModel().localUUID, a);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_TRUE(layer->currentBoard()->isVisible());
    ASSERT_EQ(home->tabStrip()->tabs().size(), 1u);
    EXPECT_TRUE(tab(0)->active());
}

namespace {

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    // Returns false so the widget still handles the event; counting must not change what is
    // painted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST_F(EditorLayerTest, APaintOfTheBoardLeavesTheHomePageBeneathUnpainted)
{
    // repaint() does nothing on a hidden widget, so the window has to be shown for the counts to
    // mean anything.
    window->show();
    QCoreApplication::processEvents();
    open(QStringLiteral("first"));
    QWidget* page = home->shownContentPage();
    ASSERT_TRUE(page->isVisible());
    // Installed after the label has opened, so paints during set-up are not counted. The page is
    // still visible to Qt at this point, so a count of zero comes from the layer covering it and
    // not from the page being hidden.
    PaintCount beneath(page);
    layer->currentBoard()->canvas()->labelBoard()->repaint();
    layer->repaint();
    EXPECT_EQ(beneath.paints, 0);
    // With its last label closed the layer lets the home page show through again.
    closeEveryTab(*workspace, clock);
    settle();
    home->repaint();
    // Repainting the same page with no board above it does reach the counter, which proves that
    // the zero before was no accident of the set-up.
    EXPECT_GT(beneath.paints, 0);
}

TEST_F(EditorLayerTest, TabsSwitchTheBoardAndKeepEachBoard)
{
    const QString a = open(QStringLiteral("first"));
    const QString b = open(QStringLiteral("second"));
    EditorBoard* boardB = layer->currentBoard();
    EXPECT_EQ(boardB->model()->templateModel().localUUID, b);
    // A third of the way in lies clear of the close button, so this click switches tabs and does
    // not close one.
    click(tab(0), QPoint(tab(0)->width() / 3, tab(0)->height() / 2));
    settle();
    EXPECT_EQ(layer->currentBoard()->model()->templateModel().localUUID, a);
    EXPECT_EQ(layer->boardCount(), 2);
    // The logo takes the layer off stage; the boards stay.
    homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->boardCount(), 2);
    click(tab(1), QPoint(tab(1)->width() / 3, tab(1)->height() / 2));
    settle();
    EXPECT_TRUE(layer->isVisible());
    // Compares pointers: coming back from the home page shows the same board object, with whatever
    // state it holds, and not a rebuilt one.
    EXPECT_EQ(layer->currentBoard(), boardB);
}

TEST_F(EditorLayerTest, ClosingTabsDropsTheirBoardsAndTheLastGoesHome)
{
    open(QStringLiteral("first"));
    const QString b = open(QStringLiteral("second"));
    std::vector<QString> asked;
    // The result says whether the tab has to stay: false lets the close go on, true stops it, as
    // the next test shows.
    workspace->checkNeedSave = [&](EditorBoardModel& m) {
        asked.push_back(m.templateModel().localUUID);
        return false;
    };
    click(tab(1), tab(1)->closeButtonBox().center());
    settle();
    EXPECT_EQ(asked, std::vector<QString>{b});  // the close asks the save check first
    EXPECT_EQ(layer->boardCount(), 1);
    clock.advance(300);
    click(tab(0), tab(0)->closeButtonBox().center());
    settle();
    EXPECT_EQ(layer->boardCount(), 0);
    EXPECT_EQ(layer->currentBoard(), nullptr);
    EXPECT_EQ(workspace->currentEditorBoard(), nullptr);
    // True means that the home page is in front, matching showHome(true). Closing the last label
    // has to switch back, or the layer would stay up with no board in it.
    EXPECT_TRUE(homeEditorBoardSwitchViewModelProvider().read()->state());
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(home->tabStrip()->tabs().empty());
}

TEST_F(EditorLayerTest, TheSaveCheckCanKeepTheTab)
{
    open(QStringLiteral("first"));
    // Answering true keeps both the board and its tab, so the two stay in step when a close is
    // refused.
    workspace->checkNeedSave = [](EditorBoardModel&) { return true; };
    click(tab(0), tab(0)->closeButtonBox().center());
    settle();
    EXPECT_EQ(layer->boardCount(), 1);
    EXPECT_EQ(home->tabStrip()->tabs().size(), 1u);
}

TEST_F(EditorLayerTest, CtrlWClosesTheCurrentLabelOnlyWithTheEditorInFront)
{
    open(QStringLiteral("first"));
    homeEditorBoardSwitchViewModelProvider().read()->showHome(true);
    // With the home page in front the label is out of sight, so the request must leave it open.
    layer->closeCurrentLabel();
    EXPECT_EQ(workspace->boards().size(), 1);
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    // Without this the start-up chooser would take the key before the board could.
    closeStartUpDialogs();
    QTest::keyClick(layer->currentBoard(), Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_EQ(workspace->boards().size(), 0);
}

TEST_F(EditorLayerTest, APictureAddedFromAFileIsOfferedForCroppingAndTheCutBecomesTheElement)
{
    RibbonViewModels::registerAll();
    QTemporaryDir data;
    // The variable belongs to the whole process, so the old value is kept and put back at the end,
    // and configDirectory() is run again for it.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    fileTool().configDirectory();
    open(QStringLiteral("pictures"));
    EditorBoard* board = layer->currentBoard();
    ASSERT_TRUE(board);
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString source = data.filePath(QStringLiteral("in.png"));
    ASSERT_TRUE(picture.save(source));

    board->newImage(source, QSizeF(600, 300), true);
    auto* dialog = qobject_cast<CropImageDialog*>(service->dialogContent(QString::fromLatin1(kCropImageDialogTag)));
    ASSERT_TRUE(dialog);
    // The dialog prepares the picture after a delay, so the clock has to pass it before a ratio is
    // chosen and the cut made.
    clock.advance(CropImageDialog::kPrepareDelayMs);
    dialog->chooseRatio(1);
    ASSERT_TRUE(dialog->crop());
    clock.advance(200);
    settle();
    EXPECT_FALSE(service->dialogContent(QString::fromLatin1(kCropImageDialogTag)));

    // The new element is appended, so it is the last one in the list.
    const auto views = board->model()->allRibbonProvider->getLastState();
    ASSERT_FALSE(views.isEmpty());
    auto image = std::dynamic_pointer_cast<EditImageRibbonWidget>(views.back());
    ASSERT_TRUE(image);
    const QString src = image->imageViewModel()->lastState().imageSrc;
    // The element points to a new file in the template directory and no longer to the source
    // picture, so the label does not depend on where the user picked it.
    EXPECT_TRUE(QFileInfo(src).fileName().startsWith(QStringLiteral("crop_")));
    EXPECT_TRUE(src.startsWith(fileTool().templateDirPath()));
    const EditRibbonLocationModel frame = image->localtionViewModel()->getLastState();
    // Ratio 1 asks for a square. The uncut 600 by 300 picture would give 2.0 here, so a value near
    // 1.0 shows that the frame follows the cut.
    EXPECT_NEAR(frame.width / frame.height, 1.0, 0.01);

    qputenv("XDG_DATA_HOME", previous);
    fileTool().configDirectory();
}

TEST_F(EditorLayerTest, CtrlWWhileTypingInPlaceFinishesTheEditThenAsks)
{
    openWithText(QStringLiteral("typing"));
    closeStartUpDialogs();
    EditorBoard* board = layer->currentBoard();
    ASSERT_TRUE(board);
    const auto view = board->model()->allRibbonProvider->getLastState().front();
    EditRibbonLocaltionWidget* frame = board->frameOf(view->ribbonUUID);
    ASSERT_TRUE(frame);
    // Two clicks 50 ms apart make a double click, which opens the text field in place; the 300 ms
    // after them let it appear.
    QTest::mouseClick(frame, Qt::LeftButton, {}, frame->rect().center());
    clock.advance(50);
    QTest::mouseClick(frame, Qt::LeftButton, {}, frame->rect().center());
    clock.advance(300);
    ASSERT_TRUE(frame->doubleInput());
    QPlainTextEdit* field = frame->doubleInput()->box()->editor();
    // With the cursor at the end the typing is appended, which gives "Hello world" below.
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field, QStringLiteral(" world"));

    // The key goes to the text field, which has the focus while typing, and not to the board. The
    // shortcut has to work from there too.
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
    clock.advance(0);
    settle();
    // The typing is kept and is a step, so the tab asks before it closes.
    ASSERT_EQ(workspace->boards().size(), 1);
    // The field is closed before the question is asked. Otherwise the typed words would not yet be
    // in the element, and the label could look unchanged.
    EXPECT_FALSE(frame->doubleInput());
    const auto text = std::get<TextRibbonModel>(view->ribbonViewModel->getLastState());
    EXPECT_EQ(text.content, QStringLiteral("Hello world"));
    ASSERT_TRUE(prompt());
    QTest::mouseClick(prompt()->cancelButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace->boards().size(), 1);
}

TEST_F(EditorLayerTest, ClosingTheWindowAsksForEveryUnsavedTab)
{
    const QString a = openWithText(QStringLiteral("first"));
    // Sits between the two changed labels and has no step of its own, so it must be passed over
    // without a prompt.
    const QString saved = openWithText(QStringLiteral("saved"));
    const QString b = openWithText(QStringLiteral("second"));
    change(a);
    change(b);
    // The close is refused at first: the window stays while the prompts are worked through one at
    // a time.
    window->close();
    clock.advance(0);
    settle();
    EXPECT_TRUE(window->isVisible());
    // The first unsaved tab is asked first, shown in front.
    ASSERT_TRUE(prompt());
    EXPECT_EQ(layer->currentBoard()->model()->templateModel().localUUID, a);
    QTest::mouseClick(prompt()->noSaveButton(), Qt::LeftButton);
    clock.advance(0);
    settle();
    // "Not save" closes this one tab and moves on to the next question, without closing the window
    // yet.
    EXPECT_FALSE(workspace->boardOf(a));
    // Then the next; cancel keeps it and the window.
    ASSERT_TRUE(prompt());
    EXPECT_EQ(layer->currentBoard()->model()->templateModel().localUUID, b);
    QTest::mouseClick(prompt()->cancelButton(), Qt::LeftButton);
    clock.advance(0);
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(workspace->boardOf(b));
    EXPECT_TRUE(workspace->boardOf(saved));

    // Asked again, "not save" for the last unsaved tab lets the window close.
    window->close();
    clock.advance(0);
    settle();
    ASSERT_TRUE(prompt());
    QTest::mouseClick(prompt()->noSaveButton(), Qt::LeftButton);
    clock.advance(0);
    settle();
    // The unchanged label was still open, so open tabs alone do not hold the window back; unsaved
    // ones do.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(EditorLayerTest, AWindowWithNothingUnsavedClosesAtOnce)
{
    openWithText(QStringLiteral("clean"));
    // Opening a label with an element in it records no step, so it counts as saved and the window
    // closes without a prompt.
    window->close();
    clock.advance(0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(prompt());
}

TEST_F(EditorLayerTest, ElementsThatCannotBeReadAreKeptAndToldOnce)
{
    RibbonViewModels::registerAll();
    TemplateModel d = makeTemplateModel(QStringLiteral("damaged"));
    // The one readable element is made by the application's own conversion, so the list mixes a
    // normal entry with the three damaged ones.
    const QString good = ribbonWrapModelToJson(ribbonTransformTool().makeBaseModel(
        QStringLiteral(R"({"x":2,"y":2,"width":30,"height":8,"content":"Kept","fontSize":3})"), 1));
    // Each entry is valid JSON on the outside; the trouble is in the inner `data` text. NaN is not
    // a JSON number, 1e400 is too large for a double, and the third has a number where its content
    // should be text.
    const QStringList bad = {
        QStringLiteral(R"({"data":"{\"x\":NaN,\"y\":2,\"width\":30,\"height\":8,\"content\":\"A\"}","position":1,"type":1})"),
        QStringLiteral(R"({"data":"{\"x\":1e400,\"y\":2,\"width\":30,\"height\":8,\"content\":\"B\"}","position":2,"type":1})"),
        QStringLiteral(R"({"data":"{\"x\":2,\"y\":2,\"width\":30,\"height\":8,\"content\":7}","position":3,"type":1})"),
    };
    d.ribbonData = QStringLiteral("[") + good + QStringLiteral(", ") + bad.join(QStringLiteral(", ")) + QStringLiteral("]");
    workspace->addEditorModel(d);
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    workspace->tapShowEditor(d.localUUID);
    clock.advance(100);
    const auto list = workspace->boardOf(d.localUUID)->allRibbonProvider;
    EXPECT_EQ(list->getLastState().size(), 1);
    // One message names how many.
    int told = 0;
    for (QWidget* toast : service->toastContents())
        for (QLabel* text : toast->findChildren<QLabel*>())
            told += text->text() == QStringLiteral("3 elements could not be shown. They stay in the label unchanged.") ? 1 : 0;
    // Three damaged elements give a single message with the count, not three messages.
    EXPECT_EQ(told, 1);
    // Saved, the label holds every stored entry, the unreadable ones as they were.
    const QString written = list->getRibbonData();
    for (const QString& entry : bad) {
        // Parsed and written out again, so the comparison does not depend on how the literals
        // above are spaced.
        const Json stored = Json::parse(entry.toStdString());
        EXPECT_TRUE(written.contains(QString::fromStdString(stored.dump()))) << entry.toStdString();
    }
    // Reading the saved text back gives the same split, three unreadable and one readable, so a
    // save and another opening lose nothing.
    EXPECT_EQ(decodeLabelEntries(written).unreadable.size(), 3);
    EXPECT_EQ(decodeLabelEntries(written).wrappers.size(), 1);
    clock.advance(1000);
}

TEST_F(EditorLayerTest, AMebibyteOfTextShowsItsFirstPartInItsBox)
{
    QString words;
    // Grows six characters at a time to at least 1,048,576; it stops at 174,763 words, or
    // 1,048,578 characters.
    while (words.size() < (1 << 20))
        words += QStringLiteral("label ");
    // Words, and one run without a break, whose box grows past what the board draws.
    const struct {
        const char* name;
        QString text;
    } cases[] = {{"words", words}, {"one run", QString(1 << 20, u'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Labels from earlier rounds stay open, so this one has to become the current board before
        // it is measured.
        const QString a = openWithText(QString::fromLatin1(c.name), c.text);
        clock.advance(1000);
        settle();
        LabelBoard* board = layer->currentBoard()->canvas()->labelBoard();
        const LabelBoardScene scene = board->scene();
        ASSERT_EQ(scene.elements.size(), 1);
        // The part of the text's box on screen, in the board view's pixels.
        const QRectF frame = scene.elements.front()->frame();
        // The frame is mapped to view pixels and cut to the view, because the box of such a long
        // text reaches far past the screen and pixels outside the picture cannot be read.
        const QRect box = board->boardTransform().mapRect(frame).toAlignedRect() & board->rect();
        ASSERT_FALSE(box.isEmpty());
        const QImage shown = board->grab().toImage();
        // Saves the picture for a person to look at when the variable names a directory; the
        // checks do not depend on it.
        if (const QByteArray shots = qgetenv("QV_SCREENSHOT_DIR"); !shots.isEmpty())
            shown.save(QString::fromLocal8Bit(shots) + QStringLiteral("/mebibyte-text-%1.png").arg(QString::fromLatin1(c.name)));
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        // More than one pixel in a hundred has to be dark. In a box of 400 by 200, which is 80,000
        // pixels, that means more than 800, so a few stray dark pixels are not enough.
        EXPECT_GT(ink, box.width() * box.height() / 100)
            << ink << " dark pixels in " << box.width() << " x " << box.height() << ", frame " << frame.height() << " high";
        // The label drawn alone, as a save or a print draws it, shows the text too.
        const QImage picture = board->capture(1);
        ASSERT_FALSE(picture.isNull());
        int printed = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                printed += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        // One dark pixel is enough here; the test asks just that the text is not missing from the
        // picture.
        EXPECT_GT(printed, 0);
        EXPECT_EQ(workspace->boardOf(a)->allRibbonProvider->getLastState().size(), 1);
    }
}

TEST_F(EditorLayerTest, ALabelRenamedInTheLibraryIsRenamedInItsTab)
{
    TemplateModel d = makeTemplateModel(QStringLiteral("old name"));
    d.localDirectoryName = QStringLiteral("folder1");
    workspace->addEditorModel(d);
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    workspace->tapShowEditor(d.localUUID);
    clock.advance(1000);
    // A separate copy that still carries the old name, as the library would hold it. The rename
    // has to reach the model of the open board, not just the copy passed in.
    TemplateModel inLibrary = d;
    workspace->renameOpenLabel(inLibrary, QStringLiteral("new name"));
    settle();
    // What a save of the tab writes carries the new name.
    EXPECT_EQ(workspace->boardOf(d.localUUID)->getLastState().name, QStringLiteral("new name"));
    ASSERT_EQ(home->tabStrip()->tabs().size(), 1u);
    EXPECT_EQ(tab(0)->shownName(), QStringLiteral("new name"));
}

TEST_F(EditorLayerTest, ABoardSavedUnderANewIdStaysCurrentWhenItsNeighbourCloses)
{
    const QString a = open(QStringLiteral("left"));
    const QString b = open(QStringLiteral("history"));
    const auto board = workspace->boardOf(b);
    // Saved in place, the label took a new localUUID.
    TemplateModel live = board->getLastState();
    live.localUUID = QStringLiteral("saved-as-new-id");
    // From here on `b` is an outdated id: the board is the same object, but its label answers to
    // the new one.
    board->templateViewModelProvider->updateModel(live);
    // Brings the left label to the front, so closing it forces the workspace to pick its
    // neighbour, the board with the changed id.
    workspace->tapShowEditor(a);
    clock.advance(300);
    click(tab(0), tab(0)->closeButtonBox().center());
    clock.advance(400);
    settle();
    // Compared by board and not by id, since an id remembered from before the save would no longer
    // lead to it.
    EXPECT_EQ(workspace->currentEditorBoard(), board);
    ASSERT_TRUE(layer->currentBoard());
    EXPECT_EQ(layer->currentBoard()->model(), board);
    // Looking a board up has to use the id its label has now, not the one it was opened with.
    EXPECT_EQ(workspace->boardOf(QStringLiteral("saved-as-new-id")), board);
    ASSERT_EQ(home->tabStrip()->tabs().size(), 1u);
    EXPECT_TRUE(tab(0)->active());
}

#include "../home_fixture.h"
#include "pages/edit/dialog/crop/crop_image_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "pages/home/editor/editor_consumer_widget.h"
#include "pages/home/editor/workspace_label_tabs.h"
#include "pages/home/home.h"
#include "pages/home/provider/home_size_notifier.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/label_tab_widget.h"

#include "tool/file/file_tool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class EditorLayerTest : public HomeFixture {
protected:
    EditorLayerTest()
    {
        tabs = std::make_unique<WorkspaceLabelTabs>(workspace);
        layer = new EditorConsumerWidget(workspace);
        home = new Home({tabs.get(), [] {}, layer}, window.get());
        home->setGeometry(window->rect());
        home->show();
    }
    ~EditorLayerTest() override
    {
        while (!workspace->boards().isEmpty())
            workspace->closeEditoBoard(workspace->boards().front()->templateModel().localUUID);
        clock.advance(1000);
    }
    QString open(const QString& name)
    {
        TemplateModel d = makeTemplateModel(name);
        workspace->addEditorModel(d);
        homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
        workspace->tapShowEditor(d.localUUID);
        clock.advance(1000);
        return d.localUUID;
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    LabelTabWidget* tab(int i) { return home->tabStrip()->tabs().at(i); }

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

TEST_F(EditorLayerTest, TabsSwitchTheBoardAndKeepEachBoard)
{
    const QString a = open(QStringLiteral("first"));
    const QString b = open(QStringLiteral("second"));
    EditorBoard* boardB = layer->currentBoard();
    EXPECT_EQ(boardB->model()->templateModel().localUUID, b);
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
    EXPECT_EQ(layer->currentBoard(), boardB);
}

TEST_F(EditorLayerTest, ClosingTabsDropsTheirBoardsAndTheLastGoesHome)
{
    open(QStringLiteral("first"));
    const QString b = open(QStringLiteral("second"));
    std::vector<QString> asked;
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
    EXPECT_TRUE(homeEditorBoardSwitchViewModelProvider().read()->state());
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(home->tabStrip()->tabs().empty());
}

TEST_F(EditorLayerTest, TheSaveCheckCanKeepTheTab)
{
    open(QStringLiteral("first"));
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
    layer->closeCurrentLabel();
    EXPECT_EQ(workspace->boards().size(), 1);
    homeEditorBoardSwitchViewModelProvider().read()->showHome(false);
    QTest::keyClick(layer->currentBoard(), Qt::Key_W, Qt::ControlModifier);
    settle();
    EXPECT_EQ(workspace->boards().size(), 0);
}

TEST_F(EditorLayerTest, APictureAddedFromAFileIsOfferedForCroppingAndTheCutBecomesTheElement)
{
    RibbonViewModels::registerAll();
    QTemporaryDir data;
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
    clock.advance(CropImageDialog::kPrepareDelayMs);
    dialog->chooseRatio(1);
    ASSERT_TRUE(dialog->crop());
    clock.advance(200);
    settle();
    EXPECT_FALSE(service->dialogContent(QString::fromLatin1(kCropImageDialogTag)));

    const auto views = board->model()->allRibbonProvider->getLastState();
    ASSERT_FALSE(views.isEmpty());
    auto image = std::dynamic_pointer_cast<EditImageRibbonWidget>(views.back());
    ASSERT_TRUE(image);
    const QString src = image->imageViewModel()->lastState().imageSrc;
    EXPECT_TRUE(QFileInfo(src).fileName().startsWith(QStringLiteral("crop_")));
    EXPECT_TRUE(src.startsWith(fileTool().templateDirPath()));
    const EditRibbonLocationModel frame = image->localtionViewModel()->getLastState();
    EXPECT_NEAR(frame.width / frame.height, 1.0, 0.01);

    qputenv("XDG_DATA_HOME", previous);
    fileTool().configDirectory();
}

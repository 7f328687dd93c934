#include "app/widget/kit_fixture.h"
#include "manager/database/hive_manager.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/template_widget/dialog/new_custom_label_dialog.h"
#include "pages/template_widget/dialog/show_new_custom_label_dialog.h"
#include "pages/template_widget/dialog/system_label_dialog.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

class NewLabelDialogs : public KitFixture {
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir dir;
        ASSERT_TRUE(hiveDB().initDB(dir.path()).ok());
    }
    ~NewLabelDialogs() override
    {
        auto workspace = editAllEditorBoardViewModelProvider().read();
        while (!workspace->boards().isEmpty())
            workspace->closeEditoBoard(workspace->boards().front()->templateModel().localUUID);
        clock.advance(1000);
        homeEditorBoardSwitchViewModelProvider().reset();
    }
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
    auto* panel = service->dialogContent(kNewSystemLabelDialogTag)->findChild<SystemLabel*>();
    ASSERT_NE(panel, nullptr);
    // A double click opens the custom dialog once, after the tap window.
    QTest::mouseClick(panel->customCard(), Qt::LeftButton);
    QTest::mouseClick(panel->customCard(), Qt::LeftButton);
    EXPECT_EQ(service->dialogTags().size(), 1);
    clock.advance(180);
    ASSERT_EQ(service->dialogTags().size(), 2);
    NewCustomLabelDialog* dialog = customDialog();
    ASSERT_NE(dialog, nullptr);

    EXPECT_TRUE(dialog->setWidth(50));
    EXPECT_TRUE(dialog->setHeight(30));
    for (double bad : {9.0, 1000.5, std::numeric_limits<double>::quiet_NaN(), 0.0})
        EXPECT_FALSE(dialog->setWidth(bad)) << bad;
    EXPECT_EQ(dialog->working().width, 50);
    dialog->setRotation(270);
    dialog->setName(QStringLiteral("Shelf"));
    dialog->confirm();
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
    bool stored = false;
    for (const TemplateModel& recent : hiveDB().lastOpenLabels().getAllLastOpenLabelModel())
        stored = stored || (recent.width == 50 && recent.name == QStringLiteral("Create New Template") && recent.localUUID.isEmpty());
    EXPECT_TRUE(stored);
}

TEST_F(NewLabelDialogs, FiveOpenLabelsRefuseTheDialogWithTheToast)
{
    auto workspace = editAllEditorBoardViewModelProvider().read();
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
        NewCustomLabelDialog dialog(true, {}, start);
        key = dialog.working();
        EXPECT_TRUE(editTemplateViewModelProvider().contains(key));
        EXPECT_NE(key.localUUID, start.localUUID);
    }
    EXPECT_FALSE(editTemplateViewModelProvider().contains(key));
}

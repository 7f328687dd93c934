/*
 * Exercises the upload dialogs: the failure dialog, the multi-select dialog in system and normal
 * mode, the designer settings, and the uploader behind a card's menu. Labels are written to a
 * temporary database and folder tree, then loaded into the shared template view model, which also
 * holds the selection. Tests therefore store labels, reload the view model and open the dialog, in
 * that order. Clicks are followed by settle or a timed wait, because dialogs may finish closing
 * later.
 */
#include "pages/share_template/widget/designer_setting_dialog.h"
#include "pages/share_template/widget/template_uploader.h"
#include "pages/share_template/widget/upload_file_failed_dialog.h"
#include "pages/share_template/widget/upload_multi_dialog_widget.h"
#include "pages/share_template/widget/upload_select_cell.h"

#include "app/widget/kit_fixture.h"
#include "l10n/localize.h"
#include "l10n/text_localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/share_template/provider/designer_category_view_model.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "tool/file/file_tool.h"
#include "tool/id/random_sha1.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/overlay/app_overlay.h"
#include "app/manager/database/temporary_program_folders.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

class UploadDialogsTest : public KitFixture {
protected:
    // Runs once for the suite. The temporary folders are set up first because the stored labels
    // and their files live under them.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useTemporaryProgramFolders());
        // Points at port 1 of the local machine, so these tests depend on no outside service.
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
        PrinterInfoModel printer;
        // The same model name goes into each label's device, so the labels belong to the selected
        // printer.
        printer.deviceName = QStringLiteral("M1");
        selectPrinterViewModelProvider().read()->update(printer, false);
    }
    // Database and view model are shared by the tests of the suite. The records are deleted first
    // and the list reloaded after, so the next test starts with neither.
    ~UploadDialogsTest() override
    {
        for (const TemplateModel& label : hiveDB().templates().getAllTemplateModel())
            hiveDB().templates().deleteTemplateModel(label);
        templateLocalDataViewModelProvider().read()->reloadData();
    }

    // A stored label of the selected model with its folder and, unless told, its preview.
    static TemplateModel store(const QString& name, bool withPreview = true)
    {
        TemplateModel label = makeTemplateModel(name);
        label.device = QStringLiteral("M1");
        // The random name serves as folder name and as the id in the selection, so two labels with
        // the same title stay apart.
        label.localDirectoryName = randomSHA1();
        const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName;
        EXPECT_TRUE(QDir().mkpath(folder));
        if (withPreview) {
            QFile preview(folder + QStringLiteral("/preview.png"));
            EXPECT_TRUE(preview.open(QIODevice::WriteOnly));
            preview.write("png");
        }
        // Writes to the database alone; a test that opens the multi-select dialog has to call
        // reloadData before the label can appear in it.
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    }
    // Adds just the record, with no folder on disk, which is enough for a test of eligibility that
    // uploads nothing.
    static TemplateModel stored(TemplateModel label)
    {
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    }

    // The newest dialog has the last tag; with none open the result is null.
    QWidget* newestDialog() const
    {
        return service->dialogTags().isEmpty() ? nullptr : service->dialogContent(service->dialogTags().last());
    }
    // Looks the dialog up by tag and not by position, so it is found even with another dialog on
    // top. Returns null once it is closed.
    UploadMultiDialogWidget* multiDialog() const
    {
        QWidget* dialog = service->dialogContent(QString::fromLatin1(kUploadMultiDialogTag));
        return dialog ? dialog->findChild<UploadMultiDialogWidget*>() : nullptr;
    }
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
    static void settle()
    {
        // processEvents does not handle deferred deletions when no event loop is running, so
        // objects given to deleteLater are removed by the second call. Without it closed dialogs
        // could still be around.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(UploadDialogsTest, UploadFailedDialogNamesTheLabelAndOffersEditOrDelete)
{
    struct Case {
        const char* button;
        int edits;
        int deletes;
    };
    // Each round opens a fresh dialog with fresh counters, so the expected numbers are per click:
    // cancel leaves 0 and 0, edit gives 1 and 0, delete 0 and 1.
    for (const Case& c : {Case{"cancel", 0, 0}, Case{"edit", 1, 0}, Case{"delete", 0, 1}}) {
        SCOPED_TRACE(c.button);
        int edits = 0, deletes = 0;
        // The delete callback comes before the edit callback. Both take no arguments, so swapping
        // them would still compile; the counters are what tells them apart.
        showUploadFileFailedDialog([&] { ++deletes; }, [&] { ++edits; }, QStringLiteral("Shelf"),
                                   {UploadTemplateRet::noimage, QStringLiteral("Shelf")});
        auto* frame = qobject_cast<PublicDialogWidget*>(newestDialog());
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->size(), QSize(qRound(uiRatio(500)), qRound(uiRatio(300))));
        EXPECT_EQ(frame->titleLabel()->text(), keyLookup(QStringLiteral("uploadFailed")));
        auto* dialog = frame->findChild<UploadFileFailedDialog*>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->message()->localized(), QStringLiteral("Shelf") + keyLookup(QStringLiteral("imageFileBad")));
        // A third of the dialog's width less a margin: at a scale of 1 that is 500 / 3 - 50 =
        // 116.67, rounded to 117. Rounding the parts separately could give a different pixel.
        EXPECT_EQ(dialog->editButton()->width(), qRound(uiRatio(500) / 3 - uiRatio(50)));
        AppButton* button = QString::fromLatin1(c.button) == QLatin1String("edit")     ? dialog->editButton()
                            : QString::fromLatin1(c.button) == QLatin1String("delete") ? dialog->deleteButton()
                                                                                       : dialog->cancelButton();
        click(button);
        settle();
        EXPECT_TRUE(service->dialogTags().isEmpty());
        EXPECT_EQ(edits, c.edits);
        EXPECT_EQ(deletes, c.deletes);
    }
}

TEST_F(UploadDialogsTest, SystemModeCoversLabelsThatCannotBePublishedAndSelectAllSkipsThem)
{
    // Three labels for the system mode: one that can be published, one on custom paper and one
    // bound to a spreadsheet.
    const TemplateModel plain = store(QStringLiteral("Plain"));
    TemplateModel custom = makeTemplateModel(QStringLiteral("Custom"));
    custom.device = QStringLiteral("M1");
    custom.localDirectoryName = randomSHA1();
    // The custom paper is recognised by the localised text in paperCode, so the test takes it from
    // the same lookup instead of spelling it out.
    custom.paperCode = keyLookup(QStringLiteral("papercodeCustom"));
    stored(custom);
    TemplateModel bound = makeTemplateModel(QStringLiteral("Bound"));
    bound.device = QStringLiteral("M1");
    bound.localDirectoryName = randomSHA1();
    // An empty Excel model is enough: the label counts as bound because an element of that type is
    // present, whatever it contains.
    bound.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(
        {ribbonTransformTool().makeBaseModel(excelRibbonModelToJson(ExcelRibbonModel{}), int(RibbonType::excel))});
    stored(bound);
    templateLocalDataViewModelProvider().read()->reloadData();

    showUploadMultiDialog(true, appTemplateLibraryContext(), {});
    auto* frame = qobject_cast<PublicDialogWidget*>(newestDialog());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), QSize(qRound(uiRatio(1200)), qRound(uiRatio(700))));
    EXPECT_EQ(frame->titleLabel()->text(), QStringLiteral("生成系统模板"));
    UploadMultiDialogWidget* dialog = multiDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->bottomBar()->height(), qRound(uiRatio(80)));
    ASSERT_EQ(dialog->cells().size(), 3);
    // args().title holds the lookup key, not the translated text, so these comparisons do not
    // depend on the language.
    EXPECT_EQ(dialog->selectAllButton()->args().title, QStringLiteral("button_selectAll"));
    EXPECT_FALSE(dialog->okButton()->args().isEnable);

    for (UploadSelectCell* cell : dialog->cells()) {
        // Both modes list the same three labels; system mode covers the unsuitable ones instead of
        // leaving them out.
        EXPECT_EQ(cell->isEligible(), cell->label().name == plain.name) << cell->label().name.toStdString();
        if (!cell->isEligible())
            click(cell);
    }
    // The covered cells were clicked above, and none of those clicks may reach the selection.
    EXPECT_TRUE(templateLocalDataViewModelProvider().read()->selectIds().isEmpty());

    click(dialog->selectAllButton());
    // Select all picks one of three, and that already counts as everything: the button changes to
    // unselect, and the next click clears the selection.
    EXPECT_EQ(templateLocalDataViewModelProvider().read()->selectIds(), QStringList{plain.localDirectoryName});
    EXPECT_EQ(dialog->countLabel()->text(), keyLookup(QStringLiteral("hasSelect")) + QStringLiteral(" 1"));
    EXPECT_EQ(dialog->selectAllButton()->args().title, QStringLiteral("button_unSelectAll"));
    EXPECT_TRUE(dialog->okButton()->args().isEnable);
    click(dialog->selectAllButton());
    EXPECT_TRUE(templateLocalDataViewModelProvider().read()->selectIds().isEmpty());
    EXPECT_EQ(dialog->selectAllButton()->args().title, QStringLiteral("button_selectAll"));

    // Closed with a selection, opened again: nothing is selected.
    click(dialog->cells().front()->isEligible() ? dialog->cells().front() : dialog->cells().back());
    dismissDialog(QString::fromLatin1(kUploadMultiDialogTag));
    settle();
    // The selection lives in the shared view model and would outlast the dialog if closing did not
    // clear it.
    EXPECT_TRUE(templateLocalDataViewModelProvider().read()->selectIds().isEmpty());
    // Normal mode over the same records: custom paper and spreadsheet data are no obstacle here,
    // so each cell is eligible.
    showUploadMultiDialog(false, appTemplateLibraryContext(), {});
    ASSERT_TRUE(multiDialog());
    EXPECT_EQ(multiDialog()->countLabel()->text(), keyLookup(QStringLiteral("hasSelect")) + QStringLiteral(" 0"));
    for (UploadSelectCell* cell : multiDialog()->cells())
        EXPECT_TRUE(cell->isEligible());
    dismissDialog(QString::fromLatin1(kUploadMultiDialogTag));
    settle();
}

TEST_F(UploadDialogsTest, ALabelWithoutItsPreviewStopsTheRunAndCanBeDeletedFromTheDialog)
{
    store(QStringLiteral("One"));
    store(QStringLiteral("Two"));
    templateLocalDataViewModelProvider().read()->reloadData();
    // The first in store order loses its preview.
    const QList<TemplateModel> order = templateLocalDataViewModelProvider().read()->state();
    ASSERT_EQ(order.size(), 2);
    // Taken from the loaded list, because the order of the run follows that list and need not
    // match the order of the store calls.
    const TemplateModel first = order[0];
    const TemplateModel second = order[1];
    ASSERT_TRUE(QFile::remove(fileTool().templateDirPath() + QLatin1Char('/') + first.localDirectoryName + QStringLiteral("/preview.png")));

    TemplateUploader uploader;
    QStringList started;
    // The wrapper notes the name and passes the call on to the real operation, so started shows
    // how far the run got. The dialog must be gone before these locals are, which the dismissal at
    // the end ensures.
    const UploadTask::Operation real = uploader.uploadOperation();
    showUploadMultiDialog(false, appTemplateLibraryContext(), [&](const TemplateModel& m, bool system, auto done) {
        started.append(m.name);
        real(m, system, std::move(done));
    });
    UploadMultiDialogWidget* dialog = multiDialog();
    ASSERT_TRUE(dialog);
    click(dialog->selectAllButton());
    click(dialog->okButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->dialogContent(QString::fromLatin1(kUploadFileFailedDialogTag)) != nullptr; }, 5000));
    // Both labels were selected, yet the second was never begun: the failure of the first holds up
    // the run.
    EXPECT_EQ(started, QStringList{first.name});
    EXPECT_FALSE(service->loadingOpen());
    auto* failed = service->dialogContent(QString::fromLatin1(kUploadFileFailedDialogTag))->findChild<UploadFileFailedDialog*>();
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->message()->localized().startsWith(first.name));

    // Deleting from the failure dialog removes the label's folder as well as its cell, and leaves
    // the multi-select dialog open with the other label.
    click(failed->deleteButton());
    settle();
    ASSERT_TRUE(multiDialog());
    ASSERT_EQ(multiDialog()->cells().size(), 1);
    EXPECT_EQ(multiDialog()->cells().front()->label().name, second.name);
    EXPECT_FALSE(QDir(fileTool().templateDirPath() + QLatin1Char('/') + first.localDirectoryName).exists());
    dismissDialog(QString::fromLatin1(kUploadMultiDialogTag));
    settle();
}

TEST_F(UploadDialogsTest, DesignerSettingsDialog)
{
    // With no service to ask, the categories cannot be loaded, which brings up the request-failed
    // text looked for below.
    setDesignerCategoryService([] { return nullptr; });
    // Stays empty until the callback runs, so a callback that never came differs from one that
    // handed over empty settings.
    std::optional<designer::NewSizeModel> handed;
    showSystemSettingDialog([&](const designer::NewSizeModel& settings) { handed = settings; });
    auto* frame = qobject_cast<PublicDialogWidget*>(newestDialog());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), QSize(qRound(uiRatio(600)), qRound(uiRatio(400))));
    EXPECT_EQ(frame->titleLabel()->text(), QStringLiteral("生成系统模板-设置"));
    auto* content = frame->findChild<DesignerSettingContent*>();
    ASSERT_TRUE(content);
    bool failedShown = false;
    for (QLabel* label : content->findChildren<QLabel*>())
        failedShown = failedShown || label->text() == QStringLiteral("请求失败请重试");
    EXPECT_TRUE(failedShown);

    // Types toggle in the order chosen; OK hands over what was chosen.
    auto types = designerSystemTypeVMProvider().read();
    // Choosing a type again removes it: 7, then 7 and 3, then 7, 3 and 9, and the second 3 leaves
    // 7 and 9. The text "Food, Gift" and the ids handed over keep that order.
    types->updateTemplateType(7, QStringLiteral("Food"));
    types->updateTemplateType(3, QStringLiteral("Shelf"));
    types->updateTemplateType(9, QStringLiteral("Gift"));
    types->updateTemplateType(3, QStringLiteral("Shelf"));
    types->updateLang(QStringLiteral("zh-Hans"), QStringLiteral("简体中文"));
    EXPECT_EQ(DesignerSettingContent::categoryText(types->state()), QStringLiteral("      Food, Gift"));
    EXPECT_EQ(DesignerSettingContent::categoryText({}), QStringLiteral("      请选择"));
    for (AppButton* button : frame->findChildren<AppButton*>()) {
        if (button->args().title == QStringLiteral("button_ok"))
            click(button);
    }
    // Placed after the loop, since it carries out deferred deletions and could otherwise remove
    // buttons still in the list being walked.
    settle();
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->langID, QStringLiteral("zh-Hans"));
    EXPECT_EQ(handed->templateTypeIds(), (QList<qint64>{7, 9}));
    EXPECT_TRUE(service->dialogTags().isEmpty());
}

} // namespace

namespace {

TEST_F(UploadDialogsTest, ACardMenuUploadShowsItsOutcome)
{
    // The two labels fail at different points: the first for want of its preview, the second for
    // want of signing keys.
    const TemplateModel withoutPreview = store(QStringLiteral("Bare"), false);
    const TemplateModel complete = store(QStringLiteral("Whole"));
    // No signing keys in this build of the tests: credentials are never asked, the upload fails.
    TemplateUploader uploader([] { return appTemplateLibraryContext(); }, SigningKeys{});

    int finished = 0;
    // The finished callback also runs after a failure, so the counter tells when each upload has
    // ended, whatever its outcome.
    uploader.upload(withoutPreview, [&] { ++finished; });
    EXPECT_TRUE(service->loadingOpen());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 1; }, 5000));
    EXPECT_FALSE(service->loadingOpen());
    QWidget* failed = service->dialogContent(QString::fromLatin1(kUploadFileFailedDialogTag));
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->findChild<UploadFileFailedDialog*>()->message()->localized().startsWith(withoutPreview.name));
    // Removed before the second upload, so that the check for no open dialogs speaks of that
    // upload alone.
    dismissDialog(QString::fromLatin1(kUploadFileFailedDialogTag));
    settle();

    uploader.upload(complete, [&] { ++finished; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 5000));
    EXPECT_FALSE(service->loadingOpen());
    EXPECT_TRUE(service->dialogTags().isEmpty());
    // A failure that is not about the label's files is reported by a toast, with no offer to edit
    // or delete.
    ASSERT_EQ(service->toastCount(), 1);
    // Moves the test clock past the toast's lifetime, so the toast is gone before the fixture is
    // torn down.
    clock.advance(OverlayService::kToastLifeMs);
    settle();
}

TEST_F(UploadDialogsTest, ABatchWithARefusedLabelReportsEachLabel)
{
    store(QStringLiteral("Kept"));
    store(QStringLiteral("Refused"));
    templateLocalDataViewModelProvider().read()->reloadData();
    // This operation calls done before it returns, so the whole batch runs within the click and
    // settle is enough without a timed wait.
    showUploadMultiDialog(false, appTemplateLibraryContext(), [](const TemplateModel& m, bool, auto done) {
        // Chosen by name and not by position, so the test holds in whatever order the labels are
        // run.
        const bool refused = m.name == QStringLiteral("Refused");
        done({{refused ? UploadTemplateRet::failed : UploadTemplateRet::success, std::nullopt}, {}});
    });
    UploadMultiDialogWidget* dialog = multiDialog();
    ASSERT_TRUE(dialog);
    click(dialog->selectAllButton());
    click(dialog->okButton());
    settle();
    EXPECT_FALSE(service->loadingOpen());
    // A batch with a refusal is summed up in a dialog; no toast is added for single labels.
    EXPECT_EQ(service->toastCount(), 0);
    // The batch dialog stays, with the report over it.
    ASSERT_EQ(service->dialogTags().size(), 2);
    EXPECT_EQ(service->dialogTags().front(), QString::fromLatin1(kUploadMultiDialogTag));
    // Joins the texts of the newest dialog, one per line, so the checks do not depend on which
    // label widget holds a result or on the order of the entries.
    QString report;
    for (QLabel* label : newestDialog()->findChildren<QLabel*>())
        report += label->text() + QLatin1Char('\n');
    EXPECT_TRUE(report.contains(QStringLiteral("Refused: ") + keyLookup(QStringLiteral("uploadFailed")))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Kept: ") + keyLookup(QStringLiteral("uploadSuccess")))) << report.toStdString();
    // The report on top is closed first, then the batch dialog below it by its tag.
    dismissDialog();
    dismissDialog(QString::fromLatin1(kUploadMultiDialogTag));
    settle();
}

} // namespace

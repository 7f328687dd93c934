// A stored label with a picture copied from its card's menu, and the original then deleted from
// its own card's menu: the copy opens in the editor with its picture drawn on the board, and its
// card's Print puts the picture on the printed page, all from the copy's own folder.
#include "app/journeys/editor_journey.h"
#include "cups_test_queue.h"
#include "pdf_page.h"

#include "manager/database/hive_manager.h"
#include "pages/edit/dialog/print_panel_dialog/print_template_dialog4.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "pages/template_widget/widget/template_card_menus.h"
#include "printer/print_road.h"
#include "runner/cups_jobs.h"
#include "support/clock_wait.h"
#include "tool/file/file_tool.h"
#include "tool/id/random_sha1.h"
#include "widget/app_button.h"
#include "widget/kit_text.h"
#include "widget/overlay/overlay_service.h"
#include "widget/tab/contained_tab_bar_view.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The share of `area` in `picture` that is near black.
double darkShare(const QImage& picture, const QRect& area)
{
    // A single format with an alpha channel lets the loop read any source the same way, whether it
    // is a board capture or a rendered PDF page.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int dark = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Points outside the picture count neither as dark nor towards the total, so the share
            // is that of the part of `area` the picture really has.
            if (!image.rect().contains(x, y))
                continue;
            ++all;
            const QColor c = image.pixelColor(x, y);
            // The alpha test keeps transparent black out: a pixel of (0, 0, 0, 0) has grey 0 and
            // would otherwise pass for ink on a board that drew nothing.
            if (c.alpha() > 200 && qGray(c.rgb()) < 60)
                ++dark;
        }
    }
    // An area wholly outside the picture, or a null picture, gives 0 and not a division by zero,
    // so the checks for black fail on it.
    return all ? double(dark) / all : 0;
}

// Fixture that runs the whole application for each test and drives it through its window. The
// helpers find a label's card by the name of its folder, so each label needs a folder name of its
// own.
class LabelCopyJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
    }
    void TearDown() override
    {
        // This runs after a failed assertion or a skip too, and before the members are destroyed,
        // so a dialog left open is dismissed while the application still exists.
        if (auto* overlay = overlayService())
            for (const QString& tag : overlay->dialogTags())
                overlay->dismiss(tag);
    }

    // A 50 × 30 mm label in the library whose one element is a black photo of its folder, 20 × 12
    // mm at (5, 5).
    static TemplateModel storePicturedLabel()
    {
        TemplateModel label = EditorJourney::labelWith({});
        label.name = QStringLiteral("Pictured");
        label.device = QStringLiteral("L1");
        label.localDirectoryName = randomSHA1();
        const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName;
        // EXPECT and not ASSERT here and below, because a fatal assertion returns without a value
        // and this function has to return the label.
        EXPECT_TRUE(QDir().mkpath(folder));
        // 160 × 96 pixels are 20 × 12 mm at 8 dots a millimetre, the size the element is given
        // below.
        QImage black(160, 96, QImage::Format_RGB32);
        black.fill(Qt::black);
        EXPECT_TRUE(black.save(folder + QStringLiteral("/photo.png")));
        // The element names its picture by the full path in this label's folder. A copy that kept
        // the path as it is would lose its picture once that folder is deleted.
        const EditRibbonBaseModel photo = makeBaseImageModel(folder + QStringLiteral("/photo.png"), 20, 12);
        label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson({photo});
        QFile json(folder + QStringLiteral("/template.json"));
        EXPECT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(templateModelToJson(label).toUtf8());
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        // The label went into the database directly and not through the program's own save, so the
        // list the cards come from is told to read again.
        templateLocalDataViewModelProvider().read()->reloadData();
        return label;
    }

    // Goes through the logo in the tab strip and then the menu row, as a user would, so it also
    // works with an editor tab in front. The clock is moved on after each click to let the page
    // change before the next step.
    void goHomeTo(HomeMenuType entry)
    {
        HomeTopLabelListWidget* strip = app.home()->tabStrip();
        editor.click(editor.onWindow(strip, strip->logoBox().center()));
        app.advance(300);
        for (HomeMenuRow* row : app.home()->menu()->rows())
            if (row->type() == entry)
                editor.click(row);
        app.advance(300);
    }

    // The card of the label in `folder` on the local tab of My Templates.
    TemplateCell* libraryCard(const QString& folder)
    {
        goHomeTo(HomeMenuType::myTemplate);
        auto* library = qobject_cast<HomeTemplateWidget*>(app.home()->contentPage(HomeMenuType::myTemplate));
        if (!library)
            return nullptr;
        QWidget* tabs = library->tabView()->tabBar();
        // A sixth of the width is the middle of the first of three equal tabs: on a bar 300 wide
        // it is 50, within 0 to 100. The cards are then read from grid 0.
        editor.click(editor.onWindow(tabs, QPoint(tabs->width() / 6, tabs->height() / 2)));
        TemplateCell* card = nullptr;
        // Cards may appear some time after the page does, so the grid is searched again at every
        // step. If none matches within the limit the result is null, which `chooseMenuEntry`
        // reports as a failure.
        advanceUntil(app.clock(), 100, [&] {
            for (QWidget* candidate : library->grid(0)->cards())
                if (auto* cell = qobject_cast<TemplateCell*>(candidate); cell && cell->previewPath().contains(folder))
                    card = cell;
            return card != nullptr;
        }, 10000);
        return card;
    }

    // Triggers the entry on a menu that is never shown. A failure in here ends only this function
    // and not the calling test, so callers check the outcome of the action themselves.
    static void chooseMenuEntry(TemplateCell* card, const QString& key)
    {
        ASSERT_NE(card, nullptr);
        const std::unique_ptr<QMenu> menu = card->makeMenu();
        for (QAction* action : menu->actions())
            if (action->text() == kitText(key)) {
                action->trigger();
                // Settling before the return lets the action's work run while the menu, owned by
                // this function, still exists.
                JourneyApp::settle();
                return;
            }
        ADD_FAILURE() << "no menu entry " << key.toStdString();
    }

    // The OK button of the dialog on top.
    AppButton* okButton()
    {
        OverlayService* overlay = overlayService();
        if (overlay->dialogTags().isEmpty())
            return nullptr;
        for (AppButton* button : overlay->dialogContent(overlay->dialogTags().last())->findChildren<AppButton*>())
            if (button->args().title == QStringLiteral("button_ok"))
                return button;
        return nullptr;
    }

    // Must stay declared before `editor`, which is built from it and is destroyed first.
    JourneyApp app;
    EditorJourney editor{app};
};

} // namespace

TEST_F(LabelCopyJourney, ACopyFromTheCardMenuShowsAndPrintsItsPictureAfterTheOriginalIsDeleted)
{
    const TemplateModel original = storePicturedLabel();
    const QString originalFolder = fileTool().templateDirPath() + QLatin1Char('/') + original.localDirectoryName;

    chooseMenuEntry(libraryCard(original.localDirectoryName), QStringLiteral("templateCellMenuType_copy"));
    // The cast gives null if the dialog under this tag is of another type. The offered name is
    // then accepted unchanged.
    auto* nameDialog = qobject_cast<SaveNewNameDialog*>(
        overlayService()->dialogContent(QString::fromLatin1(TemplateCardMenus::kNameDialogTag)));
    ASSERT_NE(nameDialog, nullptr);
    editor.click(nameDialog->okButton());
    // Two labels are the original and its copy, which relies on the library being empty when the
    // test starts.
    ASSERT_TRUE(advanceUntil(app.clock(), 100, [] { return hiveDB().templates().getAllTemplateModel().size() == 2; }, 10000));
    TemplateModel copy;
    for (const TemplateModel& stored : hiveDB().templates().getAllTemplateModel())
        if (stored.localDirectoryName != original.localDirectoryName)
            copy = stored;
    // `copy` is filled only by a label in a folder other than the original's, so a copy that
    // shared the folder stops the test here.
    ASSERT_FALSE(copy.localDirectoryName.isEmpty());

    chooseMenuEntry(libraryCard(original.localDirectoryName), QStringLiteral("templateCellMenuType_delete"));
    ASSERT_NE(okButton(), nullptr);
    editor.click(okButton());
    app.advance(500);
    // Both the record and the folder must be gone, or the checks below could pass on the
    // original's picture.
    ASSERT_FALSE(hiveDB().templates().checkHasTemplateModel(original.localDirectoryName));
    ASSERT_FALSE(QDir(originalFolder).exists());

    // On the board: the photo's box (5, 5, 20 × 12 mm at 8 dots a millimetre) is black.
    TemplateCell* copyCard = libraryCard(copy.localDirectoryName);
    ASSERT_NE(copyCard, nullptr);
    editor.click(copyCard);
    app.advance(1000);
    ASSERT_NE(editor.board(), nullptr);
    const QImage board = editor.board()->canvas()->labelBoard()->capture(1);
    // 50 × 30 mm at 8 dots a millimetre. The rectangle below relies on this scale.
    ASSERT_EQ(board.size(), QSize(400, 240));
    // The photo starts at 5 × 8 = 40 and is 160 × 96 pixels. The probe lies 8 pixels inside it on
    // every side, so soft edges or a small shift do not count against it.
    EXPECT_GT(darkShare(board, QRect(48, 48, 144, 80)), 0.95);
    editAllEditorBoardViewModelProvider().read()->closeEditoBoard(editor.board()->model()->templateModel().localUUID, std::nullopt, true);
    app.advance(1000);

    // In print: the photo covers its share of the page, 240 of the label's 1,500 mm².
    if (!CupsTestQueue::queueExists(CupsTestQueue::queueName()))
        GTEST_SKIP() << "no CUPS queue (scripts/cups-test-queue.sh adds it)";
    ASSERT_TRUE(CupsTestQueue::storeJobNamedOutput(app.homeFolder(), {CupsTestQueue::queueName()}));
    chooseMenuEntry(libraryCard(copy.localDirectoryName), QStringLiteral("templateCellMenuType_print"));
    PrintTemplateDialog4* panel = nullptr;
    ASSERT_TRUE(advanceUntil(app.clock(), 100, [&] {
        panel = app.window().findChild<PrintTemplateDialog4*>();
        return panel != nullptr && panel->isVisible();
    }, 10000));
    // Waits in real time and not by the application's clock. Any phase other than loading ends the
    // wait, so the next line must still prove that the queue can be chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->printers().state().phase != PrinterListState::Phase::loading; }, 30000));
    ASSERT_TRUE(panel->printers().updateCurrentPrint(CupsTestQueue::queueName()));
    // The highest job number already on the queue, or 0 if there is none. With 7 here, the search
    // after printing accepts only 8 and above, so an earlier run's output is not taken for this
    // one.
    int before = 0;
    if (const auto status = runner::queueStatus(CupsTestQueue::queueName().toStdString(), 1))
        for (const auto& [id, state] : status->jobs)
            before = std::max(before, id);
    // Attached before the click, so that a signal sent early is not missed.
    QSignalSpy done(panel, &PrintTemplateDialog4::printFinished);
    editor.click(panel->printButton());
    ASSERT_TRUE(advanceUntil(app.clock(), PrintRoad::kPollMs, [&] { return !done.isEmpty(); }, 180'000));
    int job = 0;
    if (const auto status = runner::queueStatus(CupsTestQueue::queueName().toStdString(), before + 1))
        for (const auto& [id, state] : status->jobs)
            if (id > before)
                job = std::max(job, id);
    // Still 0 when no newer job was found.
    ASSERT_GT(job, 0);
    ASSERT_TRUE(CupsTestQueue::waitForJob(job));
    const std::optional<QByteArray> pdf = CupsTestQueue::takeOutput(job);
    ASSERT_TRUE(pdf);
    const QImage page = firstPdfPage(*pdf);
    ASSERT_FALSE(page.isNull());
    // 240 / 1500 is 0.16, so a share from 0.13 to 0.19 passes. A page without the picture would be
    // near 0.
    EXPECT_NEAR(darkShare(page, page.rect()), 240.0 / 1500, 0.03);
}

// A print-history entry with a picture opened and saved: the tab goes on as the new label in a
// folder of its own, and shows and saves the picture of that folder, also once the entry's
// folder is gone.
TEST_F(LabelCopyJourney, ASavedHistoryEntryShowsAndSavesThePictureOfItsOwnFolder)
{
    TemplateModel entry = EditorJourney::labelWith({});
    entry.name = QStringLiteral("Printed");
    entry.device = QStringLiteral("L1");
    entry.localDirectoryName = randomSHA1();
    entry.localStorageType = 1;
    const QString historyFolder = fileTool().templateHistoryDirPath() + QLatin1Char('/') + entry.localDirectoryName;
    ASSERT_TRUE(QDir().mkpath(historyFolder));
    QImage black(160, 96, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(historyFolder + QStringLiteral("/photo.png")));
    entry.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(
        {makeBaseImageModel(historyFolder + QStringLiteral("/photo.png"), 20, 12)});
    ASSERT_TRUE(hiveDB().templateHistory().addTemplateHistoryModel(entry));
    ASSERT_TRUE(editor.open(entry));

    // Gives an empty string unless the library holds exactly one label with exactly one element.
    // Comparing it with a path therefore also shows that a save added no second label.
    const auto storedPicture = [] {
        const QList<TemplateModel> labels = hiveDB().templates().getAllTemplateModel();
        if (labels.size() != 1)
            return QString();
        const std::vector<Json> elements = EditorJourney::elementsOf(labels.front());
        return elements.size() == 1 ? QString::fromStdString(elements.front().value("imageSrc", std::string())) : QString();
    };
    editor.save();
    app.advance(1500);
    // Read after the save, because only then does the board's last state name the new label's
    // folder.
    const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + editor.board()->model()->getLastState().localDirectoryName;
    ASSERT_NE(folder, historyFolder);
    EXPECT_EQ(storedPicture(), folder + QStringLiteral("/photo.png"));

    // From here on the history picture cannot be read from disk any more, so a path still pointing
    // there would show up in the second save.
    ASSERT_TRUE(QDir(historyFolder).removeRecursively());
    app.advance(100);
    const QImage board = editor.board()->canvas()->labelBoard()->capture(1);
    EXPECT_GT(darkShare(board, QRect(48, 48, 144, 80)), 0.95);
    // A second save writes what the board shows.
    editor.drag(editor.centre(editor.tags().first()), QPoint(int(8 * editor.zoom()), 0));
    // The drag has moved the element, so this save has a change to write.
    editor.save();
    app.advance(1500);
    EXPECT_EQ(storedPicture(), folder + QStringLiteral("/photo.png"));
}

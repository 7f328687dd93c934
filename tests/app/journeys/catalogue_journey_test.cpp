// The catalogues of frames, clip art and pictures as the user meets them in the editor: the frame
// and clip-art panels of selected elements and the three pickers of the add bar, before and after
// the user chose another printer model in the library and another language in the settings. The
// tabs and categories follow both: the service is asked again for the new model, and every name
// shows in the new language.
#include "app/journeys/editor_journey.h"
#include "app/journeys/spreadsheet_journey.h"

#include "fake_service.h"
#include "l10n/app_lang.h"
#include "l10n/lang_type.h"
#include "pages/edit/dialog/catalogue/catalogue_picker_page.h"
#include "pages/edit/dialog/catalogue/catalogue_tag_entry.h"
#include "pages/edit/dialog/catalogue/image_material_page.h"
#include "pages/edit/editor_board/editor_board.h"
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"
#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/net/catalogue_data_view_model.h"
#include "pages/edit/provider/net/catalogue_ids.h"
#include "pages/edit/provider/net/material_data_view_model.h"
#include "pages/edit/widget/catalogue/catalogue_grid.h"
#include "pages/edit/widget/catalogue/catalogue_text_tab.h"
#include "pages/edit/widget/ribbon/edit_image_ribbon_widget.h"
#include "pages/edit/widget/public_widget/image_btn_widget.h"
#include "pages/edit/widget/ribbon_control_tool/edit_catalogue_tool_widget.h"
#include "pages/home/home.h"
#include "pages/home/widget/home_menu_row.h"
#include "pages/home/widget/home_top_label_list_widget.h"
#include "pages/home/widget/home_user_widget.h"
#include "pages/home/widget/label_tab_widget.h"
#include "pages/home/widget/left_menu_widget.h"
#include "pages/setting/setting_dialog.h"
#include "pages/template_widget/widget/home_template_widget.h"
#include "pages/template_widget/widget/template_printer_popup.h"
#include "support/clock_wait.h"
#include "support/test_images.h"
#include "widget/app_button.h"
#include "widget/dialog/public_dialog_widget.h"
#include "widget/drop_down_list.h"
#include "widget/views/label_widget.h"
#include "widget/views/tile_widget.h"
#include "widget/views/top_menu_tool_btn.h"

#include <QLabel>
#include <QListView>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Builds a page with a single item. Its image address points back to the fake service under
// `base`, and 120 x 80 repeats the size of the PNG that SetUp serves there.
std::string rows(const std::string& base)
{
    return R"({"total":1,"pageCount":1,"rows":[{"id":1,"image":")" + base + R"(/p/1.png","width":120,"height":80}]})";
}

// The service's names of one printer model.
struct ModelNames {
    // answerFor puts each name into one type list as its only entry: materials into typeList,
    // frames into getBorderTypeList, clipArt into getResourceTypeList.
    std::string materials;
    std::string frames;
    std::string clipArt;
};

// What a request asked for under `key`, decoded.
QString queried(const RecordedRequest& request, const QString& key)
{
    // A key that the query lacks gives an empty string, so a comparison with a model name fails
    // instead of passing unnoticed.
    return QUrlQuery(QString::fromStdString(request.query)).queryItemValue(key, QUrl::FullyDecoded);
}

// Entries that are not a `Tab` are skipped, and no entries give an empty string. Joining the texts
// lets one comparison check names, number and order together. The pickers also count the commas to
// know how many names have come, which holds as long as no name contains a comma itself.
template <class Tab>
QString textsOf(const QList<QWidget*>& entries)
{
    QStringList texts;
    for (QWidget* entry : entries)
        if (auto* tab = qobject_cast<Tab*>(entry))
            texts << tab->text();
    return texts.join(QStringLiteral(", "));
}

// Runs the app against a fake service with a label of one frame and one clip art open. The helpers
// go through the window by clicks and leave the app on the label again, so that a test can call
// them one after another.
class CatalogueJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The type lists must have an answer before any panel asks for them; the later tests of
        // another model replace just these three replies and keep the item pages below.
        answerFor({"Shop", "Lace", "Fruit"});
        service.reply("/p/1.png", CannedReply{200, pngBytes(QSize(120, 80), Qt::darkGreen).toStdString(), "image/png"});
        service.reply("/api/materialVip/materialList", CannedReply::envelope(200, rows(base)));
        service.reply("/api/templateVip/getBorderList", CannedReply::envelope(200, rows(base)));
        service.reply("/api/templateVip/getResourceList", CannedReply::envelope(200, rows(base)));
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(app.chooseFirstPrinterModel(QStringLiteral("L1")));
        const QString picture = QString::fromStdString(base + "/p/1.png");
        // The order matters: the test takes the first tag as the frame and the second as the clip
        // art.
        TemplateModel label = EditorJourney::labelWith(
            {ribbonTransformTool().makeBaseModel(frameRibbonModelToJson(makeFrameModel(picture)), 4),
             ribbonTransformTool().getRibbonBaseModel([&] {
                 ResourceRibbonModel clipArt = makeResourceModel(picture);
                 // panelOf selects an element by clicking its centre, so the clip art's place
                 // decides whether that click reaches it or the frame.
                 clipArt.x = 28;
                 clipArt.y = 5;
                 return clipArt;
             }())});
        // The label carries the same model as the one chosen above, so the first requests are
        // expected to name L1.
        label.device = QStringLiteral("L1");
        ASSERT_TRUE(editor.open(label));
        ASSERT_EQ(editor.tags().size(), 2);
    }

    // Call this before the step that makes the app ask again, because a request gets the reply
    // registered at that time. The names go into the JSON as they are, so they must not contain
    // quotes or backslashes.
    void answerFor(const ModelNames& names)
    {
        service.reply("/api/materialVip/typeList",
                      CannedReply::envelope(200, R"([{"id":5,"name":")" + names.materials + R"(","pid":0,"parentId":0,"children":[]}])"));
        service.reply("/api/templateVip/getBorderTypeList", CannedReply::envelope(200, R"([{"id":8,"name":")" + names.frames + R"("}])"));
        service.reply("/api/templateVip/getResourceTypeList", CannedReply::envelope(200, R"([{"id":9,"name":")" + names.clipArt + R"("}])"));
    }

    // The last request to `path`.
    std::optional<RecordedRequest> lastTo(const std::string& path) const
    {
        // Later matches overwrite earlier ones, which leaves a copy of the newest request. The
        // result is empty if the path was never asked for.
        std::optional<RecordedRequest> found;
        for (const RecordedRequest& r : service.requests())
            if (r.path == path)
                found = r;
        return found;
    }

    // The element is clicked on the board; the panel it gets, once its tabs and items came.
    EditCatalogueToolWidget* panelOf(int tag)
    {
        editor.click(editor.centre(tag));
        EditCatalogueToolWidget* panel = nullptr;
        // The panel is looked up anew at each step, as the click may bring up a different one. The
        // outcome of the wait is not checked here: after the time limit the caller gets the panel
        // as last seen, or null if none is shown.
        advanceUntil(app.clock(), 100, [&] {
            panel = SpreadsheetJourney::shown<EditCatalogueToolWidget>(app.window());
            return panel && !panel->typeEntries().isEmpty() && panel->catalogue()->pagingController().rowCount() > 0;
        }, 10000);
        return panel;
    }

    // The panel's tab names once they are `expected`, else as they are.
    QString panelTabs(int tag, const QString& expected)
    {
        EditCatalogueToolWidget* panel = panelOf(tag);
        if (!panel)
            return {};
        QString shown;
        // panelOf is content with any tabs, which may still be those of the former model or
        // language, so this waits for the expected names. On a timeout the last names seen are
        // returned, and the caller's EXPECT_EQ then prints them rather than a bare false.
        advanceUntil(app.clock(), 100, [&] {
            shown = textsOf<CatalogueTextTab>(panel->typeEntries());
            return shown == expected;
        }, 10000);
        return shown;
    }

    void closeDialogOf(QWidget* page)
    {
        // The search starts at the page itself and climbs through its parents to the dialog frame
        // that holds the close button. Without such a frame the test is marked as failed but goes
        // on.
        for (QWidget* w = page; w; w = w->parentWidget()) {
            if (auto* frame = qobject_cast<PublicDialogWidget*>(w)) {
                editor.click(frame->closeButton());
                app.advance(400);
                return;
            }
        }
        ADD_FAILURE() << "no dialog frame";
    }

    // The add bar's picture button; the first-level categories of the picker that opens.
    QString materialCategories()
    {
        editor.click(addBar()->button(NewRibbonToolWidget::image));
        auto* page = SpreadsheetJourney::shown<ImageMaterialPage>(app.window());
        if (!page)
            return {};
        QString shown;
        advanceUntil(app.clock(), 100, [&] {
            shown = textsOf<CatalogueTagEntry>(page->firstLevelEntries());
            // Three commas mean four names, as in "History, My collection, All, Shop". Waiting for
            // the items too means the screenshot shows a filled dialog.
            return shown.count(QLatin1Char(',')) == 3 && page->dataViewmodel()->pagingController().rowCount() > 0;
        }, 10000);
        app.shot(QStringLiteral("catalogue-picture-dialog"));
        // The names were read above, while the page was still open; closing it leaves the add bar
        // free for the next click.
        closeDialogOf(page);
        return shown;
    }

    // The add bar's frame or clip-art button; the type tags of the picker that opens.
    QString pickerTags(NewRibbonToolWidget::Button button)
    {
        editor.click(addBar()->button(button));
        auto* page = SpreadsheetJourney::shown<CataloguePickerPage>(app.window());
        if (!page)
            return {};
        QString shown;
        advanceUntil(app.clock(), 100, [&] {
            shown = textsOf<CatalogueTagEntry>(page->tagEntries());
            // Two commas mean three tags, as in "Verlauf, Alle, Ribbon": these pickers have no
            // collection entry, unlike the picture dialog.
            return shown.count(QLatin1Char(',')) == 2 && page->catalogue()->pagingController().rowCount() > 0;
        }, 10000);
        closeDialogOf(page);
        return shown;
    }

    NewRibbonToolWidget* addBar() const { return editor.board()->findChild<NewRibbonToolWidget*>(); }

    void goHome()
    {
        Home* home = app.home();
        // The logo box is given in the tab strip's own coordinates, so it is mapped to the window
        // before the click.
        editor.click(editor.onWindow(home->tabStrip(), home->tabStrip()->logoBox().center()));
    }

    void backToTheLabel()
    {
        // SetUp opens a single label, so the front tab is the one to return to.
        editor.click(app.home()->tabStrip()->tabs().front());
        app.advance(300);
    }

    // The library's printer field, and the model's cell in its popup.
    void choosePrinterModel(const QString& deviceName)
    {
        goHome();
        for (HomeMenuRow* row : app.home()->menu()->rows())
            if (row->type() == HomeMenuType::myTemplate)
                editor.click(row);
        auto* library = qobject_cast<HomeTemplateWidget*>(app.home()->contentPage(HomeMenuType::myTemplate));
        ASSERT_NE(library, nullptr);
        editor.click(library->deviceField());
        auto* popup = SpreadsheetJourney::shown<TemplatePrinterPopup>(app.window());
        ASSERT_NE(popup, nullptr);
        // The popup can be open before its models are listed, so the tap waits until the name is
        // there. A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(advanceUntil(app.clock(), 100, [&] { return popup->shownModels().contains(deviceName); }, 10000));
        ASSERT_TRUE(popup->tapModel(deviceName));
        app.advance(400);
        backToTheLabel();
    }

    // The settings button of the home page, its language row and the language's entry.
    void chooseLanguage(LangType lang)
    {
        goHome();
        auto* user = app.home()->rightColumn()->findChild<HomeUserWidget*>();
        ASSERT_NE(user, nullptr);
        editor.click(user->settingsButton());
        app.advance(400);
        auto* settings = SpreadsheetJourney::shown<SettingDialog>(app.window());
        ASSERT_NE(settings, nullptr);
        editor.click(settings->row(1));
        app.advance(200);
        auto* list = SpreadsheetJourney::shown<DropDownList>(app.window());
        ASSERT_NE(list, nullptr);
        // The drop-down's rows are taken to follow the order of allLangTypes(), so the language's
        // index there is its row.
        QWidget* row = list->rowWidget(int(allLangTypes().indexOf(lang)));
        ASSERT_NE(row, nullptr);
        // The click goes to a place in the window, so with a hidden row it would land on something
        // else.
        ASSERT_TRUE(row->isVisibleTo(&app.window()));
        editor.click(row);
        app.advance(300);
        // The settings dialog goes first, so that the next click reaches the tab strip.
        closeDialogOf(settings);
        backToTheLabel();
    }

    // The order of these four fields matters: each is initialised from the one before it.
    // Destruction runs in reverse, so the service outlives the app that talks to it.
    FakeService service;
    const std::string base = service.baseUrl();
    JourneyApp app{{.serviceUrl = QString::fromStdString(base)}};
    EditorJourney editor{app};
};

// Three rounds: L1, then L2 Pro, then L2 Pro in German. Names from the service change with the
// model only, while built-in ones such as History and All change with the language only. Each
// round changes one of the two, so a failure shows which of them was not followed.
TEST_F(CatalogueJourney, TabsAndCategoriesFollowTheChosenPrinterModelAndLanguage)
{
    const int frame = editor.tags().at(0);
    const int clipArt = editor.tags().at(1);

    EXPECT_EQ(panelTabs(frame, QStringLiteral("History, All, Lace")).toStdString(), "History, All, Lace");
    EXPECT_EQ(panelTabs(clipArt, QStringLiteral("History, All, Fruit")).toStdString(), "History, All, Fruit");
    EXPECT_EQ(materialCategories().toStdString(), "History, My collection, All, Shop");
    ASSERT_TRUE(lastTo("/api/materialVip/typeList"));
    EXPECT_EQ(queried(*lastTo("/api/materialVip/typeList"), QStringLiteral("model")).toStdString(), "L1");

    // Another printer model, chosen in the library while the clip-art panel stays open in the tab.
    answerFor({"Laden", "Ribbon", "Flowers"});
    choosePrinterModel(QStringLiteral("L2 Pro"));
    EXPECT_EQ(panelTabs(clipArt, QStringLiteral("History, All, Flowers")).toStdString(), "History, All, Flowers");
    ASSERT_TRUE(lastTo("/api/templateVip/getResourceTypeList"));
    EXPECT_EQ(queried(*lastTo("/api/templateVip/getResourceTypeList"), QStringLiteral("model")).toStdString(), "L2 Pro");
    EXPECT_EQ(panelTabs(frame, QStringLiteral("History, All, Ribbon")).toStdString(), "History, All, Ribbon");
    // The frame list names the model under `device`, while the clip-art and material lists use
    // `model`.
    EXPECT_EQ(queried(*lastTo("/api/templateVip/getBorderTypeList"), QStringLiteral("device")).toStdString(), "L2 Pro");

    // German, chosen in the settings while the frame panel stays open in the tab.
    chooseLanguage(LangType::de);
    ASSERT_EQ(appLangProvider().read()->state(), LangType::de);
    // The element is not clicked again here, unlike in panelTabs: the panel that is already open
    // has to change its names by itself.
    EditCatalogueToolWidget* panel = SpreadsheetJourney::shown<EditCatalogueToolWidget>(app.window());
    ASSERT_NE(panel, nullptr);
    QString shown;
    advanceUntil(app.clock(), 100, [&] {
        shown = textsOf<CatalogueTextTab>(panel->typeEntries());
        // "Ribbon" stays, because the service still gives the reply set for L2 Pro; only the
        // built-in names are translated.
        return shown == QStringLiteral("Verlauf, Alle, Ribbon");
    }, 3000);
    EXPECT_EQ(shown.toStdString(), "Verlauf, Alle, Ribbon");
    auto* heading = panel->findChild<LabelWidget*>();
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text().toStdString(), "Rahmen");
    app.shot(QStringLiteral("catalogue-frame-panel-de"));
    EXPECT_EQ(panelTabs(clipArt, QStringLiteral("Verlauf, Alle, Flowers")).toStdString(), "Verlauf, Alle, Flowers");

    // The picture dialog was last opened under L1, so "Laden" shows up here for the first time,
    // and its request has to carry both the new model and the new language.
    EXPECT_EQ(materialCategories().toStdString(), "Verlauf, Meine Sammlung, Alle, Laden");
    const RecordedRequest categories = *lastTo("/api/materialVip/typeList");
    EXPECT_EQ(queried(categories, QStringLiteral("model")).toStdString(), "L2 Pro");
    EXPECT_EQ(categories.header("language"), "de");
    EXPECT_EQ(pickerTags(NewRibbonToolWidget::frame).toStdString(), "Verlauf, Alle, Ribbon");
    EXPECT_EQ(pickerTags(NewRibbonToolWidget::resource).toStdString(), "Verlauf, Alle, Flowers");
}


// The picture dialog as the user works it with the pointer: a click selects a material, a double
// click picks it. The dialog closes, and the label holds one new picture of the material, in its
// proportions; picked twice, the material is listed once in the dialog's history.
TEST_F(CatalogueJourney, AMaterialDoubleClickedInThePictureDialogBecomesOnePictureOnTheLabel)
{
    // Gives null if the dialog does not appear or does not fill in time, so callers assert on the
    // result before using it.
    const auto openDialog = [&]() -> ImageMaterialPage* {
        editor.click(addBar()->button(NewRibbonToolWidget::image));
        auto* page = SpreadsheetJourney::shown<ImageMaterialPage>(app.window());
        if (!page || !advanceUntil(app.clock(), 100, [&] {
                // Two rows are the add-from-disk cell at index 0 and the one material from rows()
                // at index 1.
                return !page->firstLevelEntries().isEmpty() && page->dataViewmodel()->pagingController().rowCount() == 2;
            }, 10000))
            return nullptr;
        return page;
    };
    // The material, after the add-from-disk cell, away from its favourite star.
    const auto materialCell = [&](ImageMaterialPage* page) {
        return editor.onWindow(page->grid()->view()->viewport(), page->grid()->cellRect(1).topLeft() + QPoint(20, 20));
    };
    QWindow* window = app.window().windowHandle();
    // The second round picks the same material again, which adds another picture to the label but
    // must not add a second entry to the history.
    for (int pick = 0; pick < 2; ++pick) {
        SCOPED_TRACE(pick);
        const QList<int> before = editor.tags();
        ImageMaterialPage* page = openDialog();
        ASSERT_NE(page, nullptr);
        const QPoint cell = materialCell(page);
        editor.click(cell);
        app.advance(200);
        ASSERT_TRUE(page->selection());
        EXPECT_TRUE(page->importButton()->isEnabled());
        // Selecting alone must leave the label as it was; this also makes `before` valid for the
        // count after the double click.
        EXPECT_EQ(editor.tags(), before);

        QTest::mouseDClick(window, Qt::LeftButton, {}, cell);
        app.advance(1000);
        EXPECT_EQ(SpreadsheetJourney::shown<ImageMaterialPage>(app.window()), nullptr);
        const QList<int> after = editor.tags();
        // Exactly one more: a double click consists of two presses, and they must not place a
        // picture each. The new element is the last in the list.
        ASSERT_EQ(after.size(), before.size() + 1);
        const auto picture = std::dynamic_pointer_cast<EditImageRibbonWidget>(
            editor.board()->model()->allRibbonProvider->getTapRibbon(after.last()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->imageViewModel()->lastState().imageSrc.toStdString(), base + "/p/1.png");
        const QRectF box = editor.box(after.last());
        // The material is 120 x 80, so the box must be 1.5 times as wide as high, whatever size it
        // was given on the label.
        EXPECT_NEAR(box.width() / box.height(), 120.0 / 80, 1e-6);
    }

    ImageMaterialPage* page = openDialog();
    ASSERT_NE(page, nullptr);
    QWidget* history = page->firstLevelEntries().front();
    editor.click(history);
    app.advance(300);
    // Until the type has switched, the list may still hold the items of the category shown before,
    // and the count below would then be about the wrong list.
    ASSERT_TRUE(advanceUntil(app.clock(), 100, [&] { return page->dataViewmodel()->typeId() == CatalogueIds::kHistory; }, 3000));
    app.advance(300);
    const QList<MateriaDataModel> listed = page->dataViewmodel()->pagingController().itemList();
    // Two picks of one material, one entry.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.front().image.toStdString(), base + "/p/1.png");
    closeDialogOf(page);
}

} // namespace

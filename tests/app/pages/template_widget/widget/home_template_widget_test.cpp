/*
 * Drives the template library page with simulated clicks and keys and checks what it shows, what
 * it stores and which dialogs, toasts or editor tabs it brings up. One fixture points the program
 * at temporary folders and an unreachable service, then each test writes labels straight to the
 * database, reloads the shared list and builds the page over it. The page, its popups and the card
 * menus share state through providers and the database that live longer than one test, so the
 * fixture's destructor puts them back in a fixed order. Popups close by deferred deletion and
 * toasts by a clock the tests advance by hand, so many steps deliver posted deletions or move that
 * clock before they look again.
 */
#include "pages/template_widget/widget/home_template_widget.h"

#include "app/widget/kit_fixture.h"
#include "l10n/localize.h"
#include "manager/database/hive_manager.h"
#include "manager/net/net_service.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/dialog/save_new_name_dialog.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_editor_board_view_model.h"
#include "pages/home/provider/home_editor_board_switch_view_model.h"
#include "pages/home/provider/printer_info_view_model.h"
#include "pages/home/provider/select_printer_view_model.h"
#include "pages/home/widget/home_public_center_widget.h"
#include "pages/home/widget/template_cell.h"
#include "pages/template_widget/provider/local_template_files.h"
#include "pages/template_widget/provider/template_local_data_view_model.h"
#include "pages/template_widget/widget/template_card_grid.h"
#include "pages/template_widget/widget/template_card_menus.h"
#include "pages/template_widget/widget/template_printer_popup.h"
#include "pages/template_widget/widget/template_size_popup.h"
#include "pages/template_widget/widget/template_sort_popup.h"
#include "tool/file/file_tool.h"
#include "tool/id/random_sha1.h"
#include "widget/app_button.h"
#include "widget/input/one_line_text_field.h"
#include "widget/overlay/app_overlay.h"
#include "widget/input/text_controller.h"
#include "widget/tab/contained_tab_bar_view.h"
#include "widget/views/null_box_widget.h"
#include "widget/views/search_suggestion_bar.h"
#include "app/manager/database/temporary_program_folders.h"
#include "support/test_files.h"
#include "support/workspace_tabs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <iostream>

namespace {

using M = TemplateCellMenuType;
using TemplateCardMenus::Tab;

// Tests use window, service and clock from the base fixture, and page from here. A label shows on
// the page only if it was stored and the shared list reloaded afterwards, which showPage() does
// for labels stored before it.
class HomeTemplateWidgetTest : public KitFixture {
protected:
    // Runs once before the first test of the suite. The temporary folders must be in place before
    // anything touches the database or the template folder, or the tests would work on real
    // program data.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(useTemporaryProgramFolders());
        // Port 1 on the local host stands for a service that does not answer: requests fail
        // instead of bringing in data, so the sizes and models seen by the tests come from what
        // they stored.
        NetService::init(QStringLiteral("http://127.0.0.1:1"), {});
        // The catalogue the printer-model popup shows: the stored models (the service is away).
        QList<PrinterInfoModel> models;
        for (const char* name : {"M1", "M2", "X9"}) {
            PrinterInfoModel model;
            model.deviceName = QString::fromLatin1(name);
            models.append(model);
        }
        ASSERT_TRUE(hiveDB().printers().addPrinterInfoModels(models));
        // M1 becomes the selected printer because store() gives its labels the device M1 and the
        // page lists the labels of the selected model.
        selectPrinterViewModelProvider().read()->update(models.first(), false);
    }
    // The clean-up works from the outside in: page, filter, network replies, timers, editor tabs,
    // then stored labels. It uses EXPECT because a fatal ASSERT returns from a void function and
    // cannot be used in a destructor.
    ~HomeTemplateWidgetTest() override
    {
        // The page goes first, so the filter and library resets below do not reach a live page,
        // and it is destroyed while its parent window still exists.
        page.reset();
        // The filter outlives the page: each test starts from the empty one.
        templateFilterViewModelProvider().read()->cleanAllData();
        // The search text is kept apart from the size and sort choice: the printer popup test
        // finds state() empty while currentSearchName() is still "only". It therefore gets its own
        // reset.
        templateFilterViewModelProvider().read()->setSearchText(QString());
        // Replies still under way would outlive this test's clock.
        EXPECT_TRUE(QTest::qWaitFor([] { return netSerice().requestsAwaitingReply() == 0; }, 10000));
        QCoreApplication::processEvents();
        // Objects passed to deleteLater() are not destroyed by a plain processEvents() when no
        // outer event loop is running, so their deletion is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every time-out still set runs out while its owner and this clock exist.
        clock.advance(60'000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeEveryTab(*editAllEditorBoardViewModelProvider().read(), clock);
        // The switch between home and editor is a shared provider too; dropping it keeps a test
        // that opened a label from passing its state to the next.
        homeEditorBoardSwitchViewModelProvider().reset();
        // The library outlives the test too: each test starts from an empty one.
        for (const TemplateModel& label : hiveDB().templates().getAllTemplateModel())
            EXPECT_EQ(LocalTemplateFiles::deleteLocalTemplate(hiveDB(), fileTool().templateDirPath(), label), std::nullopt);
        // The shared list still holds the labels just deleted until it is read again from the
        // database.
        templateLocalDataViewModelProvider().read()->reloadData();
    }

    // A stored label with its folder, template.json and a coloured preview.
    static TemplateModel store(const QString& name, double w = 50, double h = 30, QColor colour = QColor(0x4A90D9))
    {
        // Returns the label by value. Tests change that copy and write it back with
        // updataTemplateModel(); changing the copy alone alters nothing in the store.
        TemplateModel label = makeTemplateModel(name);
        label.device = QStringLiteral("M1");
        label.width = w;
        label.height = h;
        // The random folder name is the label's key in the store, so two labels may carry the same
        // name, as the two called "Twin" do.
        label.localDirectoryName = randomSHA1();
        const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName;
        EXPECT_TRUE(QDir().mkpath(folder));
        // Eight pixels for each unit of size: 50 by 30 gives a 400 by 240 image, and 40.25 by 37
        // gives 322 by 296.
        QImage preview(int(w * 8), int(h * 8), QImage::Format_ARGB32);
        preview.fill(Qt::white);
        QPainter paint(&preview);
        paint.setPen(QPen(colour, 6));
        paint.drawRect(preview.rect().adjusted(8, 8, -8, -8));
        paint.setFont(QFont(QStringLiteral("Sans"), 36, QFont::Bold));
        paint.drawText(preview.rect(), Qt::AlignCenter, name);
        // Painting has to end before the image is saved or destroyed, since the painter still
        // holds it as its device.
        paint.end();
        preview.save(folder + QStringLiteral("/preview.png"));
        // The file is flushed and closed when json goes out of scope at the return, so the caller
        // finds template.json complete.
        QFile json(folder + QStringLiteral("/template.json"));
        EXPECT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(templateModelToJson(label).toUtf8());
        EXPECT_TRUE(hiveDB().templates().addTemplateModel(label));
        return label;
    }

    HomeTemplateWidget* showPage()
    {
        // Labels written directly to the database are not in the shared list yet; this reload
        // makes them available before the page is built.
        templateLocalDataViewModelProvider().read()->reloadData();
        // On a second call the new page is built before the assignment destroys the old one. Tests
        // that must not have a page alive in between call page.reset() first. Pointers returned
        // earlier are dangling afterwards.
        page = std::make_unique<HomeTemplateWidget>(appTemplateLibraryContext(), window.get());
        page->setGeometry(0, 0, 1200, 760);
        page->show();
        return page.get();
    }

    // Presses the OK button of the newest dialog.
    void pressOk()
    {
        // Must be called with a dialog open. A fatal failure here ends only this helper, not the
        // test that called it.
        ASSERT_FALSE(service->dialogTags().isEmpty());
        QWidget* dialog = service->dialogContent(service->dialogTags().last());
        for (AppButton* button : dialog->findChildren<AppButton*>()) {
            // The title is compared as the translation key, not as the shown text, so the button
            // is found in any interface language.
            if (button->args().title == QStringLiteral("button_ok")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no OK button";
    }

    // A click on the mask beside an open popup.
    static void clickOutside(QWidget* popup)
    {
        // The popup's parent widget is the layer that covers the window, so the click goes to the
        // layer and not to the popup. Its corner point (1, 1) has to lie beside the popup for this
        // to count as a click outside.
        QWidget* layer = popup->parentWidget();
        ASSERT_NE(layer, nullptr);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(1, 1));
        // The closed popup is destroyed here, so the caller's popup pointer and pointers to its
        // cells and buttons must not be used after this helper returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Keeps the order of the model, so comparing two results checks the sorting as well as which
    // labels pass the filter.
    static QStringList names(const TemplateListModel* model)
    {
        QStringList out;
        for (const TemplateModel& label : model->labels())
            out.append(label.name);
        return out;
    }

    // The filter fields expose their current text as the accessible name, which lets the tests
    // read it without knowing how the field is painted.
    static QString fieldText(QWidget* field) { return field->accessibleName(); }

    // Owned here although it also has a Qt parent. It must be destroyed before that parent, or the
    // parent would delete it and this pointer would delete it again.
    std::unique_ptr<HomeTemplateWidget> page;
};

// Sizes chosen and then dropped by a click outside change nothing; OK filters the list and the
// field shows them; Clear empties the choice but filters nothing until OK.
TEST_F(HomeTemplateWidgetTest, SizePopupChoosesConfirmsAndDrops)
{
    store(QStringLiteral("Wide"), 61, 37);
    store(QStringLiteral("Tall"), 37, 61);
    store(QStringLiteral("Odd"), 40.25, 37);
    HomeTemplateWidget* p = showPage();
    // The unfiltered list, including its order, is the reference for both ways back: dropping the
    // choice and confirming an empty one.
    const QStringList before = names(p->grid(0)->model());
    ASSERT_TRUE(before.contains(QStringLiteral("Tall")));
    const QString allSizes = fieldText(p->sizeField());
    // Every opening gives a new popup whose buttons appear only later, so the lambda waits for the
    // OK button before a test touches the cells. Cell pointers from an earlier opening are no
    // longer valid.
    const auto open = [p] {
        TemplateSizePopup* popup = p->openSizePopup();
        EXPECT_NE(popup, nullptr);
        // The service is away: its parts fail and the local sizes are still offered.
        EXPECT_TRUE(QTest::qWaitFor([popup] { return popup->okButton() != nullptr; }, 10000));
        return popup;
    };

    TemplateSizePopup* popup = open();
    // Short forms: 40.25 is offered as 40.3.
    for (const char* size : {"61x37", "37x61", "40.3x37"})
        EXPECT_TRUE(popup->sizeCells().contains(QString::fromLatin1(size))) << size;
    EXPECT_FALSE(popup->sizeCells().contains(QStringLiteral("40.25x37")));
    QTest::mouseClick(popup->sizeCells().value(QStringLiteral("61x37")), Qt::LeftButton);
    EXPECT_TRUE(popup->sizeCells().value(QStringLiteral("61x37"))->property("chosen").toBool());
    clickOutside(popup);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    // The click outside has to undo the choice itself, not only hide the popup: the pending list
    // is empty again and the reopened popup below shows the cell unchosen.
    EXPECT_TRUE(templateFilterViewModelProvider().read()->state().sizeList.isEmpty());
    EXPECT_EQ(fieldText(p->sizeField()), allSizes);
    EXPECT_EQ(names(p->grid(0)->model()), before);

    popup = open();
    EXPECT_FALSE(popup->sizeCells().value(QStringLiteral("61x37"))->property("chosen").toBool());
    // A tap toggles; a picked suggestion only adds.
    QTest::mouseClick(popup->sizeCells().value(QStringLiteral("37x61")), Qt::LeftButton);
    // The second tap takes back the first, so 37x61 is not part of the choice confirmed later.
    QTest::mouseClick(popup->sizeCells().value(QStringLiteral("37x61")), Qt::LeftButton);
    EXPECT_FALSE(popup->sizeCells().value(QStringLiteral("37x61"))->property("chosen").toBool());
    QTest::mouseClick(popup->sizeCells().value(QStringLiteral("61x37")), Qt::LeftButton);
    // 61x37 is already chosen by the tap above when it is searched for. Typing "61x" leaves it as
    // the one suggestion, since neither 37x61 nor 40.3x37 contains that text.
    QTest::keyClicks(popup->searchBar()->field(), QStringLiteral("61x"));
    EXPECT_EQ(popup->searchBar()->shownSuggestions(), QStringList{QStringLiteral("61x37")});
    ASSERT_NE(popup->searchBar()->suggestionPopup(), nullptr);
    // The suggestion rows are reached through the scroll area's content widget; its first
    // descendant widget is the row for 61x37.
    QWidget* row = popup->searchBar()->suggestionPopup()->findChild<QScrollArea*>()->widget()->findChildren<QWidget*>().value(0);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    // state() is the pending choice and changes with every tap, while lastFilter() is what OK has
    // applied. The single entry shows that picking a size already chosen neither toggles it off
    // nor adds it twice.
    EXPECT_EQ(templateFilterViewModelProvider().read()->state().sizeList, QStringList{QStringLiteral("61x37")});
    EXPECT_TRUE(popup->sizeCells().value(QStringLiteral("61x37"))->property("chosen").toBool());
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(templateFilterViewModelProvider().read()->lastFilter().sizeList, QStringList{QStringLiteral("61x37")});
    // Of 61x37, 37x61 and 40.25x37, only the label Wide has the confirmed size.
    EXPECT_EQ(names(p->grid(0)->model()), QStringList{QStringLiteral("Wide")});
    EXPECT_EQ(fieldText(p->sizeField()), QStringLiteral("61x37"));

    popup = open();
    QTest::mouseClick(popup->cleanButton(), Qt::LeftButton);
    EXPECT_TRUE(templateFilterViewModelProvider().read()->state().sizeList.isEmpty());
    EXPECT_FALSE(popup->sizeCells().value(QStringLiteral("61x37"))->property("chosen").toBool());
    // Clear has emptied the pending choice, but the list still goes by the applied filter, so Wide
    // stays the only row until OK.
    EXPECT_EQ(names(p->grid(0)->model()), QStringList{QStringLiteral("Wide")});
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    // Confirming an empty choice means no size filter at all, not a filter that matches nothing.
    EXPECT_EQ(names(p->grid(0)->model()), before);
}

// A failure toast of the service client, shown in the window's centre while the size popup is
// open, leaves the popup's buttons (OK, Clear, the size toggles) uncovered: whether it comes after
// the popup has its buttons or before, and in a window of any shape.
TEST_F(HomeTemplateWidgetTest, AToastLeavesThePopupsButtonsFree)
{
    store(QStringLiteral("Wide"), 61, 37);
    store(QStringLiteral("Tall"), 37, 61);
    struct Case {
        QSize window;
        bool toastFirst;
    };
    // Each case passes through the whole life of a popup and a toast, and must leave neither
    // behind for the next one.
    for (const Case c : {Case{{1280, 800}, false}, Case{{1280, 800}, true}, Case{{1200, 700}, false}, Case{{900, 640}, false}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2%3").arg(c.window.width()).arg(c.window.height()).arg(c.toastFirst ? " toast first" : "").toStdString());
        window->resize(c.window);
        HomeTemplateWidget* p = showPage();
        // showPage() gives the page a fixed 1200 by 760, so it is resized here to fill the window
        // of this case.
        p->setGeometry(QRect(QPoint(0, 0), c.window));
        TemplateSizePopup* popup = p->openSizePopup();
        ASSERT_NE(popup, nullptr);
        const QString failure = QStringLiteral("Network error, please try again");
        if (c.toastFirst)
            showToastLocalize(failure);
        // With toastFirst the toast is already up while the popup is still waiting for its
        // buttons, so it has to give way once they appear.
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->okButton() != nullptr; }, 10000));
        if (!c.toastFirst)
            showToastLocalize(failure);
        ASSERT_EQ(service->toastCount(), 1);
        QCoreApplication::processEvents();
        const QList<QAbstractButton*> buttons = popup->findChildren<QAbstractButton*>();
        // OK, Clear and the toggles for 61x37 and 37x61 make four. Without this check an empty
        // list would let the loop below pass without testing anything.
        ASSERT_GE(buttons.size(), 4);
        QWidget* toast = service->toastContents().front();
        // The toast and the buttons have different parents, so both rectangles are mapped to the
        // window before they are compared.
        const QRect box(toast->mapTo(window.get(), QPoint(0, 0)), toast->size());
        EXPECT_TRUE(window->rect().contains(box));
        for (QAbstractButton* button : buttons) {
            // A hidden button cannot be covered, and its geometry may be out of date.
            // isVisibleTo() asks about the button relative to the popup and does not depend on the
            // window being shown.
            if (!button->isVisibleTo(popup))
                continue;
            const QRect place(button->mapTo(window.get(), QPoint(0, 0)), button->size());
            EXPECT_FALSE(box.intersects(place)) << button->text().toStdString() << " at " << place.x() << "," << place.y();
        }
        // Without the popup the toast goes back to the centre.
        clickOutside(popup);
        const QRect centred(toast->mapTo(window.get(), QPoint(0, 0)), toast->size());
        // Only the height is compared, so this checks the return to the vertical centre.
        EXPECT_EQ(centred.center().y(), window->rect().center().y());
        // The toast's life runs on the test clock. Advancing by the whole of it and delivering the
        // deletion brings the count back to 0, which the next case needs for its count of 1.
        clock.advance(OverlayService::kToastLifeMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(service->toastCount(), 0);
    }
}

// A label stored while the popup is open is offered at once; a choice already made stays made.
TEST_F(HomeTemplateWidgetTest, SizePopupOffersTheSizeOfALabelAddedWhileOpen)
{
    store(QStringLiteral("Wide"), 61, 37);
    HomeTemplateWidget* p = showPage();
    TemplateSizePopup* popup = p->openSizePopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->okButton() != nullptr; }, 10000));
    QTest::mouseClick(popup->sizeCells().value(QStringLiteral("61x37")), Qt::LeftButton);
    // Checked before the label is stored, so that finding 25x15 later proves the popup took it up
    // while open.
    EXPECT_FALSE(popup->sizeCells().contains(QStringLiteral("25x15")));

    store(QStringLiteral("Small"), 25, 15);
    // store() writes to the database only; the open popup learns of the new size through this
    // reload of the shared list.
    templateLocalDataViewModelProvider().read()->reloadData();
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->sizeCells().contains(QStringLiteral("25x15")); }, 10000));
    // The replaced grid is waiting for its deferred deletion. Until that is delivered, the search
    // by object name below could count the 61x37 cells of both grids.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One grid on show, the new one.
    EXPECT_EQ(popup->findChildren<QPushButton*>(QStringLiteral("size:61x37")).size(), 1);
    EXPECT_TRUE(popup->sizeCells().value(QStringLiteral("61x37"))->property("chosen").toBool());
    // The expected list has 61x37 before 25x15: sizes are kept in the order they were chosen, not
    // sorted.
    QTest::mouseClick(popup->sizeCells().value(QStringLiteral("25x15")), Qt::LeftButton);
    QTest::mouseClick(popup->okButton(), Qt::LeftButton);
    EXPECT_EQ(templateFilterViewModelProvider().read()->lastFilter().sizeList,
              (QStringList{QStringLiteral("61x37"), QStringLiteral("25x15")}));
}

// The search field searches the names of the labels as they are: a rename and a copy show.
TEST_F(HomeTemplateWidgetTest, SearchFieldFollowsTheLabelNames)
{
    const TemplateModel label = store(QStringLiteral("Named first"));
    store(QStringLiteral("Twin"));
    store(QStringLiteral("Twin"));
    HomeTemplateWidget* p = showPage();
    SearchSuggestionBar* search = p->searchBar();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->suggestions().contains(QStringLiteral("Named first")));
    // Suggestions are distinct names, so the two labels called Twin appear as one entry.
    EXPECT_EQ(search->suggestions().count(QStringLiteral("Twin")), 1);

    TemplateCardMenus::run(Tab::local, M::rename, label, appTemplateLibraryContext());
    auto* dialog = qobject_cast<SaveNewNameDialog*>(service->dialogContent(QString::fromLatin1(TemplateCardMenus::kNameDialogTag)));
    ASSERT_NE(dialog, nullptr);
    // The field already holds the old name and the keys are typed behind it: "Named first" and "
    // 2" give "Named first 2".
    QTest::keyClicks(dialog->nameField()->findChild<QLineEdit*>(), QStringLiteral(" 2"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([search] { return search->suggestions().contains(QStringLiteral("Named first 2")); }, 10000));
    // The old name must be gone too, because the suggestions come from the present names and no
    // label bears it any longer.
    EXPECT_FALSE(search->suggestions().contains(QStringLiteral("Named first")));

    // The local copy still has the name from before the rename, so the label is read again from
    // the database by its folder name.
    TemplateCardMenus::run(Tab::local, M::copy, *hiveDB().templates().getTemplateModel(label.localDirectoryName),
                           appTemplateLibraryContext());
    dialog = qobject_cast<SaveNewNameDialog*>(service->dialogContent(QString::fromLatin1(TemplateCardMenus::kNameDialogTag)));
    ASSERT_NE(dialog, nullptr);
    QLineEdit* name = dialog->nameField()->findChild<QLineEdit*>();
    // The copy dialog comes with a name filled in. Without the clearing, "Copied" would be added
    // to that text.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("Copied"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([search] { return search->suggestions().contains(QStringLiteral("Copied")); }, 10000));
}

// With neither local labels nor an answer from the service there is no size to choose from, so the
// popup shows the empty box and creates no OK, Clear or search control.
TEST_F(HomeTemplateWidgetTest, SizePopupWithNothingOfferedShowsTheEmptyBox)
{
    TemplateLibraryContext context = appTemplateLibraryContext();
    context.db = nullptr;  // no local labels; the service is away
    // The popup is opened from a bare widget instead of the page. The anchor stays alive until the
    // popup has been closed by the click at the end.
    auto anchor = std::make_unique<QWidget>(window.get());
    TemplateSizePopup* popup = TemplateSizePopup::show(anchor.get(), context, [] {});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->findChild<NullBoxWidget*>() != nullptr; }, 10000));
    EXPECT_EQ(popup->findChild<NullBoxWidget*>()->titleLabel()->text(), keyLookup(QStringLiteral("tips_nullContent")));
    EXPECT_EQ(popup->okButton(), nullptr);
    EXPECT_EQ(popup->cleanButton(), nullptr);
    EXPECT_EQ(popup->searchBar(), nullptr);
    clickOutside(popup);
}

// The field's own popup: the catalogue searched in place; a pick stores the model, empties the
// sizes and the sort but keeps the search text, and closes; any close empties the search.
TEST_F(HomeTemplateWidgetTest, PrinterPopupPicksAModelAndEmptiesTheFilter)
{
    store(QStringLiteral("For M2"));
    TemplateModel other = store(QStringLiteral("Only M2"));
    other.device = QStringLiteral("M2");
    // store() gives every label the device M1, so the second one is moved to M2 in its database
    // record. That leaves one label for each of the two models.
    ASSERT_TRUE(hiveDB().templates().updataTemplateModel(other));
    HomeTemplateWidget* p = showPage();
    const std::shared_ptr<PrinterInfoViewModel> catalogue = printerInfoViewModelProvider().read();
    const std::shared_ptr<TemplateFilterViewModel> filter = templateFilterViewModelProvider().read();

    TemplatePrinterPopup* popup = p->openPrinterPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->shownModels().isEmpty(); }, 10000));
    EXPECT_EQ(popup->shownModels(), (QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("X9")}));
    // The lower-case "x" finds X9, so the search ignores case.
    popup->searchController()->setText(QStringLiteral("x"));
    EXPECT_EQ(popup->shownModels(), QStringList{QStringLiteral("X9")});
    clickOutside(popup);
    EXPECT_TRUE(catalogue->searchText().isEmpty());
    EXPECT_EQ(catalogue->state().models.size(), 3);

    filter->selectSize(QStringLiteral("50x30"));
    filter->setSort(2);
    // Applies the pending size and sort, so both state() and lastFilter() differ from the default
    // before the pick. Otherwise the checks that both are emptied would prove nothing.
    filter->updateLast();
    p->findChild<SearchSuggestionBar*>()->field()->setText(QStringLiteral("only"));
    popup = p->openPrinterPopup();
    // "M" leaves M1 and M2 in the list, so M2 can be tapped while a search is active, and the
    // check below shows that the pick empties that search.
    popup->searchController()->setText(QStringLiteral("M"));
    ASSERT_TRUE(popup->tapModel(QStringLiteral("M2")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_TRUE(catalogue->searchText().isEmpty());
    EXPECT_EQ(selectPrinterViewModelProvider().read()->getState().deviceName, QStringLiteral("M2"));
    EXPECT_EQ(filter->state(), TemplateDataFilterModel{});
    EXPECT_EQ(filter->lastFilter(), TemplateDataFilterModel{});
    EXPECT_EQ(filter->currentSearchName(), QStringLiteral("only"));
    // The lists follow the new model by themselves, still filtered by the search field.
    EXPECT_TRUE(QTest::qWaitFor([p] { return names(p->grid(0)->model()) == QStringList{QStringLiteral("Only M2")}; }, 10000));
    EXPECT_EQ(fieldText(p->deviceField()), QStringLiteral("M2"));

    // The selected printer outlives the test. Other tests store their labels for M1 and would not
    // find them on the page if M2 stayed selected.
    PrinterInfoModel m1;
    m1.deviceName = QStringLiteral("M1");
    selectPrinterViewModelProvider().read()->update(m1, false);
}

// A row's index is its sort number, so tapping the third row sets sort 2. Unlike the size popup
// there is no OK: the tap applies the sort and closes the popup.
TEST_F(HomeTemplateWidgetTest, SortPopupRowsSetTheSortAndAClickOutsideOnlyCloses)
{
    store(QStringLiteral("apple"));
    store(QStringLiteral("Banana"));
    HomeTemplateWidget* p = showPage();
    const std::shared_ptr<TemplateFilterViewModel> filter = templateFilterViewModelProvider().read();

    TemplateSortPopup* popup = p->openSortPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->rows().size(), 4);
    int widest = 0;
    for (int sort = 0; sort < 4; ++sort) {
        EXPECT_EQ(popup->rows()[sort]->text(), keyLookup(TemplateFilterViewModel::sortKey(sort)));
        // Each text is measured with its own row's font, because the popup's width is expected to
        // follow the widest row plus a scaled constant.
        widest = qMax(widest, popup->rows()[sort]->fontMetrics().horizontalAdvance(popup->rows()[sort]->text()));
    }
    EXPECT_EQ(popup->rows()[0]->text(), QStringLiteral("Sort by Update Time Descending"));
    EXPECT_EQ(popup->width(), widest + int(uiRatio(165)));
    QTest::mouseClick(popup->rows()[2], Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(filter->sort(), 2);
    // Character codes: upper case first.
    const QStringList sorted = names(p->grid(0)->model());
    // "B" has the code 66 and "a" has 97, so Banana comes before apple, which a comparison without
    // case would reverse.
    EXPECT_LT(sorted.indexOf(QStringLiteral("Banana")), sorted.indexOf(QStringLiteral("apple")));

    popup = p->openSortPopup();
    clickOutside(popup);
    EXPECT_TRUE(service->dialogTags().isEmpty());
    EXPECT_EQ(filter->sort(), 2);
    EXPECT_EQ(names(p->grid(0)->model()), sorted);
}

// The page sits in the shell's content panel, and its texts follow the interface language while
// the shown tab stays shown.
TEST_F(HomeTemplateWidgetTest, FramedByThePanelAndRetitledOnALanguageChange)
{
    HomeTemplateWidget* p = showPage();
    ASSERT_NE(p->panel(), nullptr);
    EXPECT_TRUE(p->panel()->isAncestorOf(p->tabView()));
    EXPECT_EQ(p->panel()->geometry(), p->rect());
    p->resize(1000, 700);
    // Checked without processing events in between: the panel follows the page's size within the
    // resize itself.
    EXPECT_EQ(p->panel()->geometry(), p->rect());

    // A tap on the second title, as the user taps it.
    QWidget* bar = p->tabView()->tabBar();
    // The middle of a bar with three titles of equal width lies in the second title, index 1. The
    // tab is changed from 0 so that a reset to the first tab on the language change would be
    // noticed.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
    EXPECT_EQ(p->tabView()->currentIndex(), 1);
    EXPECT_EQ(p->tabView()->tabTitle(0), QStringLiteral("Local Templates"));
    appLangProvider().read()->changeLang(LangType::zh);
    EXPECT_EQ(p->tabView()->tabTitle(0), QStringLiteral("本地模板"));
    EXPECT_EQ(p->tabView()->tabTitle(2), keyLookup(QStringLiteral("home_NetTemplate")));
    EXPECT_EQ(fieldText(p->sizeField()), keyLookup(QStringLiteral("home_allSize")));
    EXPECT_EQ(p->tabView()->currentIndex(), 1);
    // The language is shared by the whole program, and other tests compare English texts, so it is
    // set back here; the same checks then cover the way back.
    appLangProvider().read()->changeLang(LangType::en);
    EXPECT_EQ(p->tabView()->tabTitle(0), QStringLiteral("Local Templates"));
    EXPECT_EQ(fieldText(p->sizeField()), QStringLiteral("All Sizes"));
}

// The titles take their fixed width; where the row is narrower they scroll behind two arrows, and
// the sort and refresh buttons stay clear of them at the row's right end.
TEST_F(HomeTemplateWidgetTest, TabTitlesScrollBehindArrowsWhereTheRowIsNarrow)
{
    HomeTemplateWidget* p = showPage();
    // One width has room for all titles and the other has not, so the overflow flag and the arrow
    // are checked in both states.
    for (const int width : {2400, 900}) {
        SCOPED_TRACE(width);
        p->resize(width, 760);
        ContainedTabBarView* tabs = p->tabView();
        // Inside this loop the name page means the rectangle and hides the fixture's field. All
        // the rectangles that follow are mapped to the page's coordinates so their edges can be
        // compared.
        const QRect page = p->rect();
        const QRect sort(p->sortButton()->mapTo(p, QPoint(0, 0)), p->sortButton()->size());
        const QRect refresh(p->refreshButton()->mapTo(p, QPoint(0, 0)), p->refreshButton()->size());
        EXPECT_TRUE(page.contains(sort) && page.contains(refresh));
        EXPECT_LT(sort.right(), refresh.left());
        const QRect box(tabs->mapTo(p, tabs->barBoxGeometry().topLeft()), tabs->barBoxGeometry().size());
        EXPECT_LE(box.right(), sort.left());
        EXPECT_EQ(tabs->overflows(), width == 900);
        EXPECT_EQ(tabs->nextButton()->isVisible(), width == 900);
    }
    // The arrow moves the titles along and a tap then lands on the title under it.
    ContainedTabBarView* tabs = p->tabView();
    const double before = tabs->barLeft();
    QTest::mouseClick(tabs->nextButton(), Qt::LeftButton);
    // A smaller left edge means the titles have moved to the left, bringing the later ones into
    // view.
    EXPECT_LT(tabs->barLeft(), before);
    QWidget* bar = tabs->tabBar();
    // With three titles of equal width the third runs from 4/6 to 6/6 of the bar, so 5/6 is its
    // middle. The point is taken in the bar's own coordinates and so moves along with the scrolled
    // titles.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 5 / 6, bar->height() / 2));
    EXPECT_EQ(tabs->currentIndex(), 2);
}

// The order of the entries is checked along with their presence, since the lists are compared as a
// whole. The second argument adds an entry on the local tab.
TEST_F(HomeTemplateWidgetTest, MenusOfTheThreeTabs)
{
    EXPECT_EQ(TemplateCardMenus::menuOf(Tab::local, false),
              (QList<M>{M::edit, M::print, M::share, M::upload, M::uploadMulti, M::rename, M::copy, M::delete_}));
    const QList<M> designer = TemplateCardMenus::menuOf(Tab::local, true);
    ASSERT_EQ(designer.size(), 9);
    // With true the local menu grows from eight entries to nine, and makeSystem stands at index 5,
    // right where rename stands in the shorter menu.
    EXPECT_EQ(designer[5], M::makeSystem);
    EXPECT_EQ(TemplateCellMenuTypeEx::textKey(M::makeSystem), QStringLiteral("生成系统模板"));
    // The cloud menu is asked for with true and still has no makeSystem.
    EXPECT_EQ(TemplateCardMenus::menuOf(Tab::cloud, true), (QList<M>{M::downAsLocal, M::edit, M::share, M::rename, M::delete_}));
    EXPECT_EQ(TemplateCardMenus::menuOf(Tab::system, false), (QList<M>{M::downAsLocal, M::edit, M::share}));
}

// Choosing delete must only open the question. The record is still there before OK, and afterwards
// both the record and its folder are gone.
TEST_F(HomeTemplateWidgetTest, DeletingALocalLabelAsksFirst)
{
    const TemplateModel label = store(QStringLiteral("Doomed"));
    const QString folder = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName;
    TemplateCardMenus::run(Tab::local, M::delete_, label, appTemplateLibraryContext());
    ASSERT_EQ(service->dialogTags(), QStringList{QStringLiteral("templateDeleteConfirm")});
    EXPECT_TRUE(hiveDB().templates().checkHasTemplateModel(label.localDirectoryName));
    pressOk();
    // No wait is needed: the deletion is finished by the time the click on OK returns.
    EXPECT_FALSE(hiveDB().templates().checkHasTemplateModel(label.localDirectoryName));
    EXPECT_FALSE(QDir(folder).exists());
}

// Runs three menu actions in turn on one stored label. Opening the editor, the print panel and the
// copy are not finished when run() returns, so each is waited for by its visible result.
TEST_F(HomeTemplateWidgetTest, EditOpensTheEditorPrintOpensThePanelCopyMakesANewLabel)
{
    const TemplateModel label = store(QStringLiteral("Label A"));
    const TemplateLibraryContext context = appTemplateLibraryContext();
    const qsizetype before = hiveDB().templates().getAllTemplateModel().size();

    TemplateCardMenus::run(Tab::local, M::edit, label, context);
    ASSERT_TRUE(QTest::qWaitFor([] { return editAllEditorBoardViewModelProvider().read()->boards().size() == 1; }, 10000));

    TemplateCardMenus::run(Tab::local, M::print, label, context);
    ASSERT_TRUE(QTest::qWaitFor([this] { return service->dialogTags().contains(QStringLiteral("printTemplate")); }, 10000));
    EXPECT_FALSE(service->loadingOpen());
    // The print panel is closed by its tag before the copy action opens its name dialog.
    service->dismiss(QStringLiteral("printTemplate"));

    TemplateCardMenus::run(Tab::local, M::copy, label, context);
    auto* dialog = qobject_cast<SaveNewNameDialog*>(service->dialogContent(QString::fromLatin1(TemplateCardMenus::kNameDialogTag)));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // The count taken before all three actions rises by exactly one, so neither editing nor
    // printing may have stored a further label.
    ASSERT_TRUE(QTest::qWaitFor([before] { return hiveDB().templates().getAllTemplateModel().size() == before + 1; }, 10000));
}

// A new name has to reach both places that hold it, the database record and template.json, or the
// two would disagree about the label.
TEST_F(HomeTemplateWidgetTest, RenameChangesTheStoreAndTheFolder)
{
    const TemplateModel label = store(QStringLiteral("Old name"));
    TemplateCardMenus::run(Tab::local, M::rename, label, appTemplateLibraryContext());
    auto* dialog = qobject_cast<SaveNewNameDialog*>(service->dialogContent(QString::fromLatin1(TemplateCardMenus::kNameDialogTag)));
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->nameField()->findChild<QLineEdit*>(), QStringLiteral(" 2"));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    // The label is looked up by the same localDirectoryName as before: the folder keeps its name,
    // and only the label's name inside it changes.
    EXPECT_EQ(hiveDB().templates().getTemplateModel(label.localDirectoryName)->name, QStringLiteral("Old name 2"));
    QFile json(fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName + QStringLiteral("/template.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(templateModelFromJson(QString::fromUtf8(json.readAll()))->name, QStringLiteral("Old name 2"));
}

// A click on a card opens its label in the editor, however many texts it holds up to the
// editor's limit; a label past it is refused at once with a message.
TEST_F(HomeTemplateWidgetTest, ACardOfManyTextsOpensInTheEditorOrIsRefused)
{
    const auto withTexts = [](const QString& name, int count) {
        TemplateModel label = store(name);
        QList<EditRibbonBaseModel> wrappers;
        wrappers.reserve(count);
        for (int i = 0; i < count; ++i) {
            TextRibbonModel text;  // the default font
            text.content = QStringLiteral("T%1").arg(i);
            wrappers << ribbonTransformTool().getRibbonBaseModel(text);
            wrappers.back().position = i;
        }
        // Only the database record gets the texts; template.json was written by store() before
        // they were added. The refusal of the larger label therefore rests on the record.
        label.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
        EXPECT_TRUE(hiveDB().templates().updataTemplateModel(label));
        return label;
    };
    // The refused label comes first because its check needs a workspace without boards. In the
    // other order the board opened for the 10,000 texts would still be there.
    const struct {
        int texts;
        bool opens;
    } cases[] = {{100'000, false}, {10'000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts);
        // The page of the previous case is removed before the next label is stored and changed.
        page.reset();
        const TemplateModel label = withTexts(QStringLiteral("Texts %1").arg(c.texts), c.texts);
        showPage();
        TemplateCardGrid* grid = page->grid(0);
        QWidget* card = nullptr;
        // Cards carry no label name that is easy to read here, so the right one is found by its
        // random folder name in the preview path. In the second case the page shows the labels of
        // both cases.
        for (QWidget* each : grid->cards()) {
            if (static_cast<TemplateCell*>(each)->previewPath().contains(label.localDirectoryName))
                card = each;
        }
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        auto workspace = editAllEditorBoardViewModelProvider().read();
        if (c.opens) {
            // Building 10,000 texts can take long, hence the limit of 60 seconds where other waits
            // have 10.
            ASSERT_TRUE(QTest::qWaitFor([&] { return workspace->boards().size() == 1; }, 60000));
            EXPECT_FALSE(homeEditorBoardSwitchViewModelProvider().read()->state());
            EXPECT_FALSE(service->loadingOpen());
        } else {
            // Checked without a wait: the refusal must happen within the click, with no loading
            // display left open.
            EXPECT_TRUE(workspace->boards().isEmpty());
            EXPECT_FALSE(service->loadingOpen());
            EXPECT_EQ(service->toastCount(), 1);
            clock.advance(3000);
        }
    }
}

// A card whose label's element list does not read is not opened: the toast names the label, and
// its record and template.json stay as they were.
TEST_F(HomeTemplateWidgetTest, ACardWhoseElementsDoNotReadIsRefusedAndKeptAsItWas)
{
    TextRibbonModel text;
    text.content = QStringLiteral("kept");
    // A valid list with one text, from which two broken ones are made: dropping its last character
    // removes the closing bracket, and adding ",]" instead leaves a comma before the end.
    const QString one = ribbonTransformTool().getRibbonBaseModelToJson({ribbonTransformTool().getRibbonBaseModel(text)});
    // The deep nesting would exhaust the stack of a reader that calls itself for each level, and
    // the last entry tests sheer length with 52,428,800 characters. The object is valid JSON, but
    // not the list that is needed.
    const struct {
        const char* name;
        QString ribbonData;
    } cases[] = {
        {"closing bracket missing", one.chopped(1)},
        {"trailing comma", one.chopped(1) + QStringLiteral(",]")},
        {"nested a million deep", QString(1'000'000, QLatin1Char('[')) + QString(1'000'000, QLatin1Char(']'))},
        {"an object, not a list", QStringLiteral("{\"data\": 1}")},
        {"50 MiB of garbage", QString(50 * 1024 * 1024, QLatin1Char('#'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.reset();
        TemplateModel label = store(QString::fromLatin1(c.name));
        label.ribbonData = c.ribbonData;
        ASSERT_TRUE(hiveDB().templates().updataTemplateModel(label));
        const QString jsonPath = fileTool().templateDirPath() + QLatin1Char('/') + label.localDirectoryName + QStringLiteral("/template.json");
        QFile json(jsonPath);
        // store() wrote template.json before the broken list was set, so the file is written again
        // to make it agree with the record.
        ASSERT_TRUE(json.open(QIODevice::WriteOnly | QIODevice::Truncate));
        json.write(templateModelToJson(label).toUtf8());
        // Closing flushes the file; the bytes read next are the reference for the comparison at
        // the end.
        json.close();
        const QByteArray jsonBefore = readFile(jsonPath);
        showPage();
        QWidget* card = nullptr;
        for (QWidget* each : page->grid(0)->cards()) {
            if (static_cast<TemplateCell*>(each)->previewPath().contains(label.localDirectoryName))
                card = each;
        }
        ASSERT_NE(card, nullptr);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(editAllEditorBoardViewModelProvider().read()->boards().isEmpty());
        EXPECT_FALSE(service->loadingOpen());
        // Zero-width spaces are removed from the toast's text, because inside the label's name
        // they would break the search for the quoted name although they cannot be seen.
        QStringList toasts;
        for (QWidget* toast : service->toastContents())
            for (QLabel* line : toast->findChildren<QLabel*>())
                toasts << QString(line->text()).remove(QChar(0x200B));
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_TRUE(toasts.front().contains(QStringLiteral("\"%1\"").arg(label.name))) << toasts.front().toStdString();
        // Time passes before the stored data is compared, so a delayed write would show. The toast
        // must also have run out, since the next case expects exactly one.
        clock.advance(5000);
        EXPECT_EQ(hiveDB().templates().getTemplateModel(label.localDirectoryName)->ribbonData, c.ribbonData);
        EXPECT_EQ(readFile(jsonPath), jsonBefore);
    }
}

// Opening the page over 10,000 stored labels: the aim is the first screen under 200 ms.
TEST_F(HomeTemplateWidgetTest, FirstScreenOfTenThousandLabels)
{
    // Only records are added, without folders or previews. The padded number gives names of equal
    // length: 42 becomes bench00042.
    for (int i = 0; i < 10'000; ++i) {
        TemplateModel label = makeTemplateModel(QStringLiteral("Label %1").arg(i));
        label.device = QStringLiteral("M1");
        label.localDirectoryName = QStringLiteral("bench%1").arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_TRUE(hiveDB().templates().addTemplateModel(label));
    }
    // Started once all labels are stored, so it covers the reload of the shared list, the building
    // of the page and its first painting, but not the filling of the database.
    QElapsedTimer timer;
    timer.start();
    showPage();
    QImage screen = page->grab().toImage();  // the first screen, painted
    const qint64 ms = timer.elapsed();
    // The time is printed and not asserted, as it depends on the machine. What is asserted is the
    // reason it can be short: the model has all rows, but fewer than 100 cards are made.
    std::cout << "[ bench ] library page over 10,000 labels: first screen in " << ms << " ms, "
              << page->grid(0)->cards().size() << " cards made\n";
    EXPECT_GE(page->grid(0)->model()->rowCount(), 10'000);
    EXPECT_LT(page->grid(0)->cards().size(), 100);
    EXPECT_FALSE(screen.isNull());
}

// Stored labels show at the first sight of the page: their cards exist and get painted on the
// screen (a widget with updates disabled is never painted, though a grab still draws it). The
// host's render of the window before it is shown is covered by the runner's tests.
TEST_F(HomeTemplateWidgetTest, StoredLabelsAreShownAtTheFirstSightOfThePage)
{
    for (int i = 0; i < 3; ++i)
        store(QStringLiteral("Shown %1").arg(i));
    // Built hidden, as the home shell builds every page, then shown.
    auto* holder = new QWidget(window.get());
    holder->setGeometry(0, 0, 1200, 760);
    templateLocalDataViewModelProvider().read()->reloadData();
    page = std::make_unique<HomeTemplateWidget>(appTemplateLibraryContext(), holder);
    page->setGeometry(0, 0, 1200, 760);
    // Lets the hidden page do its pending work before it is shown, so that a layout made while
    // hidden would come to light in the checks below.
    QCoreApplication::processEvents();
    holder->show();
    page->show();
    QCoreApplication::processEvents();
    TemplateCardGrid* grid = page->grid(0);
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->cards().size(), 3);
    // Goes from the viewport up through every ancestor to the window, because updates disabled on
    // any of them would also stop the cards from being painted.
    for (QWidget* w = grid->viewport(); w; w = w->parentWidget())
        EXPECT_TRUE(w->updatesEnabled()) << w->metaObject()->className();
    for (QWidget* card : grid->cards()) {
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(card->updatesEnabled());
        EXPECT_TRUE(grid->viewport()->rect().intersects(card->geometry()));
    }
    // The holder is the page's parent and would delete it along with itself. Resetting first keeps
    // the page from being deleted twice.
    page.reset();
    delete holder;
}

// With QV_SCREENSHOT set to a file name, saves the page with a few dozen labels.
TEST_F(HomeTemplateWidgetTest, Screenshot)
{
    const QColor colours[] = {QColor(0x4A90D9), QColor(0xE94E3C), QColor(0x2EAD6B), QColor(0xF5A623)};
    // Width changes on every third label and height on every second, which gives four sizes for
    // the popup: 40x30, 50x25, 50x30 and 40x25.
    for (int i = 0; i < 36; ++i)
        store(QStringLiteral("Label %1").arg(i + 1), i % 3 == 0 ? 40 : 50, i % 2 == 0 ? 30 : 25, colours[i % 4]);
    showPage();
    page->resize(1330, 840);
    // This waits in real time, unlike clock.advance(), and lets the event loop lay out the resized
    // page.
    QTest::qWait(50);
    EXPECT_GT(page->grid(0)->cards().size(), 4);
    // True once no card is still waiting for its preview. A card whose loading ended without a
    // picture counts as finished too, so it cannot hold up the test.
    const auto previewsShown = [this] {
        for (QWidget* card : page->grid(0)->cards()) {
            if (static_cast<TemplateCell*>(card)->previewLoad() == TemplateCell::Load::waiting)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(previewsShown, 10000));
    // Without the variable the path is empty and no picture is saved, but the page and both popups
    // are still opened and checked.
    const QString path = qEnvironmentVariable("QV_SCREENSHOT");
    if (!path.isEmpty())
        EXPECT_TRUE(page->grab().save(path));

    // The popups lie over the window, so the window is what they are seen in.
    window->resize(page->size());
    TemplateSizePopup* sizes = page->openSizePopup();
    ASSERT_TRUE(QTest::qWaitFor([sizes] { return sizes->okButton() != nullptr; }, 10000));
    QTest::mouseClick(sizes->sizeCells().first(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The name of the second picture comes from the first: library.png gives library-sizes.png.
    // The variable must contain ".png", or the replacement changes nothing and all the pictures go
    // to the same file.
    if (!path.isEmpty())
        EXPECT_TRUE(window->grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-sizes.png"))));
    // Closes the size popup and drops the size chosen for the picture, so the sort popup is shown
    // over the unfiltered page.
    clickOutside(sizes);
    TemplateSortPopup* sort = page->openSortPopup();
    ASSERT_NE(sort, nullptr);
    QCoreApplication::processEvents();
    if (!path.isEmpty())
        EXPECT_TRUE(window->grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-sort.png"))));
    clickOutside(sort);
}

} // namespace

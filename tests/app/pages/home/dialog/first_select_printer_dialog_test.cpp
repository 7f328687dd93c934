/*
 * Checks the first-run printer chooser against a catalogue of three fixed models and a database in
 * a temporary directory. Taps change the shared selection, and confirming writes the last used
 * printer to the database. The dialog also touches state shared with the library page: a tap
 * resets its template filter, and confirming empties the catalogue's search text. The last test
 * covers the small check that decides whether the chooser is opened at all.
 */
#include "pages/home/dialog/first_select_printer_dialog.h"

#include "pages/home/dialog/printer_model_cell.h"
#include "support/fake_clock.h"
#include "widget/app_button.h"
#include "widget/input/text_controller.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

PrinterInfoModel model(const QString& name)
{
    PrinterInfoModel m;
    m.deviceName = name;
    return m;
}

class FirstSelectPrinterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.initDB(dir.path()).ok());
        catalogue = std::make_shared<PrinterInfoViewModel>(
            db, [] { return ModelResult<QString>(QStringLiteral(R"({"ret":0,"msg":"","data":[]})")); },
            [](std::function<void(QList<PrinterInfoModel>)> done) {
                // Queued, so `done` runs from the event loop after the loader has returned, as an
                // answer from a network would.
                QMetaObject::invokeMethod(qApp, [done] { done({model("L1"), model("L2 Pro"), model("M12")}); }, Qt::QueuedConnection);
            });
        catalogue->state();
        // Spins the event loop until the models have arrived, so the tests can read the shown
        // models at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue->state().phase == PrinterInfoState::Phase::value; }, 5000));
        selection = std::make_shared<SelectPrinterViewModel>(db);
    }

    QTemporaryDir dir;
    HiveManager db;
    std::shared_ptr<PrinterInfoViewModel> catalogue;
    std::shared_ptr<SelectPrinterViewModel> selection;
    std::shared_ptr<TemplateFilterViewModel> filter = std::make_shared<TemplateFilterViewModel>();
};

} // namespace

TEST_F(FirstSelectPrinterDialogTest, OkWaitsForATapAndStoresOnlyTheLastTappedModel)
{
    int closed = 0;
    FirstSelectPrinterDialog dialog(catalogue, selection, filter, [&closed] { ++closed; });
    EXPECT_EQ(dialog.shownModels(), (QStringList{"L1", "L2 Pro", "M12"}));
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // Without a tapped model confirm() does nothing, so the close callback is not called.
    dialog.confirm();
    EXPECT_EQ(closed, 0);

    ASSERT_TRUE(dialog.tapModel(QStringLiteral("L1")));
    ASSERT_TRUE(dialog.tapModel(QStringLiteral("M12")));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_FALSE(db.printers().getLastUsePrinter());  // a tap stores nothing
    // Leaves text in the search field, so the last check can show that confirming emptied it. M12
    // stays the chosen model although the text changed after the tap.
    dialog.searchController()->setText(QStringLiteral("m1"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(db.printers().getLastUsePrinter()->deviceName, QStringLiteral("M12"));
    EXPECT_TRUE(catalogue->searchText().isEmpty());  // the library's chooser shares the field
}

TEST_F(FirstSelectPrinterDialogTest, ATapOnACellClearsTheLibraryFilterButKeepsItsSearchText)
{
    filter->selectSize(QStringLiteral("50x30"));
    filter->selectName(QStringLiteral("cable"));
    filter->setSort(2);
    // Fills the remembered filter as well, so the test can see both the current and the last one
    // go back to their defaults.
    filter->updateLast();
    filter->setSearchText(QStringLiteral("cable"));
    FirstSelectPrinterDialog dialog(catalogue, selection, filter, {});
    dialog.show();
    const QList<PrinterModelCell*> cells = dialog.findChildren<PrinterModelCell*>();
    ASSERT_EQ(cells.size(), 3);
    // Cells follow the catalogue's order, so index 1 is "L2 Pro".
    QTest::mouseClick(cells[1], Qt::LeftButton);
    EXPECT_EQ(selection->getState().deviceName, QStringLiteral("L2 Pro"));
    EXPECT_EQ(filter->state(), TemplateDataFilterModel{});
    EXPECT_EQ(filter->lastFilter(), TemplateDataFilterModel{});
    EXPECT_EQ(filter->currentSearchName(), QStringLiteral("cable"));
}

TEST_F(FirstSelectPrinterDialogTest, ASearchThatMatchesNothingShowsNoCellsAndEmptyingItBringsAllBack)
{
    FirstSelectPrinterDialog dialog(catalogue, selection, filter, {});
    dialog.searchController()->setText(QStringLiteral("zzz"));
    EXPECT_TRUE(dialog.shownModels().isEmpty());
    // A model hidden by the search cannot be tapped, even though the catalogue still holds it.
    EXPECT_FALSE(dialog.tapModel(QStringLiteral("L1")));
    dialog.searchController()->setText(QString());
    EXPECT_EQ(dialog.shownModels().size(), 3);
}

TEST_F(FirstSelectPrinterDialogTest, TheFirstRunCheckOpensTheChooserOnceAndNeverOnceAModelIsStored)
{
    FakeClock clock;
    QObject view;
    int opened = 0;
    FirstSelectPrinterCheck check;
    // A true result means that the opening has been scheduled, not that it has happened: the
    // callback comes 500 ms later. The check remembers this, so the second call returns false and
    // schedules nothing.
    EXPECT_TRUE(check.check(*selection, &view, [&opened] { ++opened; }));
    EXPECT_FALSE(check.check(*selection, &view, [&opened] { ++opened; }));  // a rebuild of the same view
    clock.advance(499);
    EXPECT_EQ(opened, 0);
    clock.advance(1);
    EXPECT_EQ(opened, 1);

    selection->update(model(QStringLiteral("L1")), true);
    // A new view model on the same database plays the next start. The new check has no memory of
    // having opened the chooser, so its refusal has to come from the stored model.
    SelectPrinterViewModel nextStart(db);
    FirstSelectPrinterCheck nextView;
    EXPECT_FALSE(nextView.check(nextStart, &view, [&opened] { ++opened; }));
    clock.advance(1000);
    EXPECT_EQ(opened, 1);
}

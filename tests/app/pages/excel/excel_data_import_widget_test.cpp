/*
 * Drives the import dialog through clicks, keys and direct calls under a fake clock, then checks
 * its view model, tables and callbacks. A file import goes through `open`, which builds the
 * dialog, steps the clock past the read delay and waits until loading ends; the editing test hands
 * over a ready model instead. The dialog reports back through callbacks that write to the
 * fixture's `confirmed`, `previous` and `closed`, so a dialog must not outlive the fixture. Row
 * indexes count from the file's first line, so with a header the first data row is index 1.
 */
#include "support/fake_clock.h"
#include "xlsx_fixture.h"

#include "l10n/localize.h"
#include "manager/net/api.h"
#include "manager/net/net_service.h"
#include "pages/excel/widget/excel_data_import_widget.h"
#include "pages/excel/widget/excel_sheet_table.h"
#include "widget/app_button.h"
#include "widget/tab/tab_container.h"
#include "widget/views/switch_button.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ImportDialog : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The English locale must be loaded here
    // because the tests compare titles such as "Import data-shown.csv" and "Column1" word for
    // word.
    static void SetUpTestSuite()
    {
        Localize::load(LocaleId("en"));
        NetService::init(QStringLiteral("http://127.0.0.1:9"), API::defHeaders(QStringLiteral("1.0.0")));
    }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // A new import of the file, read to the end.
    std::unique_ptr<ExcelDataImportWidget> open(const QString& path)
    {
        // The arguments are positional: confirm callback, path, shown file name, previous
        // callback, model to edit, close callback. The title comes from the shown name, not from
        // the path, and `nullopt` makes this an import rather than an edit.
        auto widget = std::make_unique<ExcelDataImportWidget>(ExcelDataImportWidget::Args{
            [this](const ExcelRibbonModel& m) { confirmed = m; }, path, QStringLiteral("shown.csv"),
            [this] { ++previous; }, std::nullopt, [this] { ++closed; }});
        EXPECT_EQ(widget->showing(), ExcelDataImportWidget::Showing::loading);
        // Stops one millisecond short of the delay to prove that the read has not finished early;
        // the next single millisecond makes it due. The result is then awaited in real time, for
        // at most five seconds, since advancing the fake clock alone need not finish the read.
        clock.advance(ExcelImportDataViewModel::kReadDelayMs - 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(widget->showing(), ExcelDataImportWidget::Showing::loading);
        clock.advance(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return widget->showing() != ExcelDataImportWidget::Showing::loading; }, 5000));
        widget->resize(widget->size());
        return widget;
    }
    // `count` includes the header line: `lines(10)` gives "id,name" and nine data rows with ids 1
    // to 9.
    static QByteArray lines(int count)
    {
        QByteArray text = "id,name\n";
        for (int i = 1; i < count; ++i)
            text += QByteArray::number(i) + ",name" + QByteArray::number(i) + '\n';
        return text;
    }

    FakeClock clock;
    QTemporaryDir dir;
    // Stays empty until the confirm callback runs, so it also shows that a confirm was refused.
    std::optional<ExcelRibbonModel> confirmed;
    int previous = 0;
    int closed = 0;
};

TEST_F(ImportDialog, TenLinesChooseNineRowsAndConfirm)
{
    auto dialog = open(writeFile(QStringLiteral("ten.csv"), lines(10)));
    ASSERT_EQ(dialog->showing(), ExcelDataImportWidget::Showing::sheets);
    EXPECT_EQ(dialog->title(), QStringLiteral("Import data-shown.csv"));
    ASSERT_NE(dialog->sheetTabs(), nullptr);
    EXPECT_EQ(dialog->sheetTabs()->selectedIndex(), 0);
    ASSERT_EQ(dialog->tables().size(), 1);
    ExcelSheetTable* table = dialog->tables().front();
    // Chosen rows over data rows: ten lines less the header leave nine, and a fresh import starts
    // with every one chosen.
    EXPECT_EQ(table->counterText(), QStringLiteral("9/9"));
    EXPECT_TRUE(table->selectAllTicked());
    EXPECT_EQ(table->rowNumber(0), 1);
    EXPECT_TRUE(dialog->okButton()->args().isEnable);

    // Sets a search word just before confirming, to show that an import does not pass it on in the
    // confirmed model.
    dialog->viewModel()->searchWord(QStringLiteral("typed"));
    dialog->confirm();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->seletedIndexs, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(confirmed->sheetName, QStringLiteral("Sheet1"));
    EXPECT_TRUE(confirmed->searchWord.isEmpty());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(previous, 0);
}

TEST_F(ImportDialog, HeaderSwitchEmptiesTheChoiceAndOkNeedsARow)
{
    auto dialog = open(writeFile(QStringLiteral("ten.csv"), lines(10)));
    auto* header = qobject_cast<SwitchButton*>(dialog->firstRowSwitch());
    ASSERT_NE(header, nullptr);
    // Clicks the centre of the drawn switch, as given by `switchRect`, rather than relying on the
    // centre of the whole widget.
    QTest::mouseClick(header, Qt::LeftButton, {}, header->switchRect().center().toPoint());
    EXPECT_FALSE(dialog->viewModel()->state().firstRowSelected);
    EXPECT_TRUE(dialog->viewModel()->state().seletedIndexs.isEmpty());
    EXPECT_FALSE(dialog->okButton()->args().isEnable);
    // With no row chosen, confirming must not reach the callback, even when called directly and
    // not through the disabled button.
    dialog->confirm();
    EXPECT_FALSE(confirmed);

    // The table is made anew: the former first row is data row 1.
    ExcelSheetTable* table = dialog->tables().front();
    EXPECT_EQ(table->counterText(), QStringLiteral("0/10"));
    EXPECT_EQ(table->rowNumber(0), 1);
    EXPECT_EQ(ExcelSheetTable::headerTitles(dialog->viewModel()->getSelectSheetModel(), false).front(), QStringLiteral("Column1"));
    table->tapSelectAll();
    EXPECT_EQ(table->counterText(), QStringLiteral("10/10"));
    table->tapSelectAll();
    EXPECT_EQ(table->counterText(), QStringLiteral("0/10"));
    table->tapShownRow(0);
    // Without a header the first line is data, so shown row 0 has index 0 although its row number
    // still reads 1.
    EXPECT_EQ(dialog->viewModel()->state().seletedIndexs, QList<qint64>{0});
    EXPECT_TRUE(dialog->okButton()->args().isEnable);

    // Going back from an import calls the previous callback and also closes the dialog.
    dialog->back();
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(ImportDialog, FailedReadsShowTheParseError)
{
    // Three ways to fail: bytes that are not valid UTF-8 (0xE9 followed by a newline), a path with
    // no file, and a file with no content. All end in the same state with OK disabled.
    for (const QString& path : {writeFile(QStringLiteral("latin1.csv"), "caf\xE9\n"), dir.filePath(QStringLiteral("gone.csv")),
                                writeFile(QStringLiteral("empty.csv"), "")}) {
        auto dialog = open(path);
        EXPECT_EQ(dialog->showing(), ExcelDataImportWidget::Showing::parseError) << path.toStdString();
        EXPECT_FALSE(dialog->okButton()->args().isEnable);
    }
}

TEST_F(ImportDialog, FilterAndSelectAllWorkOnTheShownRows)
{
    // The third header cell is empty, so its title falls back to "Column3". The filter "ab" finds
    // row 1 through "xABy", ignoring case, and row 3 through "ab3" in the second column; row 2 has
    // no match.
    auto dialog = open(writeFile(QStringLiteral("f.csv"), "a,b,\nxABy,1,z\nnone,2,z\nq,ab3,z\n"));
    ExcelSheetTable* table = dialog->tables().front();
    EXPECT_EQ(ExcelSheetTable::headerTitles(dialog->viewModel()->getSelectSheetModel(), true),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Column3")}));
    EXPECT_FALSE(table->filterActive());
    table->searchField()->setText(QStringLiteral("ab"));
    QTest::keyClick(table->searchField(), Qt::Key_Return);
    EXPECT_TRUE(table->filterActive());
    EXPECT_EQ(table->shownRows(), (QList<qsizetype>{1, 3}));

    ASSERT_TRUE(table->selectAllTicked());
    table->tapSelectAll();  // unchooses the shown rows only
    EXPECT_EQ(dialog->viewModel()->state().seletedIndexs, QList<qint64>{2});
    // The total stays at all three data rows although the filter shows two.
    EXPECT_EQ(table->counterText(), QStringLiteral("1/3"));
    table->tapSelectAll();
    // Rows chosen again are appended after those still chosen, so the list keeps the order of
    // choosing and is not sorted.
    EXPECT_EQ(dialog->viewModel()->state().seletedIndexs, (QList<qint64>{2, 1, 3}));

    // A tap on a drawn row toggles it.
    table->resize(800, 500);
    // `rowRect` takes a position among the shown rows: position 1 is index 3 here, and that index
    // leaves the choice.
    QTest::mouseClick(table, Qt::LeftButton, {}, table->rowRect(1).center().toPoint());
    EXPECT_EQ(dialog->viewModel()->state().seletedIndexs, (QList<qint64>{2, 1}));

    table->searchField()->clear();
    EXPECT_FALSE(table->filterActive());
    EXPECT_EQ(table->shownRows().size(), 3);
}

TEST_F(ImportDialog, ChangingTheTabResetsFilterAndChoice)
{
    XlsxFixture::Book book;
    book.sheets = {{"One", XlsxFixture::numberRow(1, {"1"}) + XlsxFixture::numberRow(2, {"2"}) + XlsxFixture::numberRow(3, {"3"})},
                   {"Two", XlsxFixture::numberRow(1, {"1"}) + XlsxFixture::numberRow(2, {"5"})}};
    const QString path = dir.filePath(QStringLiteral("two.xlsx"));
    ASSERT_TRUE(XlsxFixture::write(path, XlsxFixture::parts(book)));
    auto dialog = open(path);
    dialog->resize(900, 600);
    dialog->show();
    TabContainer* tabs = dialog->sheetTabs();
    ASSERT_NE(tabs, nullptr);
    // Both rows of "One" start chosen, so tapping the first removes index 1 and leaves 2. Together
    // with the search word this gives the tab change something to reset.
    dialog->tables()[0]->tapShownRow(0);
    dialog->viewModel()->searchWord(QStringLiteral("3"));
    EXPECT_EQ(dialog->viewModel()->state().seletedIndexs, QList<qint64>{2});

    // A tap on the second sheet's label, as the user taps it.
    const QPoint second(int(tabs->tabLength() * 1.5), int(tabs->currentPage()->y() / 2));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, second);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(tabs->currentPage(), dialog->tables()[1]);
    EXPECT_EQ(dialog->viewModel()->state().sheetName, QStringLiteral("Two"));
    EXPECT_TRUE(dialog->viewModel()->state().searchWord.isEmpty());
    // The new sheet starts with its data rows chosen: "Two" has a header and one row, so index 1.
    // The same index was unchosen on "One", so the choice is not carried over.
    EXPECT_EQ(dialog->viewModel()->state().seletedIndexs, QList<qint64>{1});
    EXPECT_EQ(dialog->tables()[1]->counterText(), QStringLiteral("1/1"));
}

TEST_F(ImportDialog, EditingShowsOnlyTheChosenSheet)
{
    // A model given as the source is shown at once, without a loading state. Its saved search word
    // turns the filter on from the start.
    ExcelRibbonModel source;
    source.sheetName = QStringLiteral("B");
    source.sheetModelList = {ExcelSheetModel{{}, QStringLiteral("A")},
                             ExcelSheetModel{{ExcelSheetCellModel{0, false, {}}, ExcelSheetCellModel{1, false, {}}}, QStringLiteral("B")}};
    source.seletedIndexs = {1};
    source.searchWord = QStringLiteral("kept");
    ExcelDataImportWidget dialog({[this](const ExcelRibbonModel& m) { confirmed = m; }, {}, {}, [this] { ++previous; }, source,
                                  [this] { ++closed; }});
    EXPECT_EQ(dialog.title(), QStringLiteral("Select Data"));
    EXPECT_EQ(dialog.showing(), ExcelDataImportWidget::Showing::sheets);
    EXPECT_EQ(dialog.sheetTabs(), nullptr);
    ASSERT_EQ(dialog.tables().size(), 1);
    EXPECT_TRUE(dialog.tables().front()->filterActive());
    EXPECT_EQ(dialog.firstRowSwitch(), nullptr);
    clock.advance(1000);
    // The model keeps both sheets even though a table is built for "B" alone and there are no
    // tabs.
    EXPECT_EQ(dialog.viewModel()->state().sheetModelList.size(), 2);  // nothing read again
    dialog.back();
    // When editing there is no earlier step to return to, so going back just closes the dialog.
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(closed, 1);
}

} // namespace

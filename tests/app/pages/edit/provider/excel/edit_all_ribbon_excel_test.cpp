/*
 * Fills bound elements from a chosen row, then cancels, removes, narrows and reloads the binding,
 * reading contents back by tag. Tags follow the order in which the elements are given, starting at
 * 1. Which row an index reaches depends on the source's header switch and on its chosen rows.
 * Cancelling an element's binding and dropping the spreadsheet source are separate steps, so their
 * order matters in the tests below.
 */
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"

#include "bound_label_fixture.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel_dialog.h"
#include "pages/edit/provider/excel/edit_excel_ribbon_view_model.h"
#include "pages/edit/provider/excel_row_index_vm.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace BoundLabelFixture;

namespace {

// Row 0 is the header or the first data row, depending on the switch given to source(). The third
// header cell is left empty for the test of elements without a column name.
const QList<QStringList> kRows{
    {QStringLiteral("name"), QStringLiteral("code"), QStringLiteral("")},
    {QStringLiteral("apple"), QStringLiteral("1001"), QStringLiteral("x")},
    {QStringLiteral("pear"), QStringLiteral("1002"), QStringLiteral("y")},
    {QStringLiteral("plum"), QStringLiteral("1003"), QStringLiteral("z")},
};

class EditAllRibbonExcelTest : public ::testing::Test {
protected:
    FakeClock clock;
};

TEST_F(EditAllRibbonExcelTest, IndexExcelRowFillsBoundElementsByTheHeaderRule)
{
    struct Case {
        const char* name;
        bool header;
        qint64 index;
        QString text;
        QString code;
    };
    // With the header on, index 1 is the row right below it, so index 3 reaches plum; with it off,
    // index 0 is already a data row. An index beyond the rows clears the contents instead of
    // leaving the old ones.
    const Case cases[] = {
        {"header on, index 1 is the first chosen row", true, 1, QStringLiteral("apple"), QStringLiteral("1001")},
        {"header on, index 3", true, 3, QStringLiteral("plum"), QStringLiteral("1003")},
        {"header off, index 0 is the sheet's first row", false, 0, QStringLiteral("name"), QStringLiteral("code")},
        {"past the data rows: empty", true, 9, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new label for each case keeps contents filled by an earlier case from hiding an
        // element that was not filled.
        BoundLabel label({boundText(QStringLiteral("A"), QStringLiteral("name")), boundBarcode(QStringLiteral("B"), QStringLiteral("code"))},
                         source(kRows, c.header));
        EditAllRibbonExcel::indexExcelRow(*label.list, c.index);
        EXPECT_EQ(label.contentOf(1), c.text);
        EXPECT_EQ(label.contentOf(2), c.code);
    }
}

TEST_F(EditAllRibbonExcelTest, ABarcodeWithoutColumnNameCountsOnlyByFileNameAndIsNotFilled)
{
    // Column C has an empty header cell: the barcode's column name is empty.
    BoundLabel label({boundText(QStringLiteral("C"), QString()), boundBarcode(QStringLiteral("C"), QString())}, source(kRows));
    EditAllRibbonExcel::indexExcelRow(*label.list, 2);
    EXPECT_EQ(label.contentOf(1), QStringLiteral("y"));
    // Row 2 holds y in this column, which the text shows; the barcode stays at 0 because filling
    // it needs a column name.
    EXPECT_EQ(label.contentOf(2), QStringLiteral("0"));
    EXPECT_TRUE(EditAllRibbonExcel::anyOneBindExcel(*label.list));
    EXPECT_EQ(EditAllRibbonExcel::getExcelBindCount(*label.list), 2);
    EXPECT_TRUE(EditAllRibbonExcel::checkHasAnyRibbonBindExcel(*label.list));  // the text

    BoundLabel codeOnly({boundBarcode(QStringLiteral("C"), QString())}, source(kRows));
    // The two checks disagree for this label: one is content with the file name, the other also
    // wants a column name from a barcode. They cannot be swapped for one another.
    EXPECT_TRUE(EditAllRibbonExcel::anyOneBindExcel(*codeOnly.list));
    EXPECT_FALSE(EditAllRibbonExcel::checkHasAnyRibbonBindExcel(*codeOnly.list));
}

TEST_F(EditAllRibbonExcelTest, UnbindKeepsTheContentsDropsTheSourceAndRecordsOneStep)
{
    BoundLabel label({boundText(QStringLiteral("A"), QStringLiteral("name")), boundBarcode(QStringLiteral("B"), QStringLiteral("code"))},
                     source(kRows));
    // Filling from row 2 first gives contents that only that row has, so keeping them can be told
    // from falling back to another row.
    EditAllRibbonExcel::indexExcelRow(*label.list, 2);
    // Counted after the fill, so the one added step belongs to the unbinding alone.
    const qsizetype before = label.list->recordProvider->state().nodes.size();
    EditAllRibbonExcel::unBindExcel(*label.list);
    clock.advance(0);
    EXPECT_FALSE(EditAllRibbonExcel::getExcelModel(*label.list));
    // The spreadsheet element was the third; the two bound elements remain.
    EXPECT_EQ(label.views().size(), 2);
    EXPECT_EQ(label.contentOf(1), QStringLiteral("pear"));
    EXPECT_EQ(label.contentOf(2), QStringLiteral("1002"));
    EXPECT_FALSE(EditAllRibbonExcel::anyOneBindExcel(*label.list));
    EXPECT_EQ(label.list->recordProvider->state().nodes.size(), before + 1);
}

TEST_F(EditAllRibbonExcelTest, CheckNeedUnbindOnlyWhenNothingIsBound)
{
    BoundLabel label({boundText(QStringLiteral("A"), QStringLiteral("name")), boundText(QStringLiteral("B"), QStringLiteral("code"))},
                     source(kRows));
    EditAllRibbonExcel::cancelBindExcel(*label.list, {1});
    // The second text is still bound here, so the check must leave the source in place.
    EditAllRibbonExcel::checkNeedUnBindExcel(*label.list);
    EXPECT_TRUE(EditAllRibbonExcel::getExcelModel(*label.list));
    EditAllRibbonExcel::cancelBindExcel(*label.list, {2});
    EXPECT_TRUE(EditAllRibbonExcel::getExcelModel(*label.list));  // cancelling keeps the source
    EditAllRibbonExcel::checkNeedUnBindExcel(*label.list);
    EXPECT_FALSE(EditAllRibbonExcel::getExcelModel(*label.list));
}

TEST_F(EditAllRibbonExcelTest, TheDataRowListIsBuiltOncePerSheetAndChoice)
{
    BoundLabel label({boundText(QStringLiteral("A"), QStringLiteral("name"))}, source(kRows));
    const auto holder = EditAllRibbonExcel::excelViewModel(*label.list);
    ASSERT_TRUE(holder);
    const ExcelDataRows* first = &holder->dataRows();
    EXPECT_EQ(first->size(), 4);
    EXPECT_TRUE(first->builtFor(holder->lastState()));
    // A new choice of rows builds the list again.
    ExcelRibbonModel fewer = holder->lastState();
    // Rows are taken once each and in sheet order, whatever the order of choice: {3, 3, 1} gives
    // the header, row 1 and row 3. That makes 3 entries, and index 2 reaches row 3, plum.
    fewer.seletedIndexs = {3, 3, 1};
    EditAllRibbonExcel::updateExcel(*label.list, fewer);
    EXPECT_EQ(holder->dataRows().size(), 3);
    EditAllRibbonExcel::indexExcelRow(*label.list, 2);
    EXPECT_EQ(label.contentOf(1), QStringLiteral("plum"));
}

TEST_F(EditAllRibbonExcelTest, ReloadSetsRowOneAndFillsFromIt)
{
    BoundLabel label({boundText(QStringLiteral("A"), QStringLiteral("name"))}, source(kRows, false));
    // The row state is found by the document's id, so the label has to exist before it is read.
    auto row = excelRowIndexVMProvider().read(label.document0.localUUID);
    row->firstRowSelected = false;
    row->rowCount = 4;
    // Moves the row away from 1, so that the 1 expected below must come from the reload.
    row->updateIndex(3);
    EditAllRibbonExcel::reloadRibbonBindContent(*label.list);
    EXPECT_EQ(row->state().row, 1);
    // With the header off, row 1 is the sheet's first row. The row state counts from 1 here, while
    // indexExcelRow reaches the same row with index 0.
    EXPECT_EQ(label.contentOf(1), QStringLiteral("name"));
}

} // namespace

/*
 * Binds spreadsheet columns to label elements on a label built in memory and reads the resulting
 * models and frames back. New elements are stacked below what is there, existing ones are rebound
 * or replaced under the same tag, and column name labels are switched on and off. Elements are
 * followed by tag, because a replacement changes the layer order. Printable areas are given in
 * label dots and element frames in millimetres, so expected values go through
 * ExcelTextMeasure::dotsToMm.
 */
#include "pages/edit/provider/excel/edit_all_ribbon_excel_dialog.h"

#include "bound_label_fixture.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_text_measure.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

using namespace BoundLabelFixture;
using namespace EditAllRibbonExcelDialog;

namespace {

// Row 0 holds the column names and row 1 the values that new or rebound elements show first; the
// second data row is not expected in any content here.
const QList<QStringList> kRows{
    {QStringLiteral("name"), QStringLiteral("code"), QStringLiteral("url")},
    {QStringLiteral("apple"), QStringLiteral("1001"), QStringLiteral("https://a")},
    {QStringLiteral("pear"), QStringLiteral("1002"), QStringLiteral("https://b")},
};

// Describes one chosen column as the dialog functions take it. The column counts from 0 and must
// exist in kRows, while colNumber counts from 1: column 2 gives colIndex 2 and colNumber 3. The
// code picks the symbology within a kind: with qrcode, 1 gives a 10 by 10 mm element and 2 one of
// 15 by 4.5 mm.
NewColumCellModel entry(int column, RibbonType type, int code = 1)
{
    NewColumCellModel e;
    e.select = true;
    e.colName = kRows[0][column];
    e.colValue = kRows[1][column];
    e.colIndex = column;
    e.colNumber = column + 1;
    e.bindDataTypeModel = {column, type, code, -1};
    return e;
}

class EditAllRibbonExcelDialogTest : public ::testing::Test {
protected:
    // As a fixture member it is constructed before a test body makes its label and destroyed after
    // that label is gone.
    FakeClock clock;
};

TEST_F(EditAllRibbonExcelDialogTest, NewElementsStackFromThePrintableTopWithTheirKindsSizes)
{
    // With no other elements the spreadsheet element is views[0], so the new ones start at index 1
    // in the order of their entries.
    BoundLabel label({}, source(kRows));
    const QRectF printable(16, 24, 300, 200);  // label dots
    NewBindOptions options;
    options.eEffectivePrintingRect = printable;
    addNewExcelBindWidget(*label.list, true, label.list->getLabelBgRect(),
                          {entry(0, RibbonType::text), entry(1, RibbonType::barcode), entry(2, RibbonType::qrcode),
                           entry(2, RibbonType::qrcode, 2)},
                          options);
    const EditRibbonViews views = label.views();
    ASSERT_EQ(views.size(), 5);  // the spreadsheet element and four new ones

    const double top = ExcelTextMeasure::dotsToMm(24);
    const double left = ExcelTextMeasure::dotsToMm(16);
    // std::get throws when the element is of another kind, so these reads check the kind as well.
    const auto text = std::get<TextRibbonModel>(label.modelOf(views[1]->tag()));
    EXPECT_NEAR(label.frameMM(views[1]->tag()).y, top, 0.2);
    EXPECT_NEAR(label.frameMM(views[1]->tag()).x, left, 0.2);
    // A text reaches the label's right edge.
    EXPECT_NEAR(text.width, ExcelTextMeasure::dotsToMm(label.list->getLabelBgRect().width()) - left, 0.01);
    EXPECT_EQ(text.content, QStringLiteral("apple"));
    EXPECT_EQ(text.excelFileName, QStringLiteral("rows.csv"));
    EXPECT_EQ(text.excelColumnName, QStringLiteral("name"));
    EXPECT_EQ(text.excelColumCoordinate, QStringLiteral("A"));
    EXPECT_EQ(text.fontSize, 3);

    const auto barcode = std::get<BarcodeRibbonModel>(label.modelOf(views[2]->tag()));
    EXPECT_GE(barcode.width, 20);
    EXPECT_EQ(barcode.height, 10);
    EXPECT_EQ(barcode.fontSize, 2.4);
    EXPECT_EQ(barcode.style, 2);
    EXPECT_EQ(barcode.encondingType, 1);
    // Each element starts where the one above it ends: the barcode below the text's own height,
    // the QR code 10 mm further down, and the last one another 10 mm below that.
    EXPECT_NEAR(barcode.y, top + text.height, 0.01);

    const auto qr = std::get<QrRibbonModel>(label.modelOf(views[3]->tag()));
    EXPECT_EQ(qr.width, 10);
    EXPECT_EQ(qr.height, 10);
    EXPECT_NEAR(qr.y, barcode.y + 10, 0.01);
    const auto pdf417 = std::get<QrRibbonModel>(label.modelOf(views[4]->tag()));
    EXPECT_EQ(pdf417.width, 15);
    EXPECT_EQ(pdf417.height, 4.5);
    EXPECT_NEAR(pdf417.y, qr.y + 10, 0.01);
    for (int i = 1; i < 5; ++i) {
        EXPECT_TRUE(views[i]->baseModel.newExcelPreview);
        // The field holds the column counted from 0. Elements 3 and 4 were both made from column
        // 2, so they share that value.
        EXPECT_EQ(views[i]->baseModel.newExcelIndedx, i == 1 ? 0 : (i == 2 ? 1 : 2));
    }
}

TEST_F(EditAllRibbonExcelDialogTest, TheNextNewElementGoesBelowTheLowestOne)
{
    BoundLabel label({qr(5, 4)}, source(kRows));  // 4 … 12 mm
    NewBindOptions options;
    options.eEffectivePrintingRect = QRectF(0, 0, 300, 200);
    // The printable area starts at 0, but the QR code reaches down to 12 mm, so the barcode starts
    // there and not at the printable top.
    addNewExcelBindWidget(*label.list, true, label.list->getLabelBgRect(), {entry(1, RibbonType::barcode)}, options);
    const auto added = label.views().last();
    EXPECT_NEAR(label.frameMM(added->tag()).y, 12, 0.1);
    EXPECT_EQ(added->tag(), 3);  // largest tag + 1
}

TEST_F(EditAllRibbonExcelDialogTest, BindingKeepsAMatchingElementAndReplacesAnotherKindInPlace)
{
    BoundLabel label({boundText(QStringLiteral("A"), QStringLiteral("name")), qr(6, 7)}, source(kRows));
    const int qrTag = 2;
    // Taken before any binding, because the barcode that replaces the QR code is compared with its
    // corner.
    const EditRibbonLocationModel before = label.frameMM(qrTag);

    // A text choice on a text element: content and binding only.
    bindExcelToRibbon(*label.list, {1, RibbonType::text, 1, -1}, 1, false, 1);
    const auto text = std::get<TextRibbonModel>(label.modelOf(1));
    EXPECT_EQ(text.content, QStringLiteral("1001"));
    EXPECT_EQ(text.excelColumnName, QStringLiteral("code"));
    EXPECT_EQ(text.excelColumCoordinate, QStringLiteral("B"));
    // Width and font size are still those of the element the label was built with; a newly made
    // text has font size 3, as in the first test.
    EXPECT_EQ(text.width, 40);
    EXPECT_EQ(text.fontSize, 4);

    // A barcode choice on a QR element: a barcode at its corner with its tag.
    bindExcelToRibbon(*label.list, {1, RibbonType::barcode, 1, -1}, 1, false, qrTag);
    // Looked up again by tag, since the replacement is another element that has merely taken over
    // the tag.
    const auto view = label.list->getTapRibbon(qrTag);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->typeEnum(), RibbonType::barcode);
    const auto barcode = std::get<BarcodeRibbonModel>(label.modelOf(qrTag));
    EXPECT_NEAR(barcode.x, before.x, 0.01);
    EXPECT_NEAR(barcode.y, before.y, 0.01);
    EXPECT_GE(barcode.width, 20);
    EXPECT_EQ(barcode.height, 10);
    EXPECT_EQ(barcode.content, QStringLiteral("1001"));
    // It even comes after the spreadsheet element, which the label places behind the given
    // elements. Code that remembers a layer index across a binding would reach the wrong element.
    EXPECT_EQ(label.views().last()->tag(), qrTag);  // on top of the layers

    // Another symbology of the same kind also replaces it.
    bindExcelToRibbon(*label.list, {2, RibbonType::qrcode, 2, -1}, 2, false, qrTag);
    const auto pdf = std::get<QrRibbonModel>(label.modelOf(qrTag));
    EXPECT_EQ(pdf.width, 15);
    EXPECT_EQ(pdf.height, 4.5);
    EXPECT_EQ(pdf.encodingType, 2);
    EXPECT_EQ(pdf.content, QStringLiteral("https://a"));
}

TEST_F(EditAllRibbonExcelDialogTest, ReplacedTextIsTwiceItsMeasuredWidthOrFourLineHeightsWhenEmpty)
{
    // The first data cell of column b is empty, which gives the second element no text to measure.
    const QList<QStringList> rows{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("wide value"), QString()}};
    BoundLabel label({qr(2, 2), qr(20, 2)}, source(rows));
    // Column 0 goes to the element with tag 1 and column 1 to the one with tag 2; both are QR
    // codes, so both are replaced by texts.
    bindExcelToRibbon(*label.list, {0, RibbonType::text, -1, -1}, 0, false, 1);
    bindExcelToRibbon(*label.list, {1, RibbonType::text, -1, -1}, 1, false, 2);
    const QSizeF wide = ExcelTextMeasure::measure(QStringLiteral("wide value"), 25);
    const QSizeF empty = ExcelTextMeasure::measure(QString(), 25);
    EXPECT_NEAR(std::get<TextRibbonModel>(label.modelOf(1)).width, 2 * ExcelTextMeasure::dotsToMm(wide.width()), 0.01);
    // Doubling the width of an empty text would leave nothing to see or grab, so the line height
    // sets the width instead.
    EXPECT_NEAR(std::get<TextRibbonModel>(label.modelOf(2)).width, 4 * ExcelTextMeasure::dotsToMm(empty.height()), 0.01);
}

TEST_F(EditAllRibbonExcelDialogTest, ColumnNameSwitchAddsLabelsThenTakesThemAway)
{
    BoundLabel label({}, source(kRows));
    const QRectF printable(16, 0, 300, 200);
    const QRectF board = label.list->getLabelBgRect();
    NewBindOptions options;
    options.eEffectivePrintingRect = printable;
    QList<NewColumCellModel> entries{entry(0, RibbonType::text), entry(1, RibbonType::barcode)};
    addNewExcelBindWidget(*label.list, true, board, entries, options);
    // Collects the tags of the new elements that belong to one column. It reads the label at the
    // time of the call, so the entries must be filled again after each change to the elements.
    const auto tagsOfColumn = [&](int column) {
        QSet<int> tags;
        for (const auto& wrapper : EditAllRibbonExcel::getExcelNewColNameRibbons(*label.list))
            if (wrapper.newExcelIndedx == column)
                tags.insert(wrapper.tag);
        return tags;
    };
    entries[0].newRibbonTags = tagsOfColumn(0);
    entries[1].newRibbonTags = tagsOfColumn(1);
    // Read while column 0 has just its one new element; a QSet has no order that could tell
    // several tags apart.
    const int textTag = *entries[0].newRibbonTags.begin();
    const double x0 = label.list->getTapRibbon(textTag)->localtionViewModel()->getLastState().x;

    // One label is added for each of the two entries, and the bound text moves right to make room
    // for its name.
    checkAddColNameRibbon(*label.list, printable, board, entries);
    EXPECT_EQ(EditAllRibbonExcel::getNewAddExcelColumNaneRibbon(*label.list).size(), 2);
    EXPECT_GT(label.list->getTapRibbon(textTag)->localtionViewModel()->getLastState().x, x0);

    entries[0].newRibbonTags = tagsOfColumn(0);
    entries[1].newRibbonTags = tagsOfColumn(1);
    // The same call with refreshed tags finds the labels, removes them and moves the text back to
    // where it started.
    checkAddColNameRibbon(*label.list, printable, board, entries);
    EXPECT_TRUE(EditAllRibbonExcel::getNewAddExcelColumNaneRibbon(*label.list).isEmpty());
    EXPECT_NEAR(label.list->getTapRibbon(textTag)->localtionViewModel()->getLastState().x, x0, 0.05);
}

TEST_F(EditAllRibbonExcelDialogTest, ChangingANewElementsKindKeepsItsTagAndRestacks)
{
    BoundLabel label({}, source(kRows));
    NewBindOptions options;
    options.eEffectivePrintingRect = QRectF(0, 0, 300, 200);
    addNewExcelBindWidget(*label.list, true, label.list->getLabelBgRect(),
                          {entry(0, RibbonType::text), entry(1, RibbonType::text)}, options);
    NewColumCellModel first = entry(0, RibbonType::qrcode, 1);
    // The tags name the element to change; the entry itself carries the new kind.
    first.newRibbonTags = {label.views()[1]->tag()};
    // Kept before the change, because views()[1] may be a different element once the replacement
    // has moved to the top of the layers.
    const int tag = label.views()[1]->tag();
    EditAllRibbonExcel::changeNewRibbonType(*label.list, first);
    // Lets work that was put off on the clock run before the frames are read.
    clock.advance(100);
    const auto view = label.list->getTapRibbon(tag);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->typeEnum(), RibbonType::qrcode);
    // Stacked without gaps: the text below starts where the QR code ends, or the QR code where the text ends.
    const auto bound = EditAllRibbonExcel::getNewAddExcelBindRibbon(*label.list);
    ASSERT_EQ(bound.size(), 2);
    QList<EditRibbonLocationModel> frames{bound[0]->localtionViewModel()->getLastState(), bound[1]->localtionViewModel()->getLastState()};
    // Sorted by height on the label, because the layer order does not tell which of the two is the
    // upper one after a replacement. The upper one's bottom must then meet the lower one's top.
    std::sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    EXPECT_NEAR(frames[0].y + frames[0].height, frames[1].y, 0.5);
}

} // namespace

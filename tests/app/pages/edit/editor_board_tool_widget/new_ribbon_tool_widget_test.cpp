/*
 * Presses the buttons of the add-element bar and checks what each leaves in the label: the new
 * element's kind, place, size and content, the selection and the number of recorded steps.
 * Selection follows a press only after a delay, so the tests move the fixture's clock forward by
 * hand before they look. Results are read from the newest element, as JSON or as its frame on the
 * board. The cases of a loop share one label and its elements pile up, so tags and step counts are
 * compared with values taken just before each press.
 */
#include "pages/edit/editor_board_tool_widget/new_ribbon_tool_widget.h"

#include "app/pages/edit/editor_board_tool_widget/editor_page_fixture.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

class NewRibbonToolWidgetTest : public EditorPageFixture {
protected:
    // The bar is looked up by type inside the board's container on each call.
    NewRibbonToolWidget* bar() const { return page->board()->addElementBar()->findChild<NewRibbonToolWidget*>(); }
    QJsonObject lastJson() const
    {
        // A new element is appended, so the last view is the one just added. Its current state
        // goes through JSON text, which lets the tests compare fields by name; a field that is
        // absent reads as 0 or as an empty string.
        return QJsonDocument::fromJson(ribbonModelToJsonText(views().back()->ribbonViewModel->getLastState()).toUtf8()).object();
    }
};

TEST_F(NewRibbonToolWidgetTest, EachButtonAddsItsDefaultsAsOneSelectedStep)
{
    struct Case {
        NewRibbonToolWidget::Button button;
        RibbonType kind;
        double x, y, w, h;
        // Further JSON fields to compare; empty for kinds where only place and size are checked.
        QJsonObject more;
    };
    const Case cases[] = {
        {NewRibbonToolWidget::text, RibbonType::text, 5, 5, 28, 4.4, {{"content", "Double-click the text box to edit"}}},
        {NewRibbonToolWidget::barcode, RibbonType::barcode, 0, 0, 20, 10, {{"content", "1234567890"}, {"encondingType", int(BarcodeEncodingType::code128)}, {"style", 2}}},
        {NewRibbonToolWidget::qrcode, RibbonType::qrcode, 5, 5, 10, 10, {{"content", "1234567890"}}},
        {NewRibbonToolWidget::time, RibbonType::time, 5, 5, 25, 4.4, {}},
        {NewRibbonToolWidget::serial, RibbonType::serial, 2, 2, 30, 4.4, {}},
        {NewRibbonToolWidget::line, RibbonType::line, 5, 5, 20, 1.25, {}},
        {NewRibbonToolWidget::shape, RibbonType::shape, 2, 2, 10, 10, {}},
        {NewRibbonToolWidget::table, RibbonType::table, 1, 1, 20, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        // Taken before the press, since earlier cases have already added elements and steps.
        const int tag = model->allRibbonProvider->getMaxTag();
        const int before = steps();
        // Whole seconds by integer division: 12,999 ms gives 12.
        const qint64 pressedAt = clock.nowMs() / 1000;
        bar()->press(c.button);
        if (c.kind == RibbonType::time) // the moment of the press, in seconds
            EXPECT_EQ(qint64(lastJson().value("timestamp").toDouble()), pressedAt);
        ASSERT_EQ(views().back()->typeEnum(), c.kind);
        EXPECT_EQ(views().back()->tag(), tag + 1);
        // The new element becomes the only selected one exactly 100 ms after the press: not yet at
        // 99, selected at 100.
        clock.advance(99);
        EXPECT_NE(model->tapRibbonProvider->getTapRibbosTags(), QList<int>{tag + 1});
        clock.advance(1);
        EXPECT_EQ(model->tapRibbonProvider->getTapRibbosTags(), QList<int>{tag + 1});
        // At 200 ms in all, adding and selecting together must have made one step, not two.
        clock.advance(100);
        EXPECT_EQ(steps(), before + 1);
        const QJsonObject json = lastJson();
        EXPECT_NEAR(json.value("x").toDouble(), c.x, 1e-9);
        EXPECT_NEAR(json.value("y").toDouble(), c.y, 1e-9);
        EXPECT_NEAR(json.value("width").toDouble(), c.w, 1e-9);
        EXPECT_NEAR(json.value("height").toDouble(), c.h, 1e-9);
        for (auto it = c.more.begin(); it != c.more.end(); ++it)
            EXPECT_EQ(json.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// On a label whose printer prints only part of it, a new element lands inside the printed area
// (as far as it fits), nearest its default place: the barcode's text line keeps its first digit.
TEST_F(NewRibbonToolWidgetTest, ANewElementLandsInsideThePrintedArea)
{
    PrinterInfoModel printer;
    printer.deviceName = QStringLiteral("Test Printer");  // the label's printer
    // The label prints turned: 26 mm of its 30 mm height across the head, 2 mm left at top and
    // bottom; 1 mm of its 50 mm width left at each end.
    printer.maxWidth = 26;
    printer.effectivePrintingHeightUnit = QStringLiteral("mm");
    printer.effectivePrintingHeightValue = 2;
    // The printer is captured by value because the catalogue function is kept in a shared lookup
    // and called later.
    printerCatalogueLookup().catalogue = [printer] { return QList<PrinterInfoModel>{printer}; };
    // This area is measured from the label's corner, while element frames are in board
    // coordinates; the translation below brings the two together.
    const QRectF area = model->allRibbonProvider->getEffectivePrintingRect();
    ASSERT_FALSE(area.isEmpty());
    const QRectF printed = area.translated(model->allRibbonProvider->getLabelBgRect().topLeft());
    struct Case {
        NewRibbonToolWidget::Button button;
        double x, y;  // millimetres from the label's corner
    };
    // The printed area starts at about 1, 2 mm. The barcode's default 0, 0 is moved on both axes,
    // the table's 1, 1 only downwards, and the code at 5, 5 stays where it is.
    const Case cases[] = {
        {NewRibbonToolWidget::barcode, 1, 2},  // from 0, 0
        {NewRibbonToolWidget::table, 1, 2},    // from 1, 1
        {NewRibbonToolWidget::serial, 2, 2},   // all but inside already
        {NewRibbonToolWidget::qrcode, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        const int before = steps();
        bar()->press(c.button);
        clock.advance(200);
        EXPECT_EQ(steps(), before + 1);  // placing is part of the one step
        const EditRibbonLocationModel frame = views().back()->refreshLocaltionState();
        // The area is widened by a millionth of a dot, so rounding on a shared edge does not count
        // as outside.
        EXPECT_TRUE(printed.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(QRectF(frame.x, frame.y, frame.width, frame.height)));
        const QPointF corner = model->allRibbonProvider->getLabelBgRect().topLeft();
        // The printer's area is in its own 203-dpi dots: a hundredth of a millimetre off whole.
        EXPECT_NEAR((frame.x - corner.x()) / kCanvasDotsPerMM, c.x, 0.02);
        // The frame is in board dots: taking off the label's corner and dividing by the dots per
        // millimetre gives the label's own units.
        EXPECT_NEAR((frame.y - corner.y()) / kCanvasDotsPerMM, c.y, 0.02);
        // What the label stores has the element there too.
        const QJsonObject stored = QJsonDocument::fromJson(views().back()->getRibbonModel().data.toUtf8()).object();
        // Stored positions are already millimetres from the label's corner, so they need no
        // conversion.
        EXPECT_NEAR(stored.value("x").toDouble(), c.x, 0.02);
        EXPECT_NEAR(stored.value("y").toDouble(), c.y, 0.02);
    }
    // The lookup outlives this test, so it is emptied to keep the printer from limiting elements
    // in later ones.
    printerCatalogueLookup().catalogue = {};
}

TEST_F(NewRibbonToolWidgetTest, PickersAddOnlyWhatIsPicked)
{
    const int count = int(views().size());
    bar()->press(NewRibbonToolWidget::frame);
    EXPECT_EQ(pickerDevice, QStringLiteral("Test Printer"));
    // Well past the 200 ms after which the other tests expect an added element to be complete.
    clock.advance(500);
    EXPECT_EQ(views().size(), count); // no pick yet
    // Calls the picker's callback by hand. The 300 × 100 picture gets half of the label's 50 mm as
    // its width, 25, and a height of 25 × 100 / 300 = 8.33 mm.
    framePicked(QStringLiteral("https://127.0.0.1/f.png"), QSizeF(300, 100));
    clock.advance(200);
    ASSERT_EQ(views().size(), count + 1);
    const QJsonObject frame = lastJson();
    EXPECT_EQ(views().back()->typeEnum(), RibbonType::frame);
    EXPECT_DOUBLE_EQ(frame.value("x").toDouble(), 2);
    EXPECT_DOUBLE_EQ(frame.value("width").toDouble(), 25);
    EXPECT_NEAR(frame.value("height").toDouble(), 25.0 / 3, 1e-9);

    bar()->press(NewRibbonToolWidget::resource);
    // This picker hands back only an address, no picture size.
    resourcePicked(QStringLiteral("https://127.0.0.1/r.png"));
    clock.advance(200);
    EXPECT_EQ(views().back()->typeEnum(), RibbonType::resource);
    EXPECT_EQ(lastJson().value("imageSrc").toString(), QStringLiteral("https://127.0.0.1/r.png"));
}

TEST_F(NewRibbonToolWidgetTest, AFramePictureOfUnknownSizeKeepsTheDefaultAspect)
{
    // The first argument is the label's width in millimetres; the frame takes half of it.
    EXPECT_EQ(NewRibbonToolWidget::frameSize(50, QSizeF(300, 100)), QSizeF(25, 25.0 / 3));
    // A size of 0 × 0 gives no aspect to divide by, so the height falls back to 9/20 of the width:
    // 25 × 9 / 20 = 11.25.
    const QSizeF unknown = NewRibbonToolWidget::frameSize(50, QSizeF(0, 0));
    EXPECT_DOUBLE_EQ(unknown.width(), 25);
    EXPECT_DOUBLE_EQ(unknown.height(), 25 * 9.0 / 20);
}

TEST_F(NewRibbonToolWidgetTest, TheSpreadsheetButtonImportsAndOffersItsMenuOnlyWithADataSource)
{
    // Without a data source the press goes straight to the import instead of opening a menu.
    EXPECT_FALSE(bar()->excelMenuOffered());
    bar()->press(NewRibbonToolWidget::excel);
    EXPECT_EQ(imports, 1);
    bar()->chooseExcelEntry(1); // change the data source
    EXPECT_EQ(imports, 2);
}

} // namespace

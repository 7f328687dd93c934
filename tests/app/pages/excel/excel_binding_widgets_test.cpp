// The binding dialog, its lists, the column chooser, the row box and the editor tab's flows,
// offscreen on the fake clock.
#include "pages/excel/widget/editor_board_excel_import.h"
#include "pages/excel/widget/excel_bind_data_widget.h"
#include "pages/excel/widget/excel_bind_lists.h"
#include "pages/excel/widget/excel_bind_ribbon_dialog.h"
#include "pages/excel/widget/excel_index_dialog.h"
#include "pages/excel/widget/excel_row_navigator.h"
#include "pages/excel/widget/excel_tick_box.h"

#include "common/color/app_colors.h"
#include "env/env.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "pages/edit/editor_board/editor_board_ex.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/editor_board_model.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"
#include "support/fake_clock.h"
#include "widget/app_button.h"
#include "widget/kit_icons.h"
#include "widget/qty/input_num_widget.h"
#include "widget/overlay/overlay_service.h"
#include "widget/views/switch_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Column A names, column B codes: "abc" cannot be an EAN-13.
ExcelRibbonModel source(int rows = 12)
{
    // The header row takes position 0, so the data rows are 1 to `rows`. Their codes run "401",
    // "abc", "403" and so on; the "abc" in row 2 is what makes column B unfit for some
    // symbologies.
    QList<QStringList> cells{{QStringLiteral("name"), QStringLiteral("code")}};
    for (int i = 1; i <= rows; ++i)
        cells << QStringList{QStringLiteral("row %1").arg(i), i == 2 ? QStringLiteral("abc") : QStringLiteral("40%1").arg(i)};
    ExcelRibbonModel model;
    model.fileName = QStringLiteral("rows.csv");
    model.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), cells)};
    model.sheetName = QStringLiteral("S");
    model.firstRowSelected = true;
    // Ticks each data row and leaves out position 0, the header. Tests that need a gap in the
    // printed rows replace this list.
    for (int i = 1; i <= rows; ++i)
        model.seletedIndexs.append(i);
    return model;
}

TemplateModel label(const QList<RibbonModel>& elements)
{
    TemplateModel model = makeTemplateModel(QStringLiteral("L"));
    model.rotation = 0;
    QList<EditRibbonBaseModel> wrappers;
    for (const RibbonModel& e : elements)
        wrappers.append(ribbonTransformTool().getRibbonBaseModel(e));
    // The positions follow the order of the argument and have to be set before the list is written
    // as JSON, since the label keeps nothing but that text.
    for (int i = 0; i < wrappers.size(); ++i)
        wrappers[i].position = i;
    model.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return model;
}

// Its spreadsheet fields stay empty, which is how the tests tell an unbound text from a bound one.
TextRibbonModel plainText()
{
    TextRibbonModel text;
    text.x = 2, text.y = 2, text.width = 20, text.height = 5, text.content = QStringLiteral("plain");
    return text;
}

// Delayed steps run when a test advances the clock. A test that looks at a delayed result
// therefore advances it first, and one that checks the state before the delay can do so without a
// race.
class ExcelBindingWidgets : public ::testing::Test {
protected:
    void SetUp() override { RibbonViewModels::registerAll(); }
    FakeClock clock;
};

TEST_F(ExcelBindingWidgets, TicksCreateAndDeleteElementsAndTheTabsCountThem)
{
    // Stays empty until the dialog accepts OK, so it shows both that OK was refused and what was
    // handed over.
    std::optional<QList<EditRibbonBaseModel>> result;
    ExcelBindDataWidget dialog({label({plainText()}), true, source(), [&](const ExcelRibbonModel&, const QList<EditRibbonBaseModel>& w) {
                                    result = w;
                                }, {}});
    ExcelBindLists& lists = *dialog.lists();
    const ExcelBindSession& s = dialog.session();
    EXPECT_EQ(lists.mode(), ContentMode::edit);  // the label has a text
    EXPECT_EQ(lists.editRows().size(), 1);

    // OK needs a binding.
    dialog.tapOk();
    EXPECT_FALSE(result);

    lists.setMode(ContentMode::addNew);
    // Ticking an entry creates a bound element at once, in the dialog's own list; OK later hands
    // over that list.
    lists.toggleEntry(0);
    lists.toggleEntry(1);
    EXPECT_EQ(lists.addCount(), 2);
    EXPECT_EQ(lists.editCount(), 0);  // the label's own bound elements only
    EXPECT_EQ(EditAllRibbonExcel::getNewAddExcelBindRibbon(*s.list).size(), 2);
    EXPECT_EQ(lists.editRows().size(), 1);  // new elements stay off the edit side

    // A kind that does not fit the column is refused and the entry keeps its kind.
    EXPECT_FALSE(lists.chooseKind(1, {-1, RibbonType::barcode, int(BarcodeEncodingType::ean13), -1}));
    EXPECT_EQ(s.add->getColumModel(1).bindDataTypeModel.type, RibbonType::text);
    EXPECT_TRUE(lists.chooseKind(1, {-1, RibbonType::qrcode, 1, -1}));
    clock.advance(100);
    const QSet<int> tags = s.add->getColumModel(1).newRibbonTags;
    // The entry's tags lead from a column to its elements in the list. Exactly one tag, now
    // belonging to a QR code, shows that the change of kind replaced the text instead of adding a
    // second element.
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(s.list->getTapRibbon(*tags.begin())->typeEnum(), RibbonType::qrcode);

    // Unticking works in both places: the element leaves the list and its tag leaves the entry. A
    // tag left behind would point to an element that no longer exists.
    lists.toggleEntry(0);
    EXPECT_EQ(EditAllRibbonExcel::getNewAddExcelBindRibbon(*s.list).size(), 1);
    EXPECT_TRUE(s.add->getColumModel(0).newRibbonTags.isEmpty());

    dialog.tapOk();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->size(), 3);  // the text, the new QR code and the data source
}

// The adding side's ticks and kind boxes as the user sees them, after the old rows are gone.
QList<ExcelTickBox*> entryTicks(ExcelBindLists& lists)
{
    // Rows that were rebuilt may have left their old widgets waiting for deletion, and
    // findChildren() would still return those. Sending the deletions first also means that tick
    // boxes fetched earlier can be gone, so callers fetch them again after each click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The tick for all columns comes first.
    return lists.findChildren<ExcelTickBox*>().mid(1);
}

// The index counts the tool buttons found in the lists, not the sheet's columns. An index past the
// end gives a null pointer, which callers have to check.
QToolButton* kindBox(ExcelBindLists& lists, int shown)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QToolButton*> boxes = lists.findChildren<QToolButton*>();
    return shown < boxes.size() ? boxes[shown] : nullptr;
}

// Compares the whole text, so entries with a translated name must be looked up through
// keyLookup(). Without a match the result is null.
QAction* menuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The element's place and size as stored in its wrapper, whatever its kind, so that frames of
// different kinds can be compared.
QRectF frameOf(const EditRibbonBaseModel& wrapper)
{
    const EditRibbonLocationModel f = EditRibbonBaseModelEX::getLocationModel(wrapper);
    return QRectF(f.x, f.y, f.width, f.height);
}

// A new column turned into a barcode on the adding side: the restacked elements show in the
// preview as OK hands them over, the text below the barcode.
TEST_F(ExcelBindingWidgets, ThePreviewFollowsANewColumnsChangeOfKind)
{
    std::optional<QList<EditRibbonBaseModel>> result;
    ExcelBindDataWidget dialog({label({}), true, source(), [&](const ExcelRibbonModel&, const QList<EditRibbonBaseModel>& w) { result = w; },
                                {}});
    dialog.show();
    ExcelBindLists& lists = *dialog.lists();
    ASSERT_EQ(lists.mode(), ContentMode::addNew);
    ASSERT_EQ(entryTicks(lists).size(), 2);
    // The boxes are fetched anew for the second click, because the first click can rebuild the
    // rows.
    QTest::mouseClick(entryTicks(lists)[0], Qt::LeftButton);
    QTest::mouseClick(entryTicks(lists)[1], Qt::LeftButton);
    ASSERT_EQ(lists.addCount(), 2);

    QToolButton* first = kindBox(lists, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->menu(), nullptr);
    // The kind menu has two levels: the barcode entry opens a submenu with the symbologies, and
    // only an entry of that submenu sets a kind.
    QAction* barcodes = menuEntry(first->menu(), keyLookup(QStringLiteral("eidtor_ribbonBarcode")));
    ASSERT_TRUE(barcodes && barcodes->menu());
    QAction* code128 = menuEntry(barcodes->menu(), QStringLiteral("Code128"));
    ASSERT_NE(code128, nullptr);
    code128->trigger();
    clock.advance(100);  // the new elements are stacked again
    QCoreApplication::processEvents();
    // Taken before OK, so that it can be compared with what a second dialog draws from the result.
    const QImage shown = dialog.previewPicture().toImage();
    ASSERT_FALSE(shown.isNull());

    dialog.okButton()->click();
    ASSERT_TRUE(result);
    QList<QRectF> bound;
    // Leaves out the data source, which is handed over in the same list but has no place in the
    // stacking.
    for (const EditRibbonBaseModel& w : *result)
        if (w.type == int(RibbonType::barcode) || w.type == int(RibbonType::text))
            bound.append(frameOf(w));
    ASSERT_EQ(bound.size(), 2);
    // Sorted by the top edge, so the overlap check does not depend on the order of the list.
    // Frames that just touch are allowed; the small margin covers rounding.
    std::sort(bound.begin(), bound.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    EXPECT_LE(bound[0].bottom(), bound[1].top() + 1e-6) << "the elements overlap";

    // What OK handed over, opened again, previews the same.
    TemplateModel handed = label({});
    handed.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(*result);
    // The result goes through JSON once more, as a stored label would. The callbacks are empty
    // because only the picture is compared, pixel by pixel.
    ExcelBindDataWidget reopened({handed, false, source(), {}, {}});
    EXPECT_EQ(reopened.previewPicture().toImage(), shown);
}

// New bound content on a label whose lowest element sits on its bottom edge: the elements are
// made inside the label, whatever their kind, as OK hands them over.
TEST_F(ExcelBindingWidgets, NewContentBelowAnElementAtTheBottomStaysInsideTheLabel)
{
    const struct {
        const char* name;
        BindDataTypeModel kind;
    } cases[] = {
        {"text", {-1, RibbonType::text, 0, -1}},
        {"barcode", {-1, RibbonType::barcode, int(BarcodeEncodingType::code128), -1}},
        {"QR code", {-1, RibbonType::qrcode, int(QrcodeEncodingType::qrcode), -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextRibbonModel low = plainText();
        // 25 + 5 = 30 mm, so no room is left below this text. Content simply stacked under it
        // would start outside the label.
        low.y = 25, low.height = 5;  // on the 30 mm label's bottom edge
        const TemplateModel model = label({low});
        std::optional<QList<EditRibbonBaseModel>> result;
        ExcelBindDataWidget dialog({model, true, source(), [&](const ExcelRibbonModel&, const QList<EditRibbonBaseModel>& w) { result = w; },
                                    {}});
        dialog.show();
        ExcelBindLists& lists = *dialog.lists();
        // The label already holds a text, so the dialog opens on the edit side; the entries to
        // tick are on the other one.
        lists.setMode(ContentMode::addNew);
        ASSERT_EQ(entryTicks(lists).size(), 2);
        QTest::mouseClick(entryTicks(lists)[1], Qt::LeftButton);
        ASSERT_EQ(lists.addCount(), 1);
        // A ticked entry starts as text, so that case needs no change of kind. Column B holds
        // "abc" in row 2, which both Code128 and a QR code can encode.
        if (c.kind.type != RibbonType::text)
            ASSERT_TRUE(lists.chooseKind(1, c.kind));
        clock.advance(100);
        dialog.okButton()->click();
        ASSERT_TRUE(result);
        int bound = 0;
        for (const EditRibbonBaseModel& w : *result) {
            const auto element = EditRibbonBaseModelEX::getRibbonModel(w);
            ASSERT_TRUE(element.ok());
            // Skips wrappers without an element, other kinds, and elements that are not bound. In
            // the text case the label's own text has the right kind and is left out by its empty
            // file name alone; types without that field count as unbound.
            if (!*element || w.type != int(c.kind.type) ||
                std::visit([](const auto& r) {
                    if constexpr (requires { r.excelFileName; })
                        return r.excelFileName.isEmpty();
                    return true;
                }, **element))
                continue;
            ++bound;
            const QRectF frame = frameOf(w);  // dots
            // The frames are in dots and the label is in millimetres. 203 / 25.4 is about 7.99
            // dots per mm, so the bottom of a 30 mm label lies at about 239.8 dots; the extra 1
            // allows for rounding.
            const double dotsPerMm = 203 / 25.4;
            EXPECT_GE(frame.top(), 0);
            EXPECT_LE(frame.bottom(), model.height * dotsPerMm + 1) << "past the label's bottom at y " << frame.top();
            EXPECT_LE(frame.right(), model.width * dotsPerMm + 1);  // reaches the right edge, within a dot
        }
        // Also makes sure that the checks in the loop ran at all, and did not pass because each
        // wrapper was skipped.
        EXPECT_EQ(bound, 1);
    }
}

// The tick box as it is drawn, without whatever lies behind it.
QImage drawn(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Paints the picture into an image of the same size and format as drawn() uses, so that the two
// can be compared pixel for pixel.
QImage asset(const QString& name, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    kit::paintAsset(p, QRectF(QPointF(0, 0), QSizeF(size)), name);
    return image;
}

// Measured in the window's coordinates, so that widgets with different parents can be compared.
int centreY(QWidget* widget)
{
    return widget->mapTo(widget->window(), widget->rect().center()).y();
}

// The lists as the user sees them: 50-high rows under 40-high titles, the brand's tick
// pictures, a switch for the column names, and 50-high entries in the kind menu.
TEST_F(ExcelBindingWidgets, ListsShowTallRowsBrandTicksAndTheColumnNameSwitch)
{
    kit::setAssetRoot(QStringLiteral(QV_APP_DIR));
    // The asset root is shared by the whole process. The guard puts it back even when a failed
    // ASSERT leaves the test early.
    const auto assetsBack = qScopeGuard([] { kit::setAssetRoot({}); });
    // Design sizes go through uiRatio() and are then rounded. The position checks below allow one
    // pixel for that rounding.
    const int row = int(std::round(uiRatio(50)));
    const int title = int(std::round(uiRatio(40)));
    TextRibbonModel second = plainText();
    // The first text covers y 2 to 7, so at 10 the second one lies clear of it.
    second.y = 10;
    ExcelBindDataWidget dialog({label({plainText(), second}), true, source(), {}, {}});
    dialog.show();
    ExcelBindLists& lists = *dialog.lists();
    const ExcelBindSession& s = dialog.session();
    QCoreApplication::processEvents();

    // The edit side: the two texts, one row each.
    ASSERT_EQ(lists.mode(), ContentMode::edit);
    QList<QLabel*> numbers;
    // Finds the rows by their number cells. Labels of the side that is not shown are children of
    // the lists as well, which is why visibility is tested.
    for (QLabel* cell : lists.findChildren<QLabel*>())
        if (cell->isVisibleTo(&dialog) && (cell->text() == QStringLiteral("1") || cell->text() == QStringLiteral("2")))
            numbers.append(cell);
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_NEAR(centreY(numbers[1]) - centreY(numbers[0]), row, 1);

    lists.setMode(ContentMode::addNew);
    QCoreApplication::processEvents();
    const QList<ExcelTickBox*> all = lists.findChildren<ExcelTickBox*>();
    ASSERT_EQ(all.size(), 3);  // all columns, then columns A and B
    // From the centre of the title row to the centre of the first row is half of each height: (40
    // + 50) / 2 = 45 at a ratio of 1.
    EXPECT_NEAR(centreY(all[1]) - centreY(all[0]), (title + row) / 2.0, 1);
    EXPECT_NEAR(centreY(all[2]) - centreY(all[1]), row, 1);

    // Unticked: the grey circle; ticked: the brand's picture.
    EXPECT_EQ(all[1]->picture(), ExcelTickBox::untickedPicture());
    EXPECT_EQ(drawn(all[1]), asset(ExcelTickBox::untickedPicture(), all[1]->size()));
    QTest::mouseClick(all[1], Qt::LeftButton);
    ASSERT_TRUE(s.add->getColumModel(0).select);
    // Fetched again after the click. From here on the pointers in `all` may belong to deleted rows
    // and must not be used.
    ExcelTickBox* ticked = entryTicks(lists)[0];
    EXPECT_EQ(ticked->picture(), ExcelTickBox::tickedPicture());
    EXPECT_TRUE(ticked->picture().contains(kIsQuorventa ? QStringLiteral("assets/icons/") : QStringLiteral("assets/druma/")));
    const QImage tick = drawn(ticked);
    EXPECT_EQ(tick, asset(ExcelTickBox::tickedPicture(), ticked->size()));
    bool themed = false;
    // Looks for one fully opaque pixel in the theme colour. Pixels on the soft edge are partly
    // transparent, so their colour is not exact enough to compare.
    for (int y = 0; y < tick.height() && !themed; ++y)
        for (int x = 0; x < tick.width() && !themed; ++x)
            themed = QColor(tick.pixel(x, y)).rgb() == QColor::fromRgba(kThemeColor).rgb() && qAlpha(tick.pixel(x, y)) == 255;
    EXPECT_TRUE(themed) << "no pixel in the brand's colour";

    // The switch sets the column-name setting and adds the ticked column's name label.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SwitchButton* names = lists.findChild<SwitchButton*>();
    ASSERT_NE(names, nullptr);
    EXPECT_FALSE(names->value());
    EXPECT_EQ(names->parentWidget()->height(), row);
    // Counts the elements before the switch is used. Only column A is ticked, so exactly one name
    // label may be added.
    const int before = s.list->getLastState().size();
    // The click is aimed at the rectangle where the switch is drawn, not at the centre of its
    // widget.
    QTest::mouseClick(names, Qt::LeftButton, {}, names->switchRect().center().toPoint());
    EXPECT_TRUE(s.add->state().addColName);
    EXPECT_EQ(int(s.list->getLastState().size()), before + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The switch is looked up a second time after the deletions, because the lists may have been
    // rebuilt around a new one.
    ASSERT_NE(lists.findChild<SwitchButton*>(), nullptr);
    EXPECT_TRUE(lists.findChild<SwitchButton*>()->value());

    // The kind menu of the ticked column.
    QToolButton* box = kindBox(lists, 0);
    ASSERT_TRUE(box && box->menu());
    // The menu has not been shown, so its style is applied here; without it the entry sizes would
    // be measured before the style counts.
    box->menu()->ensurePolished();
    for (QAction* entry : box->menu()->actions()) {
        SCOPED_TRACE(entry->text().toStdString());
        EXPECT_GE(box->menu()->actionGeometry(entry).height(), row);
        EXPECT_GE(box->menu()->actionGeometry(entry).width(), int(std::round(uiRatio(150))));
    }
    QAction* barcodes = menuEntry(box->menu(), keyLookup(QStringLiteral("eidtor_ribbonBarcode")));
    ASSERT_TRUE(barcodes && barcodes->menu());
    barcodes->menu()->ensurePolished();
    EXPECT_GE(barcodes->menu()->actionGeometry(barcodes->menu()->actions().first()).height(), row);
    clock.advance(1000);  // the new elements' follow-up steps
}

// In a large window the board's zoom is the fit of the preview box it is drawn in, as an editor
// board's is the fit of its canvas, and not the fit of the smallest window.
TEST_F(ExcelBindingWidgets, TheBoardOpensAtTheFitOfItsPreview)
{
    QWidget window;
    window.resize(1590, 900);
    // The dialog is a child of the window, so the window's size has to be set before the dialog
    // opens for the preview to be large.
    ExcelBindDataWidget dialog({label({plainText()}), true, source(), {}, {}}, &window);
    window.show();
    QCoreApplication::processEvents();
    EditTemplateViewModel& document = *dialog.session().document;
    const double fit = EditorBoardEX::fitScale(document, QSizeF(dialog.preview()->size()));
    EXPECT_DOUBLE_EQ(dialog.boardZoom(), fit);
    // Keeps the check above meaningful. If the document's own scale equalled the fit at this
    // window size, a board that used the wrong one would pass as well.
    EXPECT_NE(fit, document.getLabelScaleZoomInBoard().scale);
}

// The visible text cell of the lists that reads `text`.
QLabel* cellText(ExcelBindLists& lists, const QString& text)
{
    // Labels of replaced rows have to be gone before the search, or a click could land on a row
    // that is no longer part of the lists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();  // rebuilt rows show
    for (QLabel* label : lists.findChildren<QLabel*>())
        if (label->isVisibleTo(&lists) && label->text() == text)
            return label;
    return nullptr;
}

// A widget as it is drawn, eight times larger, so that thin lines show.
QImage drawnLarge(QWidget* widget)
{
    // One widget pixel becomes eight image pixels, so offsets into the returned image are eighths
    // of a pixel.
    constexpr int scale = 8;
    QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    widget->render(&p, {}, {}, QWidget::DrawChildren);
    return image;
}

// The adding side's rows answer a tap anywhere on them, and the tables speak in size 18 inside
// thin cell borders.
TEST_F(ExcelBindingWidgets, ATapOnARowsTextTogglesItsColumnAndTheTableCellsAreBordered)
{
    ExcelBindDataWidget dialog({label({}), true, source(), {}, {}});
    dialog.show();
    ExcelBindLists& lists = *dialog.lists();
    const ExcelBindSession& s = dialog.session();
    ASSERT_EQ(lists.mode(), ContentMode::addNew);
    QCoreApplication::processEvents();

    // "code" is the header of column B. The click lands on the text, well away from the tick box.
    QLabel* name = cellText(lists, QStringLiteral("code"));
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_TRUE(s.add->getColumModel(1).select);
    EXPECT_FALSE(s.add->getColumModel(0).select);
    EXPECT_EQ(EditAllRibbonExcel::getNewAddExcelBindRibbon(*s.list).size(), 1);
    // The tick box itself toggles once, not once for it and once for its row.
    QTest::mouseClick(entryTicks(lists)[0], Qt::LeftButton);
    EXPECT_TRUE(s.add->getColumModel(0).select);
    EXPECT_EQ(EditAllRibbonExcel::getNewAddExcelBindRibbon(*s.list).size(), 2);
    // Tapped again, the row's column is unticked and its element goes.
    name = cellText(lists, QStringLiteral("code"));
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_FALSE(s.add->getColumModel(1).select);
    EXPECT_EQ(EditAllRibbonExcel::getNewAddExcelBindRibbon(*s.list).size(), 1);
    EXPECT_TRUE(s.add->getColumModel(1).newRibbonTags.isEmpty());

    // Both sides' tables, titles and rows alike.
    const int size = qMax(1, qRound(uiRatio(18)));
    // One title cell and one row cell. The title is looked up by its translated text, the row by
    // the sheet's own header.
    for (const QString& text : {keyLookup(QStringLiteral("columnName")), QStringLiteral("code")}) {
        SCOPED_TRACE(text.toStdString());
        QLabel* cell = cellText(lists, text);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->font().pixelSize(), size);
        // The border belongs to the cell around the label, so the parent is drawn and not the
        // label itself.
        const QImage drawn = drawnLarge(cell->parentWidget());
        const int middle = drawn.height() / 2;
        EXPECT_GT(qAlpha(drawn.pixel(0, middle)), 0) << "no border on the left";
        EXPECT_GT(qAlpha(drawn.pixel(drawn.width() - 1, middle)), 0) << "no border on the right";
        // Image pixel 4 starts half a widget pixel from the edge. Being clear there while pixel 0
        // is drawn means the line is at most half a pixel wide.
        EXPECT_EQ(qAlpha(drawn.pixel(4, middle)), 0) << "the border is not thin";
    }
    lists.setMode(ContentMode::edit);
    QCoreApplication::processEvents();
    QLabel* title = cellText(lists, keyLookup(QStringLiteral("content")));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font().pixelSize(), size);
    clock.advance(1000);  // the new elements' follow-up steps
}

// The sheet has ten rows including the header. Counting the header would give 10 instead of 9.
TEST_F(ExcelBindingWidgets, SelectDataCountsRowsWithoutTheHeader)
{
    ExcelBindDataWidget dialog({label({}), true, source(9), {}, {}});
    EXPECT_TRUE(dialog.selectDataTitle().endsWith(QStringLiteral(" 9/9")));
    EXPECT_EQ(dialog.lists()->mode(), ContentMode::addNew);  // nothing to edit
}

TEST_F(ExcelBindingWidgets, ColumnChooserRefusesAColumnItsSymbologyCannotEncode)
{
    std::optional<BindDataTypeModel> picked;
    // No existing binding is passed, so the chooser starts without a column and OK stays disabled
    // until one is picked.
    ExcelBindRibbonDialog chooser(source(), RibbonType::barcode, std::nullopt, [&](const BindDataTypeModel& c) { picked = c; }, {});
    EXPECT_EQ(chooser.columnTitles(), (QStringList{QStringLiteral("name"), QStringLiteral("code")}));
    EXPECT_FALSE(chooser.okEnabled());
    EXPECT_TRUE(chooser.pickKind(RibbonType::barcode, int(BarcodeEncodingType::ean13)));  // no column yet: accepted
    // Column B holds "abc", which EAN-13 cannot encode. The refusal leaves the choice as it was,
    // so the column index is still -1 and not 1.
    EXPECT_FALSE(chooser.pickColumn(1));
    EXPECT_EQ(chooser.choice().colIndex, -1);
    // Any value can be shown as text, so the same column is accepted once the kind has changed. A
    // text has no symbology, and its code is handed over as -1.
    EXPECT_TRUE(chooser.pickKind(RibbonType::text, -1));
    EXPECT_TRUE(chooser.pickColumn(1));
    chooser.tapOk();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->colIndex, 1);
    EXPECT_EQ(picked->type, RibbonType::text);
    EXPECT_EQ(picked->code, -1);
}

// The code columns are tested on the rows that print only, and a refusal names the first row
// that fails with its value: through the adding side's kind menu and the column chooser.
TEST_F(ExcelBindingWidgets, CodeBindingsTestTheRowsThatPrintAndNameTheFirstThatFails)
{
    QWidget window;
    window.resize(1280, 800);
    OverlayService overlay(&window);
    setOverlayService(&overlay);
    // Declared after the overlay and so destroyed before it: the global pointer is cleared while
    // the overlay still exists. The same holds when a failed ASSERT ends the test early.
    const auto restore = qScopeGuard([] { setOverlayService(nullptr); });
    window.show();
    // The text of the newest toast, or an empty string when there is none, so a missing toast
    // fails as a wrong text and does not crash.
    const auto lastToast = [&] {
        const std::vector<QWidget*> toasts = overlay.toastContents();
        const QLabel* text = toasts.empty() ? nullptr : toasts.back()->findChild<QLabel*>();
        return text ? text->text() : QString();
    };

    // Sheet rows 2 to 6 under the names; row 4 is empty and row 6 holds "abc".
    const QList<QStringList> cells{{QStringLiteral("name"), QStringLiteral("code")},
                                   {QStringLiteral("a"), QStringLiteral("4006381333931")},
                                   {QStringLiteral("b"), QStringLiteral("5901234123457")},
                                   {QString(), QString()},
                                   {QStringLiteral("d"), QStringLiteral("4006381333931")},
                                   {QStringLiteral("e"), QStringLiteral("abc")}};
    // The empty row and "abc" stay in the sheet throughout; only the ticked positions decide
    // whether they matter. With {1, 3} the first row passes and the second one is named, and with
    // {1, 5} the empty row 4 is not mentioned because it does not print.
    const struct {
        const char* name;
        QList<qint64> chosen;  // sheet positions ticked as data rows
        BindDataTypeModel kind;
        const char* refusal;  // the toast's start; nullptr when the column is accepted
    } cases[] = {
        {"empty row unticked, EAN-13", {1, 2, 4}, {-1, RibbonType::barcode, int(BarcodeEncodingType::ean13), -1}, nullptr},
        {"empty row unticked, QR", {1, 2, 4}, {-1, RibbonType::qrcode, int(QrcodeEncodingType::qrcode), -1}, nullptr},
        {"empty row ticked, EAN-13", {1, 2, 3, 4}, {-1, RibbonType::barcode, int(BarcodeEncodingType::ean13), -1},
         "The data in row 4 does not conform to the code specification: \"\""},
        {"empty row ticked, QR", {1, 3}, {-1, RibbonType::qrcode, int(QrcodeEncodingType::qrcode), -1},
         "The data in row 4 does not conform to the code specification: \"\""},
        {"a letter code ticked", {1, 5}, {-1, RibbonType::barcode, int(BarcodeEncodingType::ean13), -1},
         "The data in row 6 does not conform to the code specification: \"abc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExcelRibbonModel data = source();
        data.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), cells)};
        data.seletedIndexs = c.chosen;
        // Taken anew for each case, so that toasts from earlier cases do not count.
        const int toasts = overlay.toastCount();

        // The adding side's kind menu.
        ExcelBindDataWidget dialog({label({}), true, data, {}, {}});
        dialog.show();
        ExcelBindLists& lists = *dialog.lists();
        ASSERT_EQ(lists.mode(), ContentMode::addNew);
        QTest::mouseClick(entryTicks(lists)[1], Qt::LeftButton);
        // Here the column is already known, so the rows are tested when the kind is chosen. A
        // refusal returns false and shows exactly one toast.
        EXPECT_EQ(lists.chooseKind(1, c.kind), c.refusal == nullptr);
        EXPECT_EQ(overlay.toastCount(), toasts + (c.refusal ? 1 : 0));
        if (c.refusal)
            EXPECT_EQ(lastToast(), QString::fromUtf8(c.refusal));
        clock.advance(3000);

        // The column chooser of one element.
        ExcelBindRibbonDialog chooser(data, c.kind.type, std::nullopt, [](const BindDataTypeModel&) {}, {});
        ASSERT_TRUE(chooser.pickKind(c.kind.type, c.kind.code));  // no column yet
        // In the chooser the kind comes first, so the same test happens when the column is picked,
        // and it has to name the same row.
        EXPECT_EQ(chooser.pickColumn(1), c.refusal == nullptr);
        if (c.refusal)
            EXPECT_EQ(lastToast(), QString::fromUtf8(c.refusal));
        clock.advance(3000);
    }
}

// A changed data source opens the binding dialog on the label's bindings: a code whose column has
// an empty cell in a row that prints loses its column, and the dialog names it; left out of the
// rows that print, the empty cell takes nothing off.
TEST_F(ExcelBindingWidgets, AChangedSourceNamesTheCodesThatLostTheirColumn)
{
    QWidget window;
    window.resize(1280, 800);
    OverlayService overlay(&window);
    setOverlayService(&overlay);
    const auto restore = qScopeGuard([] { setOverlayService(nullptr); });
    window.show();
    const auto lastToast = [&] {
        const std::vector<QWidget*> toasts = overlay.toastContents();
        const QLabel* text = toasts.empty() ? nullptr : toasts.back()->findChild<QLabel*>();
        return text ? text->text() : QString();
    };

    BarcodeRibbonModel code;
    code.x = 2, code.y = 10, code.width = 30, code.height = 10, code.content = QStringLiteral("OLD-1");
    code.encondingType = int(BarcodeEncodingType::code128);
    // The binding still names the old file. The letter B is what leads to a column in the new
    // sheet, and the column name is what the message repeats.
    code.excelFileName = QStringLiteral("old.csv"), code.excelColumnName = QStringLiteral("code"), code.excelColumCoordinate = QStringLiteral("B");
    const QList<QStringList> cells{{QStringLiteral("name"), QStringLiteral("code")},
                                   {QStringLiteral("a"), QStringLiteral("NEW-1")},
                                   {QStringLiteral("b"), QString()},
                                   {QStringLiteral("c"), QStringLiteral("NEW-3")}};
    for (const bool emptyPrints : {true, false}) {
        SCOPED_TRACE(emptyPrints ? "the empty cell prints" : "the empty cell is left out");
        ExcelRibbonModel data = source();
        data.fileName = QStringLiteral("new.csv");
        data.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("S"), cells)};
        // Position 2 is the row whose code is empty. Leaving it out leaves "NEW-1" and "NEW-3",
        // and the barcode keeps its column.
        data.seletedIndexs = emptyPrints ? QList<qint64>{1, 2, 3} : QList<qint64>{1, 3};
        const int toasts = overlay.toastCount();
        std::optional<QList<EditRibbonBaseModel>> result;
        ExcelBindDataWidget dialog({label({code}), true, data, [&](const ExcelRibbonModel&, const QList<EditRibbonBaseModel>& w) { result = w; }, {}});
        dialog.show();
        // Opening the dialog is enough to check the old bindings; nothing has been clicked yet.
        // The toast appears only when a column was lost.
        EXPECT_EQ(overlay.toastCount(), toasts + (emptyPrints ? 1 : 0));
        if (emptyPrints) {
            // The message names the lost code by its old column name and its symbology, so the
            // user can tell which element to bind again.
            EXPECT_TRUE(lastToast().contains(QStringLiteral("(code)"))) << lastToast().toStdString();
            EXPECT_TRUE(lastToast().contains(QStringLiteral("Code128"))) << lastToast().toStdString();
        }
        clock.advance(3000);
    }
}

TEST_F(ExcelBindingWidgets, ImportAppliesInOneStepShowsRowOneAndUnbindsWhenNothingIsBound)
{
    QObject guard;
    auto model = std::make_shared<EditorBoardModel>(QSizeF(1200, 800), std::nullopt, label({plainText()}));
    model->allRibbonProvider->state();
    // The number of recorded steps before the import, the base for both counts further down.
    const qsizetype steps = model->allRibbonProvider->recordProvider->state().nodes.size();

    std::optional<std::pair<ExcelRibbonModel, QList<EditRibbonBaseModel>>> result;
    {
        // The dialog gets a label made from the board's current elements and lives only inside
        // this block. The import below works from the result, after the dialog is gone.
        ExcelBindDataWidget dialog({model->templateViewModelProvider->getTemplateModel(model->allRibbonProvider->getRibbonData()), true,
                                    source(), [&](const ExcelRibbonModel& s, const QList<EditRibbonBaseModel>& w) { result.emplace(s, w); },
                                    {}});
        dialog.lists()->setMode(ContentMode::addNew);
        dialog.lists()->toggleEntry(0);
        dialog.tapOk();
    }
    ASSERT_TRUE(result);
    bool filled = false;
    // The last argument runs within the call: `filled` is already true before the clock moves. It
    // refreshes the bound contents, which the checks below depend on.
    EditorBoardExcelImport::importExcelBind(&guard, model, result->first, result->second,
                                            [&] { EditAllRibbonExcel::reloadRibbonBindContent(*model->allRibbonProvider); filled = true; });
    EXPECT_TRUE(filled);
    EXPECT_TRUE(model->excelRibbonModel);
    EditAllRibbon& list = *model->allRibbonProvider;
    // The plain text, the text bound to column A, and the data source.
    ASSERT_EQ(list.getLastState().size(), 3);
    const auto bound = EditAllRibbonExcel::getExcelRowContent(list, QStringLiteral("A"), 1);
    EXPECT_EQ(bound, QStringLiteral("row 1"));
    bool shown = false;
    // The stored model is used to find the texts, but the content is read from the view model,
    // since that holds what the board currently shows.
    for (const auto& view : list.getLastState())
        if (const auto* text = std::get_if<TextRibbonModel>(&std::as_const(view->ribbonModel)); text && view->ribbonViewModel) {
            const auto now = std::get<TextRibbonModel>(view->ribbonViewModel->getLastState());
            shown = shown || now.content == QStringLiteral("row 1");
        }
    EXPECT_TRUE(shown);
    // The import is not recorded at once. After the delay there is one more step, not one for each
    // element, so a single undo covers the whole import.
    EXPECT_EQ(list.recordProvider->state().nodes.size(), steps);
    clock.advance(EditorBoardExcelImport::kRecordAfterImportMs);
    EXPECT_EQ(list.recordProvider->state().nodes.size(), steps + 1);

    // Deleting a plain element keeps the source; deleting the last bound one unbinds.
    QList<int> plain, boundTags;
    for (const auto& view : list.getLastState()) {
        // The data source is in the list as well and is skipped, so that it is never deleted by
        // hand; it has to go by itself.
        if (view->typeEnum() != RibbonType::text)
            continue;
        (EditAllRibbonExcel::ribbonHasBindExcel(list, view->tag()) ? boundTags : plain).append(view->tag());
    }
    list.deleteRibbon(plain);
    // The check is called after each deletion with the kinds that were deleted. One bound text is
    // left here, so the source must stay.
    EditorBoardExcelImport::checkNeedUnbindExcel(*model, {RibbonType::text});
    EXPECT_TRUE(model->excelRibbonModel);
    list.deleteRibbon(boundTags);
    EditorBoardExcelImport::checkNeedUnbindExcel(*model, {RibbonType::text});
    // Both places have to agree: the board's own spreadsheet and the source element in the list
    // are gone together.
    EXPECT_FALSE(model->excelRibbonModel);
    EXPECT_FALSE(EditAllRibbonExcel::getExcelModel(list));
    model->invalidate();
}

// A stored label with two spreadsheet elements opens with one, built from the first and placed
// last, holding the sheets that were read and the first one's choice of rows.
TEST_F(ExcelBindingWidgets, TwoStoredSpreadsheetsOpenAsTheFirstOneAtTheEnd)
{
    ExcelRibbonModel first = source();
    // The stored elements carry no sheets. The sheets come in separately through `read`, which is
    // passed to the board on its own.
    first.sheetModelList.clear();
    first.seletedIndexs = {2, 3};
    first.fileName = QStringLiteral("first.csv");
    ExcelRibbonModel second = first;
    second.seletedIndexs = {1};
    second.fileName = QStringLiteral("second.csv");
    ExcelRibbonModel read = source();
    read.filePath = QStringLiteral("/copies/first.csv");
    auto model = std::make_shared<EditorBoardModel>(QSizeF(1200, 800), read, label({first, plainText(), second}));

    const EditRibbonViews views = model->allRibbonProvider->getLastState();
    // Three elements were stored and two are left: the plain text, now first, and a single data
    // source.
    ASSERT_EQ(views.size(), 2);
    EXPECT_EQ(views.front()->typeEnum(), RibbonType::text);
    ASSERT_EQ(views.back()->typeEnum(), RibbonType::excel);
    const auto stored = std::get<ExcelRibbonModel>(views.back()->ribbonViewModel->getLastState());
    EXPECT_EQ(stored.fileName, QStringLiteral("first.csv"));
    EXPECT_EQ(stored.seletedIndexs, (QList<qint64>{2, 3}));
    ASSERT_TRUE(model->excelRibbonModel);
    // The result is a mix: sheets and file path come from the file that was read, the choice of
    // rows from the stored element. `read` itself has all 12 rows ticked, so {2, 3} cannot come
    // from there.
    EXPECT_EQ(model->excelRibbonModel->sheetModelList, read.sheetModelList);
    EXPECT_EQ(model->excelRibbonModel->seletedIndexs, (QList<qint64>{2, 3}));
    EXPECT_EQ(model->excelRibbonModel->filePath, read.filePath);
    model->invalidate();
}

TEST_F(ExcelBindingWidgets, RowBoxClampsAndShowsRowK)
{
    TextRibbonModel text = plainText();
    // File name, column name and letter together make this text a bound one on column A, whose
    // values "row 1" to "row 12" show which row is displayed.
    text.excelFileName = QStringLiteral("rows.csv");
    text.excelColumnName = QStringLiteral("name");
    text.excelColumCoordinate = QStringLiteral("A");
    ExcelRibbonModel stored = source();
    auto model = std::make_shared<EditorBoardModel>(QSizeF(1200, 800), source(), label({text, stored}));
    EditAllRibbon& list = *model->allRibbonProvider;
    // As the editor tab does for a label opened with its spreadsheet.
    EditAllRibbonExcel::updateExcelSheets(list, *model->excelRibbonModel);
    ExcelRowNavigator box(model->allRibbonProvider, model->excelIndexProvider);
    EXPECT_EQ(box.counterText(), QStringLiteral("1 / 12"));
    // Rows count from 1. A row past either end is moved to the nearest valid one, 40 to 12 and 0
    // to 1, and the bound text follows to that row.
    box.goTo(40);
    EXPECT_EQ(box.counterText(), QStringLiteral("12 / 12"));
    EXPECT_EQ(std::get<TextRibbonModel>(list.getLastState().first()->ribbonViewModel->getLastState()).content, QStringLiteral("row 12"));
    box.goTo(0);
    EXPECT_EQ(box.counterText(), QStringLiteral("1 / 12"));
    box.next();
    box.next();
    // Two steps from row 1 lead to row 3. The text is the first element because it comes before
    // the data source in the label.
    EXPECT_EQ(std::get<TextRibbonModel>(list.getLastState().first()->ribbonViewModel->getLastState()).content, QStringLiteral("row 3"));
    model->invalidate();
}

// The step buttons are white circles whose ring is black while they can step and in the board
// colour when not; the counter sits in a grey-bordered box.
TEST_F(ExcelBindingWidgets, RowBoxStepButtonsAreRingedCirclesAndTheCounterIsBoxed)
{
    kit::setAssetRoot(QStringLiteral(QV_APP_DIR));
    const auto assetsBack = qScopeGuard([] { kit::setAssetRoot({}); });
    TextRibbonModel text = plainText();
    text.excelFileName = QStringLiteral("rows.csv");
    text.excelColumnName = QStringLiteral("name");
    text.excelColumCoordinate = QStringLiteral("A");
    auto model = std::make_shared<EditorBoardModel>(QSizeF(1200, 800), source(), label({text, source()}));
    EditAllRibbonExcel::updateExcelSheets(*model->allRibbonProvider, *model->excelRibbonModel);
    ExcelRowNavigator box(model->allRibbonProvider, model->excelIndexProvider);
    box.resize(int(std::round(uiRatio(200))), int(std::round(uiRatio(52))));
    box.show();
    QCoreApplication::processEvents();
    const QColor black = QColor::fromRgba(kBlackColor), board = QColor::fromRgba(kBoardColor);
    // Compares with a margin of 40 per channel, because a soft-edged ring blends with what lies
    // next to it and its colour is not exact.
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
    };
    struct Case {
        const char* name;
        int row;
        QColor previousRing, nextRing;
    };
    // The sheet has 12 rows. At row 1 only the way back is closed, at row 12 only the way on, and
    // in between both rings are black.
    for (const Case& c : {Case{"first row", 1, board, black}, Case{"middle", 5, black, black}, Case{"last row", 12, black, board}}) {
        SCOPED_TRACE(c.name);
        box.goTo(c.row);
        for (auto [button, ring] : {std::pair{box.previousButton(), c.previousRing}, std::pair{box.nextButton(), c.nextRing}}) {
            const QImage drawn = drawnLarge(button);
            // The image is eight times larger, so this pixel lies within the first quarter of a
            // widget pixel, in the corner that a circle leaves empty.
            EXPECT_EQ(qAlpha(drawn.pixel(1, 1)), 0) << "the corner is drawn: not round";
            // Halfway across and a quarter of a widget pixel down, where the top of the ring runs.
            const QColor top = drawn.pixelColor(drawn.width() / 2, 2);
            EXPECT_TRUE(near(top, ring)) << "ring " << top.name().toStdString();
            // A tenth of the height down is past the thin ring but still far from the middle of
            // the button, so the fill itself is read.
            const QColor fill = drawn.pixelColor(drawn.width() / 2, drawn.height() / 10);
            EXPECT_EQ(fill.rgb(), QColor(Qt::white).rgb()) << "fill " << fill.name().toStdString();
        }
    }
    const QImage counter = box.counter()->grab().toImage();
    // Samples the middle of the left edge and then of the top edge, where the box's border runs.
    EXPECT_EQ(QColor(counter.pixel(0, counter.height() / 2)).rgb(), QColor::fromRgba(kColorGreyAEAEAE).rgb());
    EXPECT_EQ(QColor(counter.pixel(counter.width() / 2, 0)).rgb(), QColor::fromRgba(kColorGreyAEAEAE).rgb());
    model->invalidate();
}

TEST_F(ExcelBindingWidgets, RowChooserClampsTypedRowsAndCancelKeepsTheRow)
{
    struct Case {
        const char* name;
        QString typed;
        bool ok;
        // Empty when the callback must not run at all, which is different from confirming the old
        // row.
        std::optional<int> confirmed;
    };
    const Case cases[] = {
        {"OK at once keeps the row", QString(), true, 5},
        {"40 of 12 becomes 12", QStringLiteral("40"), true, 12},
        {"cancel after typing", QStringLiteral("7"), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<int> confirmed;
        // Opens on row 5 of 12. An untouched field must therefore confirm 5.
        ExcelIndexDialog chooser(5, 12, [&](int row) { confirmed = row; }, {});
        if (!c.typed.isEmpty()) {
            QLineEdit* field = chooser.field()->input()->field();
            // Typing has to replace the row that is already there; otherwise the digits would be
            // added to the 5.
            field->selectAll();
            QTest::keyClicks(field, c.typed);
        }
        // The casts give both buttons a common type, which the conditional expression needs.
        QTest::mouseClick(c.ok ? static_cast<QWidget*>(chooser.okButton()) : static_cast<QWidget*>(chooser.cancelButton()), Qt::LeftButton);
        EXPECT_EQ(confirmed, c.confirmed);
    }
    ExcelIndexDialog first(1, 12, {}, {});
    // Stepping down at row 1 stays at 1, the lower end of the range that the typed 40 tests at the
    // top.
    first.field()->input()->minus();
    EXPECT_EQ(first.workingValue(), 1);
}

} // namespace

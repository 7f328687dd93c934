/*
 * Builds spreadsheet-bound elements and fits them into the label. addNewExcelBindWidget turns
 * column entries into models, adds them to the list in one call and lets riseIntoLabel lift the
 * new stack. bindExcelToRibbon rewrites a matching element in place, or deletes it and sends one
 * entry through addNewExcelBindWidget with a fixed place and the old tag. Two units meet here:
 * models are made in millimetres from the label's corner, while the frames of existing views are
 * in board dots, so the label's top or left is taken off before converting and added when going
 * back.
 */
#include "pages/edit/provider/excel/edit_all_ribbon_excel_dialog.h"

#include "pages/edit/models/base/record_support.h"
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/excel/edit_all_ribbon_excel.h"
#include "pages/edit/provider/excel/edit_excel_ribbon_view_model.h"
#include "pages/edit/provider/excel/excel_text_measure.h"
#include "pages/edit/provider/excel/excel_tool.h"

#include <algorithm>
#include <limits>

using ExcelTextMeasure::dotsToMm;

namespace EditAllRibbonExcelDialog {

namespace {

// Position and size are in millimetres from the label's corner. Each call draws a new UUID, so two
// texts made from the same column remain distinct records.
TextRibbonModel newText(double x, double y, double width, double height, const QString& content)
{
    TextRibbonModel text;
    text.x = x;
    text.y = y;
    text.width = width;
    text.height = height;
    text.content = content;
    text.fontSize = 3;
    text.font = QString();
    text.isBold = false;
    text.textAlignment = 0;
    text.textDir = 0;
    text.isObliqueness = false;
    text.rotation = 0;
    text.wordSpacing = 0;
    text.lineSpacing = 0;
    text.isUnderline = false;
    text.isStrikethrough = false;
    text.antiWhite = false;
    text.angel = 0;
    text.isLock = false;
    text.ribbonUUID = RecordSupport::newUUID();
    return text;
}

// A column-name label at (x, y) mm: the name and a colon, unbound.
EditRibbonBaseModel columnNameLabel(double x, double y, const NewColumCellModel& entry, bool newExcelPreview, double* width)
{
    const QString content = entry.colName + QStringLiteral(":");
    // Measured with the same pixel size as a bound text's value, so name and value match in
    // height. The width gets 5% to spare: a name measuring 20 mm becomes 21 mm wide. The caller
    // gets that width back to move the bound element clear of the name.
    const QSizeF size = ExcelTextMeasure::measure(content, ExcelTextMeasure::kTextPixels);
    *width = dotsToMm(size.width()) * 1.05;
    EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(newText(x, y, *width, dotsToMm(size.height()), content));
    wrapper.isPreview = true;
    wrapper.newExcelPreview = newExcelPreview;
    // changeNewRibbonType finds the bound element of this label by comparing this index.
    wrapper.newExcelIndedx = entry.colIndex;
    wrapper.newExcelColName = true;
    return wrapper;
}

// The three fields belong together: the file name is what the file-name tests look at, and the
// letters are what indexExcelRow uses to pick the cell of a row.
template <class Model>
void setBinding(Model& model, const QString& fileName, const QString& name, const QString& letters)
{
    model.excelFileName = fileName;
    model.excelColumnName = name;
    model.excelColumCoordinate = letters;
}

// Reads the sheet's first row whether or not it is chosen as a header. An index past that row's
// end gives an empty name: in a row of 3 cells, column 3 is already outside.
QString firstRowName(const ExcelSheetModel& sheet, int column)
{
    if (sheet.cells.isEmpty() || column < 0 || column >= sheet.cells.first().rowDataList.size())
        return {};
    return sheet.cells.first().rowDataList[column].value.value_or(QString());
}

} // namespace

void addNewExcelBindWidget(EditAllRibbon& list, bool isPreview, const QRectF& labelBgRect,
                           const QList<NewColumCellModel>& entries, const NewBindOptions& options)
{
    const auto source = EditAllRibbonExcel::getExcelModel(list);
    if (!source || !ExcelRibbonModelEX::getExcelSelectSheetModel(*source))
        return;
    const std::optional<QRectF>& printable = options.eEffectivePrintingRect;

    // The start height is settled in three steps, each overriding the one before: the printable
    // top, the foot of the lowest element, the place of a replaced element.
    double y = printable ? dotsToMm(printable->top()) : 0;
    bool any = false;
    double lowest = 0;
    for (const auto& view : list.getLastState()) {
        if (view->typeEnum() == RibbonType::excel)
            continue;
        const EditRibbonLocationModel frame = view->localtionViewModel()->getLastState();
        // The first element's foot is taken as it is, because comparing it with the initial 0
        // would lose a foot that lies above the board's origin. In line with the step below, a
        // foot at 160 with the label's top at 40 gives 120 dots, then converted.
        lowest = any ? std::max(lowest, frame.y + frame.height) : frame.y + frame.height;
        any = true;
    }
    if (any)
        y = dotsToMm(lowest - labelBgRect.top());
    if (options.rect)
        y = options.rect->top();

    QList<EditRibbonBaseModel> wrappers;
    for (const NewColumCellModel& entry : entries) {
        // Set anew for each entry, since a column-name label moves x to the right for its own row
        // only.
        double x = printable ? dotsToMm(printable->left()) : 0;
        if (options.rect)
            x = options.rect->left();
        const QString& value = entry.colValue;
        const QString letters = ExcelTool::columnIndexToLetter(entry.colIndex).value_or(QString());
        const BindDataTypeModel& choice = entry.bindDataTypeModel;

        if (options.needColName) {
            double width = 0;
            wrappers.append(columnNameLabel(x, y, entry, options.newExcelPreview, &width));
            x += width;
        }

        RibbonModel model;
        double height = 0;
        switch (choice.type) {
        case RibbonType::text: {
            const QSizeF size = ExcelTextMeasure::measure(value, ExcelTextMeasure::kTextPixels);
            double width = 0;
            // With a printable area the text runs to the label's right edge: on a 50 mm label, x =
            // 12 gives 38 mm. Otherwise it gets twice the measured width, and an empty value,
            // which measures 0, gets four times the text height so that the box still has a width.
            if (printable)
                width = dotsToMm(labelBgRect.width()) - x;
            else
                width = size.width() > 0 ? 2 * dotsToMm(size.width()) : 2 * 2 * dotsToMm(size.height());
            height = dotsToMm(size.height());
            TextRibbonModel text = newText(x, y, width, height, value);
            setBinding(text, source->fileName, entry.colName, letters);
            model = text;
            break;
        }
        case RibbonType::qrcode: {
            QrRibbonModel qr;
            qr.x = x;
            qr.y = y;
            // PDF417 is a wide, low symbol and gets 15 by 4.5 mm; the other 2-D codes start as a
            // 10 mm square.
            const bool pdf417 = choice.code == int(QrcodeEncodingType::pdf417);
            qr.width = pdf417 ? 15 : 10;
            qr.height = pdf417 ? 4.5 : 10;
            qr.content = value;
            qr.encodingType = choice.code;
            qr.isLock = false;
            qr.rotation = 0;
            qr.ribbonUUID = RecordSupport::newUUID();
            setBinding(qr, source->fileName, entry.colName, letters);
            height = qr.height;
            model = qr;
            break;
        }
        case RibbonType::barcode: {
            const QSizeF size = ExcelTextMeasure::measure(value, ExcelTextMeasure::kBarcodePixels);
            BarcodeRibbonModel barcode;
            barcode.x = x;
            barcode.y = y;
            // Never narrower than 20 mm: a value measuring 12 mm gives 20, one measuring 34 mm
            // gives 34.
            barcode.width = std::max(dotsToMm(size.width()), 20.0);
            barcode.height = 10;
            barcode.content = value;
            barcode.codeString = QString();
            barcode.rotation = 0;
            barcode.encondingType = choice.code;
            barcode.fontSize = 2.4;
            barcode.isLock = false;
            barcode.style = 2;
            barcode.wordSpacing = 0;
            barcode.ribbonUUID = RecordSupport::newUUID();
            setBinding(barcode, source->fileName, entry.colName, letters);
            height = 10;
            model = barcode;
            break;
        }
        default:
            continue;
        }
        // The next entry starts right at this one's foot, without a gap: from y = 5, a text 4 mm
        // high and a QR code of 10 mm put the third entry at 19.
        y += height;

        EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(model);
        // -1 asks for no particular tag. Any other value is the tag of the element being replaced,
        // kept so that code holding that tag finds the new element.
        if (choice.tagretRibbonTag != -1) {
            wrapper.tag = choice.tagretRibbonTag;
            wrapper.useOrignalTag = true;
        }
        // These marks are what getNewAddExcelBindRibbon and the label matching by column index go
        // by.
        if (isPreview) {
            wrapper.isPreview = true;
            wrapper.newExcelPreview = options.newExcelPreview;
            wrapper.newExcelIndedx = entry.colIndex;
        }
        wrappers.append(wrapper);
    }
    list.addNewRibbon(wrappers, false, false, labelBgRect);
    // Runs after the adding, as it reads the frames of views already in the list. A replacement
    // has to stay at the place it was given; changeNewRibbonType calls the rise itself once the
    // stack is laid out again.
    if (!options.rect)
        riseIntoLabel(list, labelBgRect, printable);
}

void riseIntoLabel(EditAllRibbon& list, const QRectF& labelBgRect, const std::optional<QRectF>& printable)
{
    EditRibbonViews stack = EditAllRibbonExcel::getNewAddExcelBindRibbon(list);
    stack += EditAllRibbonExcel::getNewAddExcelColumNaneRibbon(list);
    if (stack.isEmpty())
        return;
    // A printer the catalogue does not know gives no printable area: the label's edges hold.
    const bool area = printable && !printable->isEmpty();
    // The printable area is measured from the label's corner and the frames from the board's, so
    // the label's top is added to both limits.
    const double limitTop = labelBgRect.top() + (area ? printable->top() : 0);
    const double limitBottom = labelBgRect.top() + (area ? printable->bottom() : labelBgRect.height());
    double top = std::numeric_limits<double>::infinity();
    double bottom = -top;
    for (const auto& view : stack) {
        const EditRibbonLocationModel frame = view->localtionViewModel()->getLastState();
        top = std::min(top, frame.y);
        bottom = std::max(bottom, frame.y + frame.height);
    }
    // The overhang at the foot, but no more than the free space at the top. With limits 50 and
    // 450, a stack from 300 to 500 rises by 50; one from 60 to 500 rises by only 10 and still ends
    // past the foot. Zero or less means it fits or has no room to rise, and the stack is never
    // moved down.
    const double lift = std::min(bottom - limitBottom, top - limitTop);
    if (!(lift > 0))
        return;
    for (const auto& view : stack)
        view->localtionViewModel()->updateDY(-lift);
}

// Works as a switch for each ticked entry: without a label it gets one, with a label it loses it.
// Deletions and new labels are gathered and applied after the loop, so the lookups by tag see an
// unchanged list.
void checkAddColNameRibbon(EditAllRibbon& list, const QRectF& effectivePrintingRect, const QRectF& labelBgRect,
                           const QList<NewColumCellModel>& entries)
{
    QList<int> remove;
    QList<EditRibbonBaseModel> labels;
    for (const NewColumCellModel& entry : entries) {
        if (!entry.select || entry.newRibbonTags.isEmpty())
            continue;
        EditRibbonViews named;
        std::shared_ptr<EditRibbonBaseWidget> bound;
        for (const auto& view : list.getAllRibbonWidget(entry.newRibbonTags.values())) {
            if (view->baseModel.newExcelColName)
                named.append(view);
            else if (!bound)
                bound = view;
        }
        if (!bound)
            continue;
        RibbonLocaltionViewModel* frame = bound->localtionViewModel();
        // A copy from before the move; the width sums below count on the old x and width.
        const EditRibbonLocationModel before = frame->getLastState();
        // A text runs to the label's right edge, as one made with its name does: it gives the
        // name's room from its own width, and takes it back with the name, instead of passing
        // the edge.
        const bool text = bound->typeEnum() == RibbonType::text;
        const double right = labelBgRect.right();
        if (named.isEmpty()) {
            double width = 0;
            labels.append(columnNameLabel(dotsToMm(effectivePrintingRect.left()), dotsToMm(before.y - labelBgRect.top()),
                                          entry, true, &width));
            const double dx = ExcelTextMeasure::mmToDots(width);
            frame->updateDX(dx);
            // Example with the right edge at 400: a text at x = 10, 390 wide, moved by 60 would
            // end at 460, so its width becomes 330. When the name leaves no room at all, the width
            // is left alone instead of turning zero or negative. Codes are moved but keep their
            // size.
            const double room = right - (before.x + dx);
            if (text && before.x + dx + before.width > right && room > 0)
                frame->updateW(room);
        } else {
            remove.append(named.first()->tag());
            const double left = labelBgRect.left() + effectivePrintingRect.left();
            frame->updateLeft(left);
            // The reverse step: a text at 70, 330 wide, goes back to left = 10 and widens to 390.
            // One dot of slack lets a text that ends a fraction short of the edge still count as
            // reaching it; a shorter one keeps its width.
            if (text && before.x + before.width >= right - 1 && right > left)
                frame->updateW(right - left);
        }
    }
    if (!remove.isEmpty())
        list.deleteRibbon(remove);
    if (!labels.isEmpty())
        list.addNewRibbon(labels, false, false, labelBgRect);
}

// A missing data source, sheet or element ends the call before anything is changed.
void bindExcelToRibbon(EditAllRibbon& list, const BindDataTypeModel& choice, int column, bool isPreview, int tag,
                       bool newExcelPreview)
{
    const auto source = EditAllRibbonExcel::getExcelModel(list);
    const auto sheet = source ? ExcelRibbonModelEX::getExcelSelectSheetModel(*source) : std::nullopt;
    if (!sheet)
        return;
    const QString value =
        EditAllRibbonExcel::getExcelRowModel(list, column, source->firstRowSelected ? 1 : 0).value.value_or(QString());
    const QString name = firstRowName(*sheet, column);
    const QString letters = ExcelTool::columnIndexToLetter(column).value_or(QString());
    const auto view = list.getTapRibbon(tag);
    if (!view)
        return;

    if (!EditAllRibbonExcel::checkBindTypeEqual(choice, *view)) {
        // A list whose label rectangle has neither width nor height yet falls back on the one the
        // view was made with; the frame cannot be related to the label otherwise.
        QRectF label = list.getLabelBgRect();
        if (label.isNull())
            label = view->initLabelBgRect;
        // Read before the deletion, as the replacement takes its place from it.
        const EditRibbonLocationModel frame = view->localtionViewModel()->oringalLocationModel(label);
        list.deleteRibbon({tag}, false);
        NewColumCellModel entry;
        entry.colName = name;
        entry.colValue = value;
        entry.colIndex = column;
        entry.colNumber = column + 1;
        entry.bindDataTypeModel = {column, choice.type, choice.code, tag};
        NewBindOptions options;
        options.newExcelPreview = newExcelPreview;
        // addNewExcelBindWidget uses only the left and top of this rectangle; the new kind brings
        // its own size. No printable area is passed, so a replacing text gets the width derived
        // from its value: 8 mm measured gives 16 mm.
        options.rect = QRectF(frame.x, frame.y, frame.width, frame.height);
        addNewExcelBindWidget(list, isPreview, label, {entry}, options);
        return;
    }

    RibbonModel model = view->ribbonViewModel->getLastState();
    std::visit(
        [&](auto& record) {
            // Decided at compile time for each model kind: those with both a column coordinate and
            // a content are rebound, the others pass through unchanged. Place, size and style are
            // not touched, and the altered copy takes effect only through updateModel below.
            if constexpr (requires { record.excelColumCoordinate; record.content; }) {
                record.content = value;
                setBinding(record, source->fileName, name, letters);
            }
        },
        model);
    view->ribbonViewModel->updateModel(model);
}

} // namespace EditAllRibbonExcelDialog

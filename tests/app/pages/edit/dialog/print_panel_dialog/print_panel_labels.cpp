/*
 * Builds the templates and elements that the print panel's tests print. The element functions set
 * explicit frames and values on otherwise default models; label() then wraps the elements and
 * stores them as JSON in the template.
 */
#include "print_panel_labels.h"

#include "pages/edit/models/model_make_tool.h"
#include "pages/edit/models/model_transform_tool.h"

namespace PrintPanelLabels {

TemplateModel label(const QList<RibbonModel>& elements, qint64 rotation)
{
    TemplateModel model = makeTemplateModel(QStringLiteral("Shelf"));
    model.width = 50;
    model.height = 30;
    model.rotation = rotation;
    QList<EditRibbonBaseModel> wrappers;
    for (const RibbonModel& element : elements)
        wrappers.append(ribbonTransformTool().getRibbonBaseModel(element));
    // Layer order follows the argument order; it must be set before the wrappers are serialized
    // below.
    for (int i = 0; i < wrappers.size(); ++i)
        wrappers[i].position = i;
    model.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    return model;
}

// Frames start at the top left, so half the size is subtracted: centre {25, 5} with size {10, 10}
// gives x 20, y 0, touching the top edge.
RibbonModel code(bool twoD, int type, const QString& content, QPointF centreMm, QSizeF mm, int rotation)
{
    const auto placed = [&](auto m) {
        m.x = centreMm.x() - mm.width() / 2;
        m.y = centreMm.y() - mm.height() / 2;
        m.width = mm.width();
        m.height = mm.height();
        m.rotation = rotation;
        m.content = content;
        return m;
    };
    if (twoD) {
        QrRibbonModel m = makeQrModel();
        m.encodingType = type;
        return placed(m);
    }
    // The same `type` number is read here as a barcode encoding, not a 2-D one.
    BarcodeRibbonModel m = makeBarcodeModel();
    m.encondingType = type;
    return placed(m);
}

TextRibbonModel text(const QString& content)
{
    TextRibbonModel text;
    text.x = 2;
    text.y = 2;
    text.width = 46;
    text.height = 10;
    text.fontSize = 4;
    text.content = content;
    return text;
}

// Starts at 15 mm, below text(), which ends at 2 + 10 = 12 mm, so both fit on one label.
SerialRibbonModel serial()
{
    SerialRibbonModel serial;
    serial.x = 2;
    serial.y = 15;
    serial.width = 40;
    serial.height = 12;
    serial.fontSize = 6;
    serial.startValue = QStringLiteral("1");
    serial.incrementValue = 1;
    return serial;
}

ExcelRibbonModel excel(int rows, bool firstRowSelected)
{
    ExcelRibbonModel excel;
    excel.fileName = QStringLiteral("rows.csv");
    // Selected rows count from 1: three rows give 1, 2, 3, and zero gives none.
    for (int i = 1; i <= rows; ++i)
        excel.seletedIndexs.append(i);
    excel.firstRowSelected = firstRowSelected;
    return excel;
}

} // namespace PrintPanelLabels

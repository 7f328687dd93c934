/*
 * Builds small labels whose elements are bound to spreadsheet columns, for tests to work on. The
 * free functions produce the spreadsheet source and single elements; BoundLabel wraps them,
 * numbers them, stores them as JSON in the label and opens the label through a template view model
 * and an element list. Tests then look elements up by tag, which follows the order in which they
 * were passed in. The destructor takes down the list and the shared entry kept under the label's
 * localUUID.
 */
#include "bound_label_fixture.h"

#include "pages/edit/provider/edit_tap_ribbon_view_model.h"
#include "pages/edit/provider/excel/excel_tool.h"
#include "pages/edit/provider/ribbon/ribbon_view_models.h"

namespace BoundLabelFixture {

ExcelRibbonModel source(const QList<QStringList>& rows, bool header, const QString& fileName)
{
    ExcelRibbonModel model;
    model.fileName = fileName;
    model.md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
    model.sheetModelList = {ExcelTool::sheetModel(QStringLiteral("Sheet1"), rows)};
    model.sheetName = QStringLiteral("Sheet1");
    model.firstRowSelected = header;
    // Row indexes count from the top of the sheet, header included: three rows give 1, 2 with a
    // header and 0, 1, 2 without.
    for (int r = header ? 1 : 0; r < rows.size(); ++r)
        model.seletedIndexs.append(r);
    return model;
}

TextRibbonModel boundText(const QString& letters, const QString& column, double y)
{
    TextRibbonModel text;
    text.x = 2;
    text.y = y;
    text.width = 40;
    text.height = 6;
    text.fontSize = 4;
    text.content = QStringLiteral("old");
    text.excelFileName = QStringLiteral("rows.csv");
    text.excelColumnName = column;
    text.excelColumCoordinate = letters;
    return text;
}

BarcodeRibbonModel boundBarcode(const QString& letters, const QString& column, int symbology, double y)
{
    BarcodeRibbonModel barcode;
    barcode.x = 2;
    barcode.y = y;
    barcode.width = 40;
    barcode.height = 12;
    barcode.encondingType = symbology;
    barcode.content = QStringLiteral("0");
    barcode.excelFileName = QStringLiteral("rows.csv");
    barcode.excelColumnName = column;
    barcode.excelColumCoordinate = letters;
    return barcode;
}

// Sets no spreadsheet fields, unlike boundText and boundBarcode, so it serves as an unbound
// element beside them.
QrRibbonModel qr(double x, double y)
{
    QrRibbonModel code;
    code.x = x;
    code.y = y;
    code.width = 8;
    code.height = 8;
    code.encodingType = 1;
    code.content = QStringLiteral("qr");
    return code;
}

BoundLabel::BoundLabel(const QList<RibbonModel>& elements, const std::optional<ExcelRibbonModel>& excel, double w, double h)
{
    RibbonViewModels::registerAll();
    document0 = makeTemplateModel(QStringLiteral("Bound"));
    document0.width = w;
    document0.height = h;
    document0.rotation = 0;
    QList<EditRibbonBaseModel> wrappers;
    for (const RibbonModel& element : elements)
        wrappers.append(ribbonTransformTool().getRibbonBaseModel(element));
    if (excel) {
        EditRibbonBaseModel wrapper = ribbonTransformTool().getRibbonBaseModel(*excel);
        wrapper.ribbonModelx = RibbonAttachment{RibbonModel(*excel)};
        wrappers.append(wrapper);
    }
    // Tags are one above positions, and the spreadsheet was appended last: with two elements they
    // get 1 and 2 and it gets 3. Numbering must come before the JSON is made, so that the JSON and
    // the list's key agree.
    for (int i = 0; i < wrappers.size(); ++i) {
        wrappers[i].position = i;
        wrappers[i].tag = i + 1;
        wrappers[i].useOrignalTag = true;
    }
    document0.ribbonData = ribbonTransformTool().getRibbonBaseModelToJson(wrappers);
    document = std::make_shared<EditTemplateViewModel>(document0);
    // Must precede getLabelBgRect below, otherwise the list's key would receive the centred
    // rectangle instead of one at the origin.
    document->updateAppointedLT(0, 0);
    list = std::make_shared<EditAllRibbon>(EditAllRibbonKey{document0.localUUID,
                                                            std::make_shared<const QList<EditRibbonBaseModel>>(wrappers),
                                                            document->getLabelBgRect(), std::nullopt});
    // Captures its own shared pointer to the document, so the getter stays valid without referring
    // to this object.
    list->templateViewModelGetter = [doc = document] { return doc; };
    list->state();
}

BoundLabel::~BoundLabel()
{
    list->dispose();
    // The provider is not a member, so its entry for this label would not go away with the object.
    editTapRibbonViewModelProvider().remove(document0.localUUID);
}

TemplateModel BoundLabel::label() const
{
    return document0;
}

// The tag must belong to an element in the list, because the lookup result is dereferenced at
// once.
RibbonModel BoundLabel::modelOf(int tag)
{
    return list->getTapRibbon(tag)->ribbonViewModel->getLastState();
}

QString BoundLabel::contentOf(int tag)
{
    const RibbonModel model = modelOf(tag);
    return std::visit(
        [](const auto& record) -> QString {
            // Decided at compile time for each model type: one without a content field yields an
            // empty string, which a caller cannot tell from empty content.
            if constexpr (requires { record.content; })
                return record.content;
            return {};
        },
        model);
}

EditRibbonLocationModel BoundLabel::frameMM(int tag)
{
    return list->getTapRibbon(tag)->localtionViewModel()->oringalLocationModel(list->getLabelBgRect());
}

} // namespace BoundLabelFixture

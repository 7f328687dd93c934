#pragma once
// A label bound to a spreadsheet for the binding tests: the document at the board's origin (as in
// the binding dialog and the print panel), its element list with the spreadsheet element carrying
// the parsed sheet, and the rows given as cell texts (row 0 the header when `header`).
#include "pages/edit/models/model_transform_tool.h"
#include "pages/edit/provider/edit_all_ribbon.h"
#include "pages/edit/provider/edit_template_view_model.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace BoundLabelFixture {

// The data source of those rows, every row after the header chosen.
ExcelRibbonModel source(const QList<QStringList>& rows, bool header = true, const QString& fileName = QStringLiteral("rows.csv"));

TextRibbonModel boundText(const QString& letters, const QString& column, double y = 2);
BarcodeRibbonModel boundBarcode(const QString& letters, const QString& column, int symbology = 1, double y = 12);
QrRibbonModel qr(double x, double y);

struct BoundLabel {
    // Elements in layer order, then the spreadsheet element when `excel` is given.
    BoundLabel(const QList<RibbonModel>& elements, const std::optional<ExcelRibbonModel>& excel, double w = 50, double h = 30);
    ~BoundLabel();

    TemplateModel label() const;
    EditRibbonViews views() { return list->getLastState(); }
    RibbonModel modelOf(int tag);
    QString contentOf(int tag);
    EditRibbonLocationModel frameMM(int tag);

    TemplateModel document0;
    std::shared_ptr<EditTemplateViewModel> document;
    std::shared_ptr<EditAllRibbon> list;
};

} // namespace BoundLabelFixture

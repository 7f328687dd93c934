#pragma once
// Labels for the print panel's tests: 50 × 30 mm, plain, numbered by a serial element, or bound
// to a spreadsheet data source.
#include "pages/edit/models/base/template_model.h"
#include "pages/edit/models/ribbon/ribbon_model.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace PrintPanelLabels {

// A label of those elements, in layer order; a fresh localUUID.
TemplateModel label(const QList<RibbonModel>& elements, qint64 rotation = 90);
TextRibbonModel text(const QString& content);
SerialRibbonModel serial();
ExcelRibbonModel excel(int rows, bool firstRowSelected = true);
// A new barcode (or 2-D code when `twoD`) of encoding `type` as the editor stores it: its own,
// unturned frame of `mm` centred on `centreMm`, and the turn.
RibbonModel code(bool twoD, int type, const QString& content, QPointF centreMm, QSizeF mm, int rotation);

} // namespace PrintPanelLabels

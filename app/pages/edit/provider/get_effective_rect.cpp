/*
 * Works out the rectangle a printer can print on a label, in dots at 203 to the inch. The free
 * function does the geometry, in a frame where the print width runs across; the holder's build
 * feeds it the printer model found for the document's device.
 */
#include "pages/edit/provider/get_effective_rect.h"

#include "pages/edit/models/base/template_model_ex.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"

#include <utility>

namespace {

double dots(double mm)
{
    // An inch is 25.4 mm, so 50.8 mm gives 406 dots.
    return mm / 25.4 * 203;
}

} // namespace

QRectF getEffectiveRect(const TemplateModel& document, const std::optional<PrinterInfoModel>& printer)
{
    if (!printer)
        return {};
    const QSizeF size = TemplateModelEX::getLabelSize(document);
    double w = size.width();
    double h = size.height();
    double wmm = document.width;
    double hmm = document.height;
    // At 0 and 180 the print width runs along the label's height: work in the swapped frame.
    const bool across = document.rotation == 0 || document.rotation == 180;
    if (across) {
        std::swap(w, h);
        std::swap(wmm, hmm);
    }
    // A model that names no print width prints the whole label across.
    const double printable = dots(printer->maxWidth > 0 ? std::min(printer->maxWidth, wmm) : wmm);
    // Centres the printable width: a w of 400 with 384 printable gives left 8 and right 392.
    const double left = (w - printable) / 2;
    const double right = left + printable;

    // The total margin of both ends; any unit but mm counts as a percentage of h, so 10 on 400
    // gives 40, hence top 20 and bottom 380.
    const double margin = printer->effectivePrintingHeightUnit == QStringLiteral("mm")
                              ? dots(printer->effectivePrintingHeightValue)
                              : h * printer->effectivePrintingHeightValue / 100;
    double top = margin / 2;
    double bottom = h - margin / 2;
    // The first entry with exactly this height in mm replaces the margin by a centred print
    // length.
    for (const PrintingHeightList& entry : printer->printingHeightList) {
        if (entry.labelHeight == hmm) {
            const double length = dots(entry.printHeight);
            top = (h - length) / 2;
            bottom = top + length;
            break;
        }
    }
    // Turns the swapped frame back, so x runs along the label's width again.
    if (across)
        return QRectF(QPointF(top, left), QPointF(bottom, right));
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF GetEffectiveRect::build()
{
    return getEffectiveRect(m_document, printerCatalogueLookup().getPrinterInfoModel(m_document.device));
}

GetEffectiveRectFamily& getEffectiveRectProvider()
{
    static GetEffectiveRectFamily family([](const TemplateModel& key) { return std::make_shared<GetEffectiveRect>(key); });
    return family;
}

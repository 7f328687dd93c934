#include "pages/edit/provider/edit_template_view_model.h"

#include "pages/edit/models/base/template_model_bounds.h"
#include "pages/edit/models/base/template_model_ex.h"
#include "pages/edit/provider/printer_catalogue_lookup.h"

#include <cmath>

TemplateModel EditTemplateViewModel::build()
{
    return TemplateModelBounds::bounded(m_key);
}

void EditTemplateViewModel::updateModel(const TemplateModel& model)
{
    setState(TemplateModelBounds::bounded(model));
}

void EditTemplateViewModel::updateRotation()
{
    change([](TemplateModel& d) {
        d.rotation = d.rotation + 90 < 360 ? d.rotation + 90 : 0;
        std::swap(d.width, d.height);
    });
}

void EditTemplateViewModel::updatePrintRotation(qint64 rotation)
{
    change([rotation](TemplateModel& d) { d.rotation = rotation; });
}

void EditTemplateViewModel::updataLabelSize(double widthMM, double heightMM)
{
    change([=](TemplateModel& d) {
        d.width = TemplateModelBounds::side(widthMM);
        d.height = TemplateModelBounds::side(heightMM);
    });
}

void EditTemplateViewModel::updataDevice(const QString& device)
{
    change([&device](TemplateModel& d) { d.device = device; });
}

void EditTemplateViewModel::updatBgColorImgStr(const QString& bgColorImgStr)
{
    change([&bgColorImgStr](TemplateModel& d) { d.bgColorImgStr = bgColorImgStr; });
}

void EditTemplateViewModel::updateAppointedLT(double left, double top)
{
    m_appointedLeft = left;
    m_appointedTop = top;
}

QSizeF EditTemplateViewModel::getLabelSize()
{
    return TemplateModelEX::getLabelSize(state());
}

QSizeF EditTemplateViewModel::getLabelSizeMM()
{
    return TemplateModelEX::getLabelSizeMM(state());
}

QSizeF EditTemplateViewModel::getLabelBoradExpansionUISize()
{
    return TemplateModelEX::getLabelBoradExpansionUISize(state());
}

QRectF EditTemplateViewModel::getLabelBgRect()
{
    QRectF rect = TemplateModelEX::getLabelBgRect(state());
    if (m_appointedLeft != -1)
        rect.moveLeft(m_appointedLeft);
    if (m_appointedTop != -1)
        rect.moveTop(m_appointedTop);
    return rect;
}

SizeEX::ZoomResult EditTemplateViewModel::getLabelScaleZoomInBoard(std::optional<QSizeF> editorSize)
{
    SizeEX::ZoomResult fit = TemplateModelEX::getLabelScaleZoomInBoard(state(), editorSize);
    // A label of zero or unreadable size would give an infinite or NaN zoom to the whole board.
    if (!std::isfinite(fit.scale) || fit.scale <= 0) {
        fit.scale = 1;
        fit.newSize = getLabelSize();
    }
    return fit;
}

QRectF EditTemplateViewModel::getEffectivePrintingRect()
{
    const TemplateModel& current = state();
    // Only the label's size, turn and printer decide the area: it is kept until one of them
    // changes, instead of keying the lookup by the whole document (its elements) at every paint.
    // The printer's model is read from the catalogue each time, so that a list arriving later
    // (the service's after the bundled one) finds the area again.
    Printable key;
    key.label.width = current.width;
    key.label.height = current.height;
    key.label.rotation = current.rotation;
    key.label.device = current.device;
    key.printer = printerCatalogueLookup().getPrinterInfoModel(current.device);
    if (m_printable && m_printable->label.width == key.label.width && m_printable->label.height == key.label.height
        && m_printable->label.rotation == key.label.rotation && m_printable->label.device == key.label.device
        && m_printable->printer == key.printer)
        return m_printable->area;
    auto& family = getEffectiveRectProvider();
    state::Subscription next = family.watch(key.label, [](const QRectF&) {});
    // Found again from the list as it is now: a holder kept alive by another tab may hold an
    // area found in an earlier list.
    const auto holder = family.read(key.label);
    holder->invalidate();
    key.area = holder->state();
    m_effectiveRect = std::move(next);
    m_printable = std::move(key);
    return m_printable->area;
}

TemplateModel EditTemplateViewModel::getTemplateModel(const std::optional<QString>& ribbonData)
{
    TemplateModel copy = state();
    copy.localUUID = RecordSupport::newUUID();
    if (ribbonData)
        copy.ribbonData = *ribbonData;
    return copy;
}

EditTemplateViewModelFamily& editTemplateViewModelProvider()
{
    static EditTemplateViewModelFamily family(
        [](const TemplateModel& key) { return std::make_shared<EditTemplateViewModel>(key); }, state::Lifetime::KeepAlive);
    return family;
}

#include "pages/edit/provider/edit_template_view_model.h"

#include "pages/edit/models/base/template_model_bounds.h"
#include "pages/edit/models/base/template_model_ex.h"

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
    TemplateModel key;
    key.width = current.width;
    key.height = current.height;
    key.rotation = current.rotation;
    key.device = current.device;
    if (m_printable && m_printable->first.width == key.width && m_printable->first.height == key.height
        && m_printable->first.rotation == key.rotation && m_printable->first.device == key.device)
        return m_printable->second;
    auto& family = getEffectiveRectProvider();
    state::Subscription next = family.watch(key, [](const QRectF&) {});
    const QRectF rect = family.read(key)->state();
    m_effectiveRect = std::move(next);
    m_printable.emplace(std::move(key), rect);
    return rect;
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

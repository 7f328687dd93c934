#include "pages/edit/widget/ribbon/code/barcode_board_element.h"

#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "pages/edit/widget/ribbon/edit_barcode_ribbon_widget.h"

#include <cmath>

BarcodeBoardElement::BarcodeBoardElement(std::shared_ptr<EditBarcodeRibbonWidget> view)
    : m_view(std::move(view))
    , m_viewModel(dynamic_cast<EditBarcodeRibbonViewModel*>(m_view->ribbonViewModel.get()))
{
    Q_ASSERT(m_viewModel);
    m_modelWatch = m_viewModel->watchModel([this] { ++m_revision; });
}

int BarcodeBoardElement::tag() const
{
    return m_view->tag();
}

QRectF BarcodeBoardElement::frame() const
{
    const EditRibbonLocationModel f = m_view->localtionViewModel()->getLastState();
    return QRectF(f.x, f.y, f.width, f.height);
}

double BarcodeBoardElement::rotation() const
{
    return m_view->localtionViewModel()->getLastState().rotation;
}

QSizeF BarcodeBoardElement::unturnedSize() const
{
    const QSizeF size = frame().size();
    const int turns = int(std::lround(rotation() / 90.0)) & 3;
    return turns % 2 ? size.transposed() : size;
}

BarcodeRenderer::Input BarcodeBoardElement::input() const
{
    const BarcodeRibbonModel model = m_viewModel->lastState();
    return {m_viewModel->symbology(), model.content, model.fontSize, model.style};
}

void BarcodeBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    BarcodeRenderer::paint(painter, input(), size);
}

QString BarcodeBoardElement::contentError() const
{
    return BarcodeRenderer::error(input(), unturnedSize());
}

QString BarcodeBoardElement::toolTip() const
{
    return isContentInvalid() ? CodeErrorMark::tooltip() : QString();
}

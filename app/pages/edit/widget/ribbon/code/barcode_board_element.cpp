/*
 * Connects a barcode element's view model to BarcodeRenderer: painting and error checking both
 * build their input afresh from the model's last state, so neither works from a stale copy.
 */
#include "pages/edit/widget/ribbon/code/barcode_board_element.h"

#include "pages/edit/provider/ribbon/code/edit_barcode_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "pages/edit/widget/ribbon/edit_barcode_ribbon_widget.h"

BarcodeBoardElement::BarcodeBoardElement(std::shared_ptr<EditBarcodeRibbonWidget> view)
    : ViewBoardElement(view)
    , m_viewModel(dynamic_cast<EditBarcodeRibbonViewModel*>(view->ribbonViewModel.get()))
{
    // input() dereferences this pointer, so the view must carry a barcode view model.
    Q_ASSERT(m_viewModel);
}

BarcodeRenderer::Input BarcodeBoardElement::input() const
{
    const BarcodeRibbonModel model = m_viewModel->lastState();
    return {m_viewModel->symbology(), model.content, model.fontSize, model.style, printDotsPerUnit()};
}

void BarcodeBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    BarcodeRenderer::paint(painter, input(), size);
}

QString BarcodeBoardElement::contentError() const
{
    // Judged at the size before the turn: a 100 × 40 frame at 90 degrees is checked as 40 × 100.
    return BarcodeRenderer::error(input(), unturnedSize());
}

QString BarcodeBoardElement::toolTip() const
{
    const QString why = contentError();
    return why.isEmpty() ? QString() : CodeErrorMark::tooltip(why);
}

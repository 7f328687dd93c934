#include "pages/edit/widget/ribbon/code/qr_board_element.h"

#include "common/log/llog.h"
#include "pages/edit/provider/ribbon/code/code_grid.h"
#include "pages/edit/provider/ribbon/code/edit_qr_ribbon_view_model.h"
#include "pages/edit/widget/ribbon/code/code_error_mark.h"
#include "pages/edit/widget/ribbon/edit_qr_ribbon_widget.h"

QrBoardElement::QrBoardElement(std::shared_ptr<EditQrRibbonWidget> view)
    : ViewBoardElement(view)
    , m_viewModel(dynamic_cast<EditQrRibbonViewModel*>(view->ribbonViewModel.get()))
{
    Q_ASSERT(m_viewModel);
}

QrRenderer::Input QrBoardElement::input(const QSizeF& size) const
{
    QrRenderer::Input in{m_viewModel->symbology(), m_viewModel->getContent(), {}, printDotsPerUnit()};
    if (in.symbology == QrcodeEncodingType::pdf417 && !in.content.isEmpty()) {
        // Made once; later changes of content or size make it again through the PDF417 refit.
        // Content changed without it (edited in place) is rendered again in the frame as it is,
        // so that the code is judged by what it now holds.
        if (!m_viewModel->pdf417Png() || m_viewModel->pdf417Content() != in.content)
            m_viewModel->make417Image(CodeGrid::clampedDots(size.width()), CodeGrid::clampedDots(size.height()));
        in.pdf417Error = m_viewModel->isContentInvalid() ? m_viewModel->contentError() : QString();
    }
    return in;
}

void QrBoardElement::paintContent(QPainter& painter, const QSizeF& size) const
{
    if (firstPaintOfRevision())
        llog().d(QStringLiteral("qr  widget 刷新---- content:") + m_viewModel->getContent() + QStringLiteral("  encodingType:")
                 + QString::number(int(m_viewModel->symbology())));
    QrRenderer::paint(painter, input(size), size);
}

QString QrBoardElement::contentError() const
{
    const QSizeF size = unturnedSize();
    return QrRenderer::error(input(size), size);
}

QString QrBoardElement::toolTip() const
{
    const QString why = contentError();
    return why.isEmpty() ? QString() : CodeErrorMark::tooltip(why);
}

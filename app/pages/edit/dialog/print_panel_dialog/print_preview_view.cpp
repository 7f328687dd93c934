#include "pages/edit/dialog/print_panel_dialog/print_preview_view.h"

#include "common/extension/size_ex.h"
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"

#include <QPainter>

PrintPreviewView::PrintPreviewView(PrintLabelBoard& board, QWidget* parent)
    : QWidget(parent)
    , m_board(board)
{
}

void PrintPreviewView::setMirror(bool on)
{
    if (m_mirror == on)
        return;
    m_mirror = on;
    update();
}

double PrintPreviewView::scale() const
{
    const QSizeF label = m_board.document()->getLabelSize();
    if (label.isEmpty() || width() <= 0 || height() <= 0)
        return 0;
    return SizeEX::zoomInOtherSize(label, QSizeF(size())).scale;
}

QImage PrintPreviewView::shownPicture() const
{
    const double factor = scale();
    if (factor <= 0)
        return {};
    QImage picture = m_board.preview(factor * devicePixelRatioF());
    if (m_mirror && !picture.isNull())
        picture = picture.mirrored(true, false);
    picture.setDevicePixelRatio(devicePixelRatioF());
    return picture;
}

void PrintPreviewView::resizeEvent(QResizeEvent*)
{
    if (!size().isEmpty())
        m_board.fitTo(QSizeF(size()));
}

void PrintPreviewView::paintEvent(QPaintEvent*)
{
    const QImage picture = shownPicture();
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPointF(0, 0), picture);
}

/*
 * Paints the label board's rendering at the widget's top left corner and shades the strips that
 * the printer leaves blank. The scale is worked out from the label's dots and the widget's size on
 * each call rather than stored, so the picture and the printed area agree after a resize. A resize
 * also hands the new size to the board, while the two setters store their value and ask for a
 * repaint.
 */
#include "pages/edit/dialog/print_panel_dialog/print_preview_view.h"

#include "common/extension/size_ex.h"
#include "pages/edit/dialog/print_panel_dialog/print_label_board.h"

#include <QPainter>
#include <QPainterPath>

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

void PrintPreviewView::setUnprinted(const QMarginsF& pictureMm)
{
    if (m_unprinted == pictureMm)
        return;
    m_unprinted = pictureMm;
    update();
}

QRectF PrintPreviewView::printedArea() const
{
    const QSizeF label = m_board.document()->getLabelSize();
    const QSizeF labelMm = m_board.document()->getLabelSizeMM();
    const double factor = scale();
    if (factor <= 0 || labelMm.isEmpty())
        return {};
    // A label 480 dots and 60 mm wide at factor 1.5 makes a picture 720 pixels wide, so 12 pixels
    // per millimetre; a margin of 2 mm then takes 24 pixels off its side.
    const QRectF picture(QPointF(0, 0), label * factor);
    const double perMm = picture.width() / labelMm.width();
    return picture.marginsRemoved(m_unprinted * perMm);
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
    // Rendered in device pixels and tagged below with the same ratio, so the logical size stays
    // put on a dense screen: factor 1.5 at ratio 2 renders at 3.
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
    if (m_unprinted.isNull())
        return;
    // The printer's unprinted edges: shaded, and the edge of what prints drawn dashed.
    const QRectF whole(QPointF(0, 0), picture.deviceIndependentSize());
    // An image has whole pixels while the printed area comes from the exact scale, so the area is
    // clipped to the image.
    const QRectF printed = printedArea().intersected(whole);
    QPainterPath edges;
    edges.addRect(whole);
    QPainterPath inner;
    inner.addRect(printed);
    p.fillPath(edges.subtracted(inner), QColor(220, 40, 40, 90));
    QPen dashed(QColor(200, 30, 30), 1, Qt::DashLine);
    dashed.setCosmetic(true);
    p.setPen(dashed);
    p.drawRect(printed.adjusted(0.5, 0.5, -0.5, -0.5));
}

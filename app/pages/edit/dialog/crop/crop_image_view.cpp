/*
 * Draws the picture with the crop rectangle over it and turns left-button drags into changes of
 * that rectangle. The geometry is computed anew from the shared controller for each paint and
 * mouse event, so no rectangle is stored here that could go stale. A press decides between a
 * corner, the whole cut or nothing; moves then pass picture pixels to the controller, which
 * applies the limits, and a release ends the drag.
 */
#include "pages/edit/dialog/crop/crop_image_view.h"

#include "common/color/app_colors.h"
#include "manager/screen/screen_manage.h"
#include "widget/circular_progress.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace {

// Room around the picture so that the corner handles stay reachable.
constexpr double kMargin = 30;
constexpr double kCornerLength = 50;
constexpr double kTouchArea = 50;
constexpr double kThinLine = 2;
constexpr double kThickLine = 5;
const QColor kLineColor(255, 255, 255, 163);  // white at 64 %
const QColor kDimColor(64, 64, 64, 128);      // dark grey at half opacity

} // namespace

CropImageView::CropImageView(CropController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_spinner(new CircularProgress(QColor::fromRgba(kThemeColor), uiRatio(40), uiRatio(4), this))
{
    // Without tracking, move events arrive only while a button is held.
    setMouseTracking(false);
}

void CropImageView::setImage(const QImage& image)
{
    m_image = image;
    // No turn count equals -1, so the next paint rebuilds m_shown from the new bitmap even when
    // the turns are unchanged.
    m_shownTurns = -1;
    m_spinner->setVisible(m_image.isNull());
    if (!m_image.isNull())
        m_controller.setImageSize(m_image.size());
    update();
}

void CropImageView::refresh()
{
    update();
}

QRectF CropImageView::pictureOnView() const
{
    const QSizeF shown = m_controller.shownSize();
    if (shown.isEmpty())
        return {};
    const double s = scale();
    QRectF r(0, 0, shown.width() * s, shown.height() * s);
    r.moveCenter(QRectF(rect()).center());
    return r;
}

double CropImageView::scale() const
{
    const QSizeF shown = m_controller.shownSize();
    if (shown.isEmpty())
        return 1;
    const double margin = uiRatio(kMargin);
    // The floor of 1 keeps the scale positive in a view smaller than its margins. With uiRatio()
    // returning its argument, a 1200 × 569 view leaves 1140 × 509, so a 2000 × 1000 picture gets
    // min(0.57, 0.509) = 0.509.
    const double w = std::max(1.0, width() - 2 * margin);
    const double h = std::max(1.0, height() - 2 * margin);
    return std::min(w / shown.width(), h / shown.height());
}

QPointF CropImageView::toPicture(const QPointF& viewPoint) const
{
    const QRectF picture = pictureOnView();
    // The result may lie outside the picture; dragCorner() clamps it.
    return (viewPoint - picture.topLeft()) / scale();
}

QRectF CropImageView::cutOnView() const
{
    const QRectF picture = pictureOnView();
    const QRectF cut = m_controller.rect();
    return {picture.x() + cut.x() * picture.width(), picture.y() + cut.y() * picture.height(), cut.width() * picture.width(),
            cut.height() * picture.height()};
}

void CropImageView::resizeEvent(QResizeEvent*)
{
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
}

void CropImageView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    // Turning copies the whole bitmap, so it is done only when the turns have changed and not on
    // each repaint of a drag.
    if (m_shownTurns != m_controller.quarterTurns()) {
        m_shownTurns = m_controller.quarterTurns();
        m_shown = m_shownTurns ? m_image.transformed(QTransform().rotate(90.0 * m_shownTurns)) : m_image;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF picture = pictureOnView();
    p.drawImage(picture, m_shown);

    const QRectF cut = cutOnView();
    QPainterPath outside;
    outside.addRect(picture);
    QPainterPath hole;
    hole.addRect(cut);
    p.fillPath(outside.subtracted(hole), kDimColor);

    p.setPen(QPen(kLineColor, uiRatio(kThinLine)));
    p.drawRect(cut);
    for (int i = 1; i < 3; ++i) {
        const double x = cut.left() + cut.width() * i / 3;
        const double y = cut.top() + cut.height() * i / 3;
        p.drawLine(QPointF(x, cut.top()), QPointF(x, cut.bottom()));
        p.drawLine(QPointF(cut.left(), y), QPointF(cut.right(), y));
    }
    // At most half a side, so that the marks of neighbouring corners do not overlap on a small
    // cut.
    const double len = std::min({uiRatio(kCornerLength), cut.width() / 2, cut.height() / 2});
    p.setPen(QPen(kLineColor, uiRatio(kThickLine), Qt::SolidLine, Qt::SquareCap));
    const QPointF corners[] = {cut.topLeft(), cut.topRight(), cut.bottomLeft(), cut.bottomRight()};
    for (const QPointF& c : corners) {
        // The marks run inwards from each corner. The exact comparison works because the corners
        // are taken from this same rectangle.
        const double dx = c.x() == cut.left() ? len : -len;
        const double dy = c.y() == cut.top() ? len : -len;
        p.drawLine(c, c + QPointF(dx, 0));
        p.drawLine(c, c + QPointF(0, dy));
    }
}

void CropImageView::mousePressEvent(QMouseEvent* event)
{
    if (m_image.isNull() || event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    const QRectF cut = cutOnView();
    const double half = uiRatio(kTouchArea) / 2;
    const std::pair<QPointF, CropController::Corner> corners[] = {
        {cut.topLeft(), CropController::Corner::topLeft},
        {cut.topRight(), CropController::Corner::topRight},
        {cut.bottomLeft(), CropController::Corner::bottomLeft},
        {cut.bottomRight(), CropController::Corner::bottomRight},
    };
    m_grab = Grab::none;
    // Corners are tested before the inside of the cut, since their touch squares reach into it;
    // where squares overlap, the first in the list wins.
    for (const auto& [point, corner] : corners) {
        if (QRectF(point.x() - half, point.y() - half, 2 * half, 2 * half).contains(at)) {
            m_grab = Grab::corner;
            m_corner = corner;
            break;
        }
    }
    if (m_grab == Grab::none && cut.contains(at))
        m_grab = Grab::move;
    m_last = at;
}

void CropImageView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // A move goes by the step since the last event, a corner by the pointer's position: at scale
    // 0.5, 10 view pixels move the cut by 20 picture pixels.
    if (m_grab == Grab::move)
        m_controller.moveBy((at - m_last) / scale());
    else if (m_grab == Grab::corner)
        m_controller.dragCorner(m_corner, toPicture(at));
    else
        return;
    m_last = at;
    update();
}

void CropImageView::mouseReleaseEvent(QMouseEvent*)
{
    m_grab = Grab::none;
}

#include "widget/overlay/overlay_entrance.h"

#include "widget/overlay/overlay_layer.h"

#include <QEasingCurve>
#include <QPainter>

#include <algorithm>

void OverlayEntrance::start(OverlayLayer* layer, Kind kind, int durationMs)
{
    QWidget* window = layer->parentWidget();
    if (durationMs <= 0 || !window || !layer->content())
        return;
    layer->relayout();
    // A mask darkens the whole window; a view without one changes only where it stands.
    const QRect area = layer->maskColor().alpha() > 0 ? layer->rect() : layer->content()->geometry().intersected(layer->rect());
    if (area.isEmpty())
        return;
    new OverlayEntrance(layer, kind, durationMs, area, window->grab(area));
}

OverlayEntrance::OverlayEntrance(OverlayLayer* layer, Kind kind, int durationMs, QRect area, QPixmap beneath)
    : QWidget(layer)
    , m_layer(layer)
    , m_kind(kind)
    , m_start(appClock().nowMs())
    , m_durationMs(durationMs)
    , m_beneath(std::move(beneath))
{
    // Clicks and keys go to the overlay beneath the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(area);
    show();
    raise();
    m_frames.startOnce(std::min<qint64>(kFrameMs, durationMs), [this] { frame(); });
}

double OverlayEntrance::progress() const
{
    const double t = std::clamp(double(appClock().nowMs() - m_start) / m_durationMs, 0.0, 1.0);
    return m_kind == Kind::grow ? QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t) : t;
}

void OverlayEntrance::frame()
{
    const qint64 left = m_start + m_durationMs - appClock().nowMs();
    if (left <= 0) {
        delete this;
        return;
    }
    // The last frame falls on the end.
    m_frames.startOnce(std::min(kFrameMs, left), [this] { frame(); });
    // Above what the overlay shows meanwhile.
    raise();
    update();
}

void OverlayEntrance::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_beneath);
    const double t = progress();
    if (t <= 0)
        return;
    if (m_kind == Kind::fade)
        p.setOpacity(t);
    QColor mask = m_layer->maskColor();
    if (mask.alpha() > 0) {
        if (m_kind == Kind::grow)
            mask.setAlphaF(mask.alphaF() * t);
        p.fillRect(rect(), mask);
    }
    QWidget* content = m_layer->content();
    if (!content || content->size().isEmpty())
        return;
    // The content as it is now, drawn live: it may still be laying itself out or loading.
    const double ratio = devicePixelRatioF();
    QPixmap picture(content->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    content->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRectF at(QPointF(content->geometry().topLeft() - pos()), QSizeF(content->size()));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_kind == Kind::grow) {
        p.translate(at.center());
        p.scale(t, t);
        p.translate(-at.center());
    }
    p.drawPixmap(at.topLeft(), picture);
}

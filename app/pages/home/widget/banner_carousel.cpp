/*
 * Shows a row of banner pictures whose whole state is one number, m_position, counted in pages and
 * fractional while moving; painting, the current index and the page under a click all derive from
 * it. The auto-play timer calls animateTo, which chains one-shot frame() calls until the target is
 * reached. A press cancels both timers, a drag writes m_position directly, and the release settles
 * on a whole page and starts auto-play again. m_pictures runs parallel to m_banners and is filled
 * as the loaders deliver.
 */
#include "pages/home/widget/banner_carousel.h"

#include "common/clock/clock.h"
#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/network_image.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <optional>

namespace {

// The fast-out-slow-in curve: cubic Bézier (0.4, 0) (0.2, 1).
QEasingCurve fastOutSlowIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

BannerCarousel::BannerCarousel(std::function<void(const Banner&)> onTap, QWidget* parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
    , m_curve(fastOutSlowIn())
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BannerCarousel::setBanners(const QList<Banner>& banners)
{
    if (banners == m_banners)
        return;
    m_banners = banners;
    // The load callbacks write into m_pictures by index, so the loaders of the old list go before
    // a list of another length takes its place.
    qDeleteAll(m_loaders);
    m_loaders.clear();
    // One null pixmap per banner must exist before any load starts, because the callback assigns
    // to its slot rather than appending.
    m_pictures = QList<QPixmap>(m_banners.size());
    m_position = 0;
    m_frames.cancel();
    // Drops a press in progress: later moves and the release return early, so they never work with
    // a position from the old list.
    m_pressed = m_dragging = false;
    for (int i = 0; i < m_banners.size(); ++i) {
        auto* loader = new NetworkImageLoader(this);
        m_loaders.append(loader);
        // A picture that cannot be loaded leaves its page empty.
        loader->load(m_banners[i].image, [this, i](const QPixmap& pix) {
            m_pictures[i] = pix;
            update();
        });
    }
    startAutoPlay();
    // The height is 0 without banners, so the layout has to ask again when the list becomes empty
    // or stops being so.
    updateGeometry();
    update();
}

int BannerCarousel::wrapped(long long page) const
{
    const long long n = m_banners.size();
    // The remainder of a negative number is negative in C++, hence the second step: with 3 banners
    // page -1 gives -1, then 2, the last banner.
    return n == 0 ? 0 : int(((page % n) + n) % n);
}

int BannerCarousel::currentIndex() const
{
    return wrapped(std::llround(m_position));
}

bool BannerCarousel::pictureLoaded(int index) const
{
    return index >= 0 && index < m_pictures.size() && !m_pictures[index].isNull();
}

int BannerCarousel::heightForWidth(int width) const
{
    return m_banners.isEmpty() ? 0 : qRound(width / kAspectRatio);
}

QSize BannerCarousel::sizeHint() const
{
    const int w = qRound(kHomeRightTabWidth() - uiRatio(30));
    return QSize(w, heightForWidth(w));
}

double BannerCarousel::pageWidth() const
{
    return width() * kViewportFraction;
}

QSizeF BannerCarousel::boxSize() const
{
    return QSizeF(qMin(uiRatio(270), double(width())), qMin(uiRatio(100), double(height())));
}

QRectF BannerCarousel::pageBox(int pageOffset) const
{
    const QSizeF box = boxSize();
    const double base = std::floor(m_position + 0.5);
    // For a width of 400 a page is 440 wide; at position 1.25 the nearest page is 1, its centre
    // lies at 200 - 0.25 * 440 = 90 and that of the next page at 530.
    const double centre = width() / 2.0 + (base + pageOffset - m_position) * pageWidth();
    return QRectF(centre - box.width() / 2, (height() - box.height()) / 2, box.width(), box.height());
}

void BannerCarousel::startAutoPlay()
{
    if (m_banners.size() < 2) {
        m_autoPlay.cancel();
        return;
    }
    m_autoPlay.startRepeating(kIntervalMs, [this] {
        // The target may lie past the last page: with 3 banners it runs from 2 to 3, and frame()
        // then turns 3 into 0, which shows the same picture.
        animateTo(std::floor(m_position + 0.5) + 1, kAnimationMs);
    });
}

void BannerCarousel::animateTo(double target, qint64 durationMs)
{
    // Starts from wherever the position stands, so a half-moved page continues without a jump. The
    // duration must be above zero, as frame() divides by it.
    m_from = m_position;
    m_to = target;
    m_animationStart = appClock().nowMs();
    m_animationMs = durationMs;
    m_frames.startOnce(qMin(kFrameMs, durationMs), [this] { frame(); });
}

void BannerCarousel::frame()
{
    const double t = qBound(0.0, double(appClock().nowMs() - m_animationStart) / double(m_animationMs), 1.0);
    m_position = m_from + (m_to - m_from) * m_curve.valueForProgress(t);
    if (t >= 1.0) {
        // Endless in both directions: the position is kept within one round of the pages.
        m_position = wrapped(std::llround(m_to));
    } else {
        // The last frame falls exactly on the end.
        const qint64 left = m_animationStart + m_animationMs - appClock().nowMs();
        // After 790 of 800 ms the next frame waits 10 ms instead of 16. The lower bound covers a
        // clock that has passed the end since t was computed.
        m_frames.startOnce(qBound<qint64>(1, left, kFrameMs), [this] { frame(); });
    }
    update();
}

void BannerCarousel::paintEvent(QPaintEvent*)
{
    if (m_banners.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double radius = kCornerRadius();
    // The nearest page and its two neighbours are enough, since a page is wider than the widget.
    // At rest the neighbours' boxes lie wholly outside and are skipped.
    for (int offset = -1; offset <= 1; ++offset) {
        const QRectF box = pageBox(offset);
        if (!box.intersects(QRectF(rect())))
            continue;
        const QPixmap& picture = m_pictures[wrapped(std::llround(std::floor(m_position + 0.5)) + offset)];
        if (picture.isNull() || picture.width() == 0)
            continue;
        QPainterPath clip;
        clip.addRoundedRect(box, radius, radius);
        p.save();
        p.setClipPath(clip);
        // Scaled to the box's width, centred on its height.
        const double h = box.width() * picture.height() / picture.width();
        // A picture taller than the box overhangs equally above and below, and the clip cuts it
        // off.
        p.drawPixmap(QRectF(box.left(), box.center().y() - h / 2, box.width(), h), picture, QRectF(picture.rect()));
        p.restore();
    }
}

void BannerCarousel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_banners.isEmpty())
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->position();
    // Stands still while pressed, where it was.
    m_autoPlay.cancel();
    m_frames.cancel();
    m_pressPosition = m_position;
}

void BannerCarousel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || m_banners.size() < 2)
        return;
    const double dx = event->position().x() - m_pressAt.x();
    if (!m_dragging && std::abs(dx) < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Measured from the press and not from the last move, so rounding cannot add up. With pages
    // 440 wide, dragging 110 to the left moves position 1 to 1.25.
    m_position = m_pressPosition - dx / pageWidth();
    update();
}

void BannerCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    std::optional<Banner> tapped;
    if (!m_dragging && rect().contains(event->position().toPoint())) {
        // Converts the distance from the centre into pages: at width 400, position 1.25 and x =
        // 390 this is 1.25 + 190 / 440, about 1.68, so page 2.
        const double page = std::floor(m_position + (event->position().x() - width() / 2.0) / pageWidth() + 0.5);
        tapped = m_banners[wrapped(std::llround(page))];
    }
    m_dragging = false;
    // A drag, or a press that stopped a page change half-way, ends on the nearest page.
    const double nearest = std::floor(m_position + 0.5);
    if (nearest != m_position)
        animateTo(nearest, kSettleMs);
    startAutoPlay();
    // Called last and with a copy, so a handler that sets new banners finds the release fully
    // handled and keeps the banner it was given.
    if (tapped && m_onTap)
        m_onTap(*tapped);
}

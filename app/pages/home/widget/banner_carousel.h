#pragma once
// The banner carousel of the home page: one page per banner, each 1.1 times as wide as the
// carousel so that no neighbour shows, wrapping around endlessly and draggable. With two or more
// banners it moves on one page every 4 s, animated over 800 ms, and stands still while pressed.
#include "common/clock/timer.h"
#include "pages/home/model/banner.h"

#include <QEasingCurve>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

#include <functional>

class NetworkImageLoader;

class BannerCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kIntervalMs = 4000;
    static constexpr qint64 kAnimationMs = 800;
    // Settling on the nearest page after a drag.
    static constexpr qint64 kSettleMs = 300;
    static constexpr qint64 kFrameMs = 16;
    static constexpr double kViewportFraction = 1.1;
    static constexpr double kAspectRatio = 3.8;

    explicit BannerCarousel(std::function<void(const Banner&)> onTap, QWidget* parent = nullptr);

    // Shows the banners in the given order from the first; an equal list changes nothing.
    void setBanners(const QList<Banner>& banners);
    const QList<Banner>& banners() const { return m_banners; }

    // The page at the centre, and the scroll position in pages (whole at rest).
    int currentIndex() const;
    double position() const { return m_position; }
    bool isAnimating() const { return m_frames.isActive(); }
    bool isAutoPlaying() const { return m_autoPlay.isActive(); }
    // The picture box of the page `pageOffset` pages from the current position.
    QRectF pageBox(int pageOffset = 0) const;
    bool pictureLoaded(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double pageWidth() const;
    QSizeF boxSize() const;
    int wrapped(long long page) const;
    void startAutoPlay();
    void animateTo(double target, qint64 durationMs);
    void frame();

    std::function<void(const Banner&)> m_onTap;
    QList<Banner> m_banners;
    QList<QPixmap> m_pictures;
    QList<NetworkImageLoader*> m_loaders;
    double m_position = 0;
    Timer m_autoPlay;
    Timer m_frames;
    QEasingCurve m_curve;
    qint64 m_animationStart = 0;
    qint64 m_animationMs = 0;
    double m_from = 0;
    double m_to = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    double m_pressPosition = 0;
};

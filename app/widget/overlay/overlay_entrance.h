#pragma once
// How an overlay comes on screen, on the app's clock: a dialog grows out of its centre while its
// mask darkens; a toast, the loading overlay and an attached view fade in. While it comes in, a
// picture of it is drawn over it, over what lay beneath it before; the overlay itself is already
// in place and takes clicks and keys. The picture goes when the overlay is in.
#include "common/clock/timer.h"

#include <QPixmap>
#include <QWidget>

class OverlayLayer;

class OverlayEntrance : public QWidget {
    Q_OBJECT
public:
    enum class Kind { grow, fade };
    static constexpr qint64 kFrameMs = 16;

    // Called before the layer is shown, so that what lies beneath it can still be seen; with no
    // duration the layer simply shows as it is.
    static void start(OverlayLayer* layer, Kind kind, int durationMs);

    // How far in, 0 at the start and 1 at the end, along the entrance's curve.
    double progress() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    OverlayEntrance(OverlayLayer* layer, Kind kind, int durationMs, QRect area, QPixmap beneath);
    void frame();

    OverlayLayer* m_layer;
    Kind m_kind;
    qint64 m_start;
    int m_durationMs;
    QPixmap m_beneath;  // the window under the area, as it was before the overlay came
    Timer m_frames;
};

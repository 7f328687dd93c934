#pragma once
// A spinning circular progress indicator on a transparent track.
#include "common/clock/timer.h"

#include <QColor>
#include <QWidget>

class CircularProgress : public QWidget {
    Q_OBJECT
public:
    CircularProgress(QColor color, double diameter, double strokeWidth, QWidget* parent = nullptr);
    QColor color() const { return m_color; }
    // Degrees turned so far; it turns on the app clock while shown.
    int angle() const { return m_angle; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    QColor m_color;
    double m_stroke;
    int m_angle = 0;
    Timer m_spin;
};

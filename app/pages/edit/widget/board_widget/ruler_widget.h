#pragma once
// The view of one ruler: paints its model over (length, rulerHeight), optionally turned a quarter
// clockwise for the left side of the board; pointer input passes through it.
#include "pages/edit/widget/board_widget/ruler_custom_painter.h"

#include <QPixmap>
#include <QWidget>

class RulerWidget : public QWidget {
    Q_OBJECT
public:
    explicit RulerWidget(bool turned, QWidget* parent = nullptr);

    // A new model repaints only when the selection extent changed; a new length lays it out anew.
    void setModel(const RluerModel& model, double length);
    const RluerModel& model() const { return m_painter.model(); }
    double length() const { return m_length; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_turned;
    RulerCustomPainter m_painter;
    double m_length = 0;
    // The ruler as last painted: the board under it repaints at every step of a drag, the ruler
    // only after a new model or length or size.
    QPixmap m_picture;
    bool m_pictureStale = true;
};

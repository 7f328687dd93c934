#pragma once
// The sliding segmented control of the panels: icon or text segments on a white ground, the chosen one
// under a thumb in the segment colour that slides over in 200 ms (ease in and out) on the app's
// clock. It follows the value it is given; a tap only reports the segment's value.
#include "common/clock/timer.h"

#include <QList>
#include <QSizeF>
#include <QWidget>

#include <functional>

class SegmentSwitch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 200;

    struct Segment {
        int value = 0;
        QString icon;          // asset path
        QSizeF iconSize = QSizeF(24, 24);  // design size
        QString text;  // a message key or text: drawn across the segment instead of an icon
    };

    SegmentSwitch(QList<Segment> segments, int value, std::function<void(int)> onSelect, QWidget* parent = nullptr);

    int value() const { return m_value; }
    // Slides the thumb to the segment of `value`.
    void setValue(int value);
    QRect segmentRect(int index) const;
    // The thumb's left edge as drawn now.
    double thumbLeft() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int indexOf(int value) const;

    QList<Segment> m_segments;
    int m_value;
    std::function<void(int)> m_onSelect;
    double m_slideFrom = 0;
    double m_slideTo = 0;
    qint64 m_slideStart = 0;
    Timer m_frames;
};

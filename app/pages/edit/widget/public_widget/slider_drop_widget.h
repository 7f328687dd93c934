#pragma once
// The editor's slider (zoom, arc angle): one handle per value on a 6-high rounded track whose
// active part shows the value, values snapped to the step, no value tip while dragging.
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class SliderDropWidget : public QWidget {
    Q_OBJECT
public:
    // (handle index, lower value, upper value)
    using DragAction = std::function<void(int, double, double)>;

    struct Args {
        std::optional<QColor> activeColor;  // the theme colour
        QColor inactiveColor = Qt::white;
        double step = 1;
        std::optional<double> width;  // 300 ui
    };

    SliderDropWidget(DragAction onDragCompleted, DragAction onDragging, QList<double> values, double max, double min,
                     Args args, QWidget* parent = nullptr);

    const QList<double>& values() const { return m_values; }
    // The handle's centre along the widget for a value.
    double handleCentre(double value) const;
    // The value under a position along the widget, snapped to the step and kept in range.
    double valueAt(double x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double trackStart() const;
    double trackEnd() const;
    void moveHandle(double x);
    void report(const DragAction& action) const;

    DragAction m_onDragCompleted;
    DragAction m_onDragging;
    QList<double> m_values;
    double m_max;
    double m_min;
    Args m_args;
    QString m_thumb;
    int m_active = -1;
};

SliderDropWidget* sliderDropWidget(SliderDropWidget::DragAction onDragCompleted, SliderDropWidget::DragAction onDragging,
                                   QList<double> values, double max, double min, SliderDropWidget::Args args = {},
                                   QWidget* parent = nullptr);

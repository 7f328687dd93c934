#pragma once
// One overlay over the whole window: an optional mask and its content, placed centred, at an
// alignment, or next to a target control.
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class OverlayLayer : public QWidget {
    Q_OBJECT
public:
    enum class Placement { Centre, Aligned, Attached };

    OverlayLayer(QWidget* window, QWidget* content, QColor mask, bool blocksInput);

    void placeCentred() { m_placement = Placement::Centre; }
    void placeAligned(Qt::Alignment alignment);
    void placeAttached(QWidget* target, Qt::Alignment alignment, QPointF offset);
    void setContent(QWidget* content);
    // Sizes the content for the window before each placing.
    void setFit(std::function<void(QSize window)> fit) { m_fit = std::move(fit); }
    QWidget* content() const { return m_content; }
    QColor maskColor() const { return m_mask; }
    // Takes the focus, onto the content's first text field when it has one.
    void takeFocus();
    // Fills the window and places the content again.
    void relayout();
    // The attached target stays outside the layer: a press on it reaches it, and closes the layer
    // (onMaskClick) on its way.
    void letTargetThrough();

    std::function<void()> onMaskClick;
    std::function<void()> onBack;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content = nullptr;
    QColor m_mask;
    Placement m_placement = Placement::Centre;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QPointer<QWidget> m_target;
    QPointF m_offset;
    bool m_targetThrough = false;
    std::function<void(QSize window)> m_fit;
};

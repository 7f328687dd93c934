#pragma once
// The status bar along the bottom of an editor tab: the label size and print direction, the
// position of the one selected element, the button that turns the label a quarter turn (not
// for colour printers), and the zoom control with its fit button and slider.
#include "shared/state/subscription.h"

#include <QWidget>

class EditorBoard;
class QLabel;
class QHBoxLayout;
class SliderDropWidget;

class BottomToolWidget : public QWidget {
    Q_OBJECT
public:
    explicit BottomToolWidget(EditorBoard& board, QWidget* parent = nullptr);

    QString sizeText() const;
    QString positionText() const;
    QString directionIcon() const { return m_directionIcon; }
    // Null for a colour printer.
    QWidget* rotateButton() const { return m_rotate; }
    SliderDropWidget* zoomSlider() const { return m_slider; }
    double sliderMin() const { return m_sliderMin; }
    double sliderMax() const { return m_sliderMax; }

    void rotateTemplate();
    void fitTemplate();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showDocument();
    void showPosition();
    void fitPositionBox();
    void watchSelectedFrame();
    void showZoom();

    EditorBoard& m_board;
    QLabel* m_size = nullptr;
    QLabel* m_direction = nullptr;
    QString m_directionIcon;
    QLabel* m_position = nullptr;
    QWidget* m_rotateSlot = nullptr;
    QWidget* m_rotate = nullptr;
    QHBoxLayout* m_zoomLayout = nullptr;
    SliderDropWidget* m_slider = nullptr;
    double m_sliderMin = 0;
    double m_sliderMax = 0;
    bool m_dragging = false;
    state::Subscription m_documentWatch;
    state::Subscription m_selectionWatch;
    state::Subscription m_frameWatch;
    state::Subscription m_zoomWatch;
};

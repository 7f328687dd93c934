#pragma once
// Measures the primary display once at start-up; every on-screen size is a design value
// for a 1920-pixel-wide screen passed through uiRatio().
#include <QPointF>
#include <QSizeF>

#include <functional>

class ScreenManage {
public:
    // What the platform reports: the window's device pixel ratio and the primary display's
    // size in logical pixels.
    struct ScreenSource {
        std::function<double()> devicePixelRatio;
        std::function<QSizeF()> primaryDisplayLogicalSize;
    };

    explicit ScreenManage(ScreenSource source);

    // Measures the primary display; fixes screenRatio for the run.
    void displaySize();

    double devicePixelRatio() const { return m_devicePixelRatio; }
    QSizeF displaySizePhysical() const { return m_displaySize; }
    double screenRatio() const { return m_screenRatio; }
    double scaleUIFactor() const;

private:
    ScreenSource m_source;
    double m_devicePixelRatio;
    QSizeF m_displaySize;
    double m_screenRatio = 1.0;
};

// The process-wide instance; made at first use from the platform's screen (or from the
// source installed before that).
ScreenManage& screenIns();
// Tests install their screen before the first use of screenIns().
void installScreenSource(ScreenManage::ScreenSource source);

// 1 / devicePixelRatio, fixed at its first use.
double factorUI();

double uiRatio(double designValue);
QSizeF uiRatio(QSizeF designSize);
QPointF uiRatio(QPointF designOffset);

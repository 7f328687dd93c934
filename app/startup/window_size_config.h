#pragma once
// The main window's size rules: opened at its minimum size, growing at most to its maximum,
// both from the layout constants (physical pixels, so divided by the device pixel ratio).
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

struct WindowSizeRules {
    QSize minimum;  // logical pixels
    QSize maximum;
    bool operator==(const WindowSizeRules&) const = default;
};

// Measures the display (fixing the screen ratio) and gives the rules for this screen.
WindowSizeRules windowSizeConfig();

// Applies the rules to the window that holds `view`, now or once the host puts the view
// into its window.
class WindowSizeKeeper : public QObject {
public:
    WindowSizeKeeper(QWidget* view, WindowSizeRules rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QPointer<QWidget> m_view;
    WindowSizeRules m_rules;
    QPointer<QWidget> m_applied;
};

#pragma once
// The number field of the element panels (numeric input with up and down arrows) whose commits
// reach the panel once per user action: Enter, a click outside, the loss of focus and each
// arrow press commit, and the loss of focus that an Enter or a click outside causes belongs to
// that same action. The field shows the value it is given unless the user is typing in it.
#include <QWidget>

#include <functional>

class InputNumFrame;
class QLineEdit;
class TextController;

class PanelNumField : public QWidget {
    Q_OBJECT
public:
    struct Args {
        double value = 0;
        double min = 0;
        double max = 100;
        double step = 0.1;
        bool decimals = true;   // one decimal shown; whole numbers only when false
        bool roundTyped = true; // typed values cut to one decimal when the entry ends
        double width = 360;     // design size, at most; the panel may narrow it
        // The committed value, already clamped into [min, max].
        std::function<void(double)> commit;
    };

    explicit PanelNumField(Args args, QWidget* parent = nullptr);

    InputNumFrame* frame() const { return m_frame; }
    QLineEdit* field() const;
    // Shows `value` unless the field holds the keyboard focus.
    void showValue(double value);

private:
    void report(double value, bool fromStep);
    QString text(double value) const;

    Args m_args;
    TextController* m_controller = nullptr;
    InputNumFrame* m_frame = nullptr;
    bool m_echoPending = false;
};

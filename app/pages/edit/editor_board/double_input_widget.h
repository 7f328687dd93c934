#pragma once
// The in-place editor of a text, barcode or 2-D code element: a multi-line box laid exactly over
// the element that asks for the keyboard. Each change of the text runs the change action; a click
// outside and the loss of focus run the commit action, once for each run of changes.
#include "widget/input/text_controller.h"

#include <QWidget>

#include <functional>

class TextInputBox;

class DoubleInputWidget : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString&)> changed;
        std::function<void(const QString&)> commit;
        // A tap outside (the editor losing focus) commits through this one when given.
        std::function<void(const QString&)> lostFocus;
    };

    DoubleInputWidget(const QString& text, Actions actions, QWidget* parent);
    // Changes not yet committed (the editor closed by other means) are committed now.
    ~DoubleInputWidget() override;

    // Font size and cursor width in screen pixels; the text and caret stay.
    void restyle(double fontSize, double cursorWidth, double padding);
    TextInputBox* box() const { return m_box; }
    QString text() const { return m_lastText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onTapOutside();

    TextController* m_controller = nullptr;
    TextInputBox* m_box = nullptr;
    Actions m_actions;
    bool m_committed = false;
    bool m_uncommitted = false; // a change since the last commit
    QString m_lastText;
    int m_generation = 0;
    double m_fontSize = 16;
    double m_cursorWidth = 1;
    double m_padding = 5;
};

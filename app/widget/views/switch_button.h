#pragma once
// An on/off switch in the iOS look with its track in the theme colour. It never takes the
// keyboard focus, so shortcuts keep going to the editor.
#include <QWidget>

#include <functional>

class SwitchButton : public QWidget {
    Q_OBJECT
public:
    SwitchButton(std::function<void(bool)> onChanged, bool value, QWidget* parent = nullptr);
    void setValue(bool value);
    bool value() const { return m_value; }
    // The switch itself, drawn at uiRatio(0.7) of its natural size inside the box.
    QRectF switchRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(bool)> m_onChanged;
    bool m_value;
};

SwitchButton* switchButton(std::function<void(bool)> onChanged, bool value, QWidget* parent = nullptr);

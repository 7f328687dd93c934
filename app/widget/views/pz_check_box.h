#pragma once
// A circular check box: filled in the theme colour with a white check mark when checked.
#include <QWidget>

#include <functional>

class PZCheckBox : public QWidget {
    Q_OBJECT
public:
    // A tap reports the opposite of `value`; the look follows the value the caller passes next.
    PZCheckBox(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);
    void setValue(bool value);
    bool value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value;
    std::function<void(bool)> m_onChanged;
};

PZCheckBox* pzCheckBox(bool value, std::function<void(bool)> onChanged, QWidget* parent = nullptr);

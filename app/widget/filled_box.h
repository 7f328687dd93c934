#pragma once
// A box filled with one colour, optionally with rounded corners, behind its children.
#include <QColor>
#include <QWidget>

class FilledBox : public QWidget {
public:
    explicit FilledBox(QColor fill, double radius = 0, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_fill;
    double m_radius;
};

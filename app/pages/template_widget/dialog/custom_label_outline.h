#pragma once
// The outline of a label in the custom label dialog: its shape fitted into the area with the
// width above and the height beside it.
#include <QSizeF>
#include <QWidget>

class CustomLabelOutline : public QWidget {
    Q_OBJECT
public:
    explicit CustomLabelOutline(QWidget* parent = nullptr);
    // The label's size in dots (drawn) and in millimetres (written).
    void setLabel(QSizeF dots, QSizeF mm);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSizeF m_dots;
    QSizeF m_mm;
};

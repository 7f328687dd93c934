#pragma once
// A white field with a leading view, a text and an arrow; the caller opens its own list.
#include <QWidget>

#include <functional>

class DropDownBtn : public QWidget {
    Q_OBJECT
public:
    DropDownBtn(QString text, QWidget* leading, std::function<void()> onTap, double height, double leadingLeft,
                double textLeft, double width, QWidget* parent = nullptr);
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_text;
    std::function<void()> m_onTap;
    double m_textLeft;
};

DropDownBtn* dropDownBtn(const QString& text, QWidget* leading, std::function<void()> onTap, double height,
                         double leadingLeft, double textLeft, double width, QWidget* parent = nullptr);

#pragma once
// A cell of the binding dialog's tables: a text or the widgets laid into it, inside a thin
// border, in the tables' text size. With a tap given, a tap anywhere in the cell that no widget
// inside takes runs it, so a whole row can answer.
#include <QWidget>

#include <functional>

class QLabel;
class QLayout;

class ExcelTableCell : public QWidget {
    Q_OBJECT
public:
    ExcelTableCell(QLayout* content, QWidget* parent, std::function<void()> onTap = {});
    // A cell showing `text`.
    static ExcelTableCell* text(const QString& text, QWidget* parent, std::function<void()> onTap = {});
    // A cell holding `content`, centred.
    static ExcelTableCell* holding(QWidget* content, QWidget* parent, std::function<void()> onTap = {});

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};

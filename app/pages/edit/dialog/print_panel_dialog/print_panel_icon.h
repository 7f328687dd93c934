#pragma once
// The small icons of the print panel: refresh, the four navigation buttons and the arrow of the
// paper output direction.
#include <QColor>
#include <QWidget>

class PrintPanelIcon : public QWidget {
    Q_OBJECT
public:
    enum class Kind { refresh, first, previous, next, last, arrowUp, arrowRight, arrowDown, arrowLeft };

    PrintPanelIcon(Kind kind, QSize size, QWidget* parent = nullptr);
    Kind kind() const { return m_kind; }

    // The arrow of a label's print direction: 90 up, 180 right, 270 down, 0 (and any other) left.
    static Kind rotationArrow(qint64 rotation);
    // The picture each kind draws.
    static QString asset(Kind kind);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind m_kind;
};

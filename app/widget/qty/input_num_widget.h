#pragma once
// The numeric field of the property and print panels: a rounded frame around a quantity
// input with up and down buttons on a grey strip at its right, in integer or decimal mode.
#include "widget/qty/input_qty.h"

#include <QMargins>

struct InputNumArgs {
    QColor borderColor = Qt::white;
    std::optional<double> borderWidth;  // uiRatio(1) when none
    bool canDecimal = false;
    TextController* controller = nullptr;
    std::function<void(QtyValue)> onQtyUpChanged;
    std::function<void(QtyValue)> onQtyDownChanged;
    QMargins padding;
    Qt::Alignment textAlign = Qt::AlignCenter;
    // Decimal mode: round committed values to one decimal place.
    bool textFileCheckDecimalPlaces = false;
    // Accepted for the panels' convenience; the buttons keep their fixed size.
    double btnHeight = 0;
    double btnWidth = 0;
};

class InputNumFrame : public QWidget {
    Q_OBJECT
public:
    InputNumFrame(InputQtySettings settings, double width, const InputNumArgs& args, QWidget* parent = nullptr);
    InputQty* input() const { return m_input; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    InputQty* m_input;
    QColor m_borderColor;
    double m_borderWidth;
    QWidget* m_borderOverlay;
};

InputNumFrame* inputNumWiget(QtyValue value, QtyValue maxValue, QtyValue minValue,
                             std::function<void(std::optional<QtyValue>)> onEditingDone,
                             std::function<void(QtyValue)> onChanged,
                             std::function<void(std::optional<QtyValue>)> onTapOutside, double width, QtyValue step,
                             const InputNumArgs& args = {}, QWidget* parent = nullptr);

#pragma once
// A numeric entry field with a plus and a minus button on its right: typed numbers are
// reported at once, steps are exact in decimals, and a finished entry is brought into range.
#include "common/clock/timer.h"
#include "widget/app_text_style.h"
#include "widget/qty/qty_value.h"

#include <QColor>
#include <QPointer>
#include <QValidator>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QtyStepButton;
#include "widget/input/text_controller.h"
#include "widget/input/text_input_filter.h"

enum class BorderShapeBtn { Arrow, Circle, None, Square };
enum class QtyStyle { BtnOnRight };

struct QtyDecorationProps {
    BorderShapeBtn btnShape = BorderShapeBtn::Circle;
    // Own contents of the buttons; the control takes them over.
    QWidget* plusButton = nullptr;
    QWidget* minusButton = nullptr;
    QColor btnColor = QColor(0xFF267ECA);
    QtyStyle qtyStyle = QtyStyle::BtnOnRight;
    bool isBordered = true;
    int width = 10;  // reserved width of the field, in blanks
};

struct QtyFormProps {
    Qt::Alignment textAlign = Qt::AlignCenter;
    std::optional<AppTextStyle> style;
    QColor cursorColor = Qt::black;
    TextController* controller = nullptr;  // owner's; the control makes its own when none
};

struct InputQtySettings {
    QtyValue initialValue = 0;
    QtyValue minValue = 0;
    QtyValue maxValue = 100;
    QtyValue step = 1;
    std::function<void(QtyValue)> onValueChanged;
    std::function<void(QtyValue)> onStepUp;
    std::function<void(QtyValue)> onStepDown;
    std::function<void(std::optional<QtyValue>)> onEditingDone;
    std::function<void(std::optional<QtyValue>)> onTapOutsideDone;
    QtyOutputType outputType = QtyOutputType::Integer;
    int maxDecimalPlaces = 2;
    bool checkDecimalPlaces = true;
    QtyDecorationProps decoration;
    QtyFormProps formProps;
    std::vector<TextInputFilter> inputFormatters;
};

class InputQty : public QWidget {
    Q_OBJECT
public:
    explicit InputQty(InputQtySettings settings, QWidget* parent = nullptr);
    ~InputQty() override;

    void plus();
    void minus();
    // Finishes the entry: brings it into range and returns the value, or none.
    std::optional<QtyValue> finishInput(bool unfocus = true);
    // Runs `stepUp` (true) or down once now and then every 80 ms; none stops.
    void startTimer(std::optional<bool> stepUp);
    void endTimer();

    QLineEdit* field() const { return m_field; }
    TextController* controller() const { return m_controller; }
    std::optional<QtyValue> currentValue() const { return m_currentVal; }
    QtyStepButton* plusButton() const { return m_plusBtn; }
    QtyStepButton* minusButton() const { return m_minusBtn; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(bool up);
    QValidator::State validateEdit(QString& input, int& pos);
    void onTextEdited(const QString& text);
    void setText(const QString& text);
    void setCurrent(std::optional<QtyValue> value);
    void recordBuild();
    void updateButtons();
    void finishAndReport(bool byTapOutside);

    InputQtySettings m_s;
    QLineEdit* m_field = nullptr;
    QPointer<TextController> m_controller;
    QtyStepButton* m_plusBtn = nullptr;
    QtyStepButton* m_minusBtn = nullptr;
    std::optional<QtyValue> m_currentVal;
    std::optional<QtyValue> m_lastAccepted;
    int m_stepDecimals = 0;
    bool m_refusedEdit = false;
    QObject* m_pressWatcher = nullptr;
    Timer m_repeat;
    bool m_finishing = false;
};

/*
 * Builds a number input with stacked up and down buttons inside a white, rounded, bordered frame.
 * inputNumWiget() translates its arguments into InputQtySettings, and InputNumFrame creates the
 * InputQty from them. The look comes from three layers: the frame paints the white ground, the
 * input lies on it, and a border widget kept on top draws the outline. Ground, clipping mask and
 * border use the same corner radius, so a change to one must be made to all three.
 */
#include "widget/qty/input_num_widget.h"

#include "manager/screen/screen_manage.h"
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"
#include "widget/qty/decimal_text_input_formatter.h"
#include "widget/qty/qty_step_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace {

// A white 30 × 20 box with an up or down chevron, set on the grey strip by its margins.
class StepFace : public QWidget {
public:
    StepFace(bool up, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_up(up)
    {
        auto* layout = new QHBoxLayout(this);
        // Up: 2 left, 1 below; down: 2 left, 1 above. The strip shows through as thin lines.
        layout->setContentsMargins(qRound(uiRatio(2)), up ? 0 : qRound(uiRatio(1)), 0, up ? qRound(uiRatio(1)) : 0);
        m_face = new QWidget(this);
        m_face->setFixedSize(qRound(uiRatio(30)), qRound(uiRatio(20)));
        layout->addWidget(m_face);
        // The face is a plain QWidget, so its painting is done from eventFilter() instead of a
        // subclass.
        m_face->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(kEditRibbonToolWidgetBg));
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_face && event->type() == QEvent::Paint) {
            QPainter p(m_face);
            p.fillRect(m_face->rect(), Qt::white);
            // A button that cannot step shows its icon faded, like its grey border.
            auto* button = dynamic_cast<QtyStepButton*>(parentWidget());
            const bool enabled = !button || button->stepEnabled();
            p.setOpacity(enabled ? 1.0 : 0.35);
            kit::paintAsset(p, QRectF(m_face->rect()), m_up ? QStringLiteral("assets/images/icon_up.png") : QStringLiteral("assets/images/icon_down.png"),
                            QColor(0xFF5A5A5A));
            // Ends the paint event here, so the face's own handler does not run after this
            // drawing.
            return true;
        }
        return false;
    }

private:
    bool m_up;
    QWidget* m_face;
};

QPainterPath roundedPath(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Draws the frame's border over the content, so the rounded corners stay clean.
class BorderOverlay : public QWidget {
public:
    BorderOverlay(QColor color, double width, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
        , m_width(width)
    {
        // The overlay covers the whole frame; without this it would take the clicks meant for the
        // input and its buttons.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A QPen of width 0 still draws a one-pixel line, so no border means not drawing at all.
        if (m_width <= 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_color, m_width));
        // A stroke is centred on its path, so the path moves in by half the width: a width of 2
        // insets it by 1 and the line fills pixels 0 to 2 instead of being cut at the edge.
        const qreal half = m_width / 2;
        p.drawPath(roundedPath(QRectF(rect()).adjusted(half, half, -half, -half), uiRatio(8)));
    }

private:
    QColor m_color;
    double m_width;
};

} // namespace

// An unset border width falls back to one scaled unit, whereas an explicit 0 is kept and gives no
// border.
InputNumFrame::InputNumFrame(InputQtySettings settings, double width, const InputNumArgs& args, QWidget* parent)
    : QWidget(parent)
    , m_borderColor(args.borderColor)
    , m_borderWidth(args.borderWidth.value_or(uiRatio(1)))
{
    m_input = new InputQty(std::move(settings), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(args.padding);
    layout->addWidget(m_input);
    setFixedWidth(qRound(width));
    // Left out of the layout, since it must overlap the input rather than sit beside it;
    // resizeEvent() gives it its size.
    m_borderOverlay = new BorderOverlay(m_borderColor, m_borderWidth, this);
    m_borderOverlay->raise();
}

void InputNumFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(roundedPath(QRectF(rect()), uiRatio(8)));
}

void InputNumFrame::resizeEvent(QResizeEvent*)
{
    // Content is clipped to the same rounded corners.
    setMask(QRegion(roundedPath(QRectF(rect()), uiRatio(8)).toFillPolygon().toPolygon()));
    m_borderOverlay->setGeometry(rect());
    m_borderOverlay->raise();
}

// The returned frame belongs to `parent`; with a null parent the caller has to delete it or place
// it in a widget.
InputNumFrame* inputNumWiget(QtyValue value, QtyValue maxValue, QtyValue minValue,
                             std::function<void(std::optional<QtyValue>)> onEditingDone,
                             std::function<void(QtyValue)> onChanged,
                             std::function<void(std::optional<QtyValue>)> onTapOutside, double width, QtyValue step,
                             const InputNumArgs& args, QWidget* parent)
{
    InputQtySettings s;
    s.initialValue = value;
    s.maxValue = maxValue;
    s.minValue = minValue;
    s.step = step;
    s.onValueChanged = std::move(onChanged);
    s.onStepUp = args.onQtyUpChanged;
    s.onStepDown = args.onQtyDownChanged;
    s.onEditingDone = std::move(onEditingDone);
    s.onTapOutsideDone = std::move(onTapOutside);
    s.decoration.btnShape = BorderShapeBtn::Square;
    s.decoration.plusButton = new StepFace(true);
    s.decoration.minusButton = new StepFace(false);
    s.decoration.btnColor = Qt::white;
    s.decoration.qtyStyle = QtyStyle::BtnOnRight;
    s.decoration.isBordered = false;
    s.decoration.width = 10;
    s.formProps.textAlign = args.textAlign;
    s.formProps.style = appTextStyle();
    s.formProps.cursorColor = Qt::black;
    s.formProps.controller = args.controller;
    if (args.canDecimal) {
        s.outputType = QtyOutputType::Double;
        s.maxDecimalPlaces = 1;
        s.checkDecimalPlaces = args.textFileCheckDecimalPlaces;
        // The minus sign can be typed only when the range reaches below zero: a minimum of -5 lets
        // "-3" through, a minimum of 0 refuses the "-" itself. The filter does not count decimals,
        // so "1.25" passes it; the limit of one place is carried by the settings above.
        s.inputFormatters = {DecimalTextInputFormatter(minValue < QtyValue(0)).asFilter()};
    } else {
        s.outputType = QtyOutputType::Integer;
        s.maxDecimalPlaces = 0;
        s.checkDecimalPlaces = false;
        // Pasted text is reduced to its digits rather than refused, so "1 200" becomes "1200".
        s.inputFormatters = {digitsOnlyInputFilter()};
    }
    return new InputNumFrame(std::move(s), width, args, parent);
}

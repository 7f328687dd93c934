#include "pages/edit/widget/ribbon_control_tool/panel_num_field.h"

#include "manager/screen/screen_manage.h"
#include "pages/edit/widget/ribbon_control_tool/panel_keyboard_handover.h"
#include "widget/input/text_controller.h"
#include "widget/qty/input_num_widget.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

PanelNumField::PanelNumField(Args args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    m_controller = new TextController(text(m_args.value), this);
    auto done = [this](std::optional<QtyValue> value) {
        if (value)
            report(value->toDouble(), false);
    };
    auto stepped = [this](QtyValue value) { report(value.toDouble(), true); };
    InputNumArgs num;
    num.canDecimal = m_args.decimals;
    num.textFileCheckDecimalPlaces = m_args.roundTyped;
    num.controller = m_controller;
    num.onQtyUpChanged = stepped;
    num.onQtyDownChanged = stepped;
    const QtyValue base = m_args.decimals ? QtyValue(m_args.value) : QtyValue(qint64(std::llround(m_args.value)));
    const QtyValue min = m_args.decimals ? QtyValue(m_args.min) : QtyValue(qint64(std::llround(m_args.min)));
    const QtyValue max = m_args.decimals ? QtyValue(m_args.max) : QtyValue(qint64(std::llround(m_args.max)));
    const QtyValue step = m_args.decimals ? QtyValue(m_args.step) : QtyValue(qint64(std::llround(m_args.step)));
    m_frame = inputNumWiget(base, max, min, done, {}, done, uiRatio(m_args.width), step, num, this);
    m_frame->setMinimumWidth(0);
    m_frame->setMaximumWidth(int(std::round(uiRatio(m_args.width))));
    m_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keys reach the field while it is edited and the canvas once it is left: Enter leaves no
    // widget with the focus, and the canvas's shortcuts would be lost until the next click.
    PanelKeyboardHandover::install(field());
}

QLineEdit* PanelNumField::field() const
{
    return m_frame->input()->field();
}

void PanelNumField::showValue(double value)
{
    if (!field()->hasFocus())
        m_controller->setText(text(value));
}

QString PanelNumField::text(double value) const
{
    return m_args.decimals ? QString::number(value, 'f', 1) : QString::number(std::llround(value));
}

void PanelNumField::report(double value, bool fromStep)
{
    if (!fromStep) {
        // Enter and a click outside report while the field still has the focus, and the loss
        // of focus they cause reports once more.
        if (field()->hasFocus()) {
            m_echoPending = true;
        } else if (std::exchange(m_echoPending, false)) {
            return;
        }
    }
    if (m_args.commit)
        m_args.commit(value);
}

/*
 * Draws a white rounded frame and lays a borderless text box inside it. Text changes leave through
 * the box's own signal, while gaining and losing the focus are seen by an event filter on the box
 * and passed to the callbacks. The controller is bound before the change signal is connected, so
 * text set during binding is not reported as a change.
 */
#include "widget/input/input_text_field.h"

#include "common/log/console.h"
#include "manager/screen/screen_manage.h"
#include "widget/input/plain_text_box.h"
#include "widget/kit_text.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>

InputTextField::InputTextField(QColor borderColor, TextController* controller, std::function<void(const QString&)> onChanged,
                               std::function<void()> onLostFocus, QMargins outerPadding, InputTextFieldArgs args, QWidget* parent)
    : QWidget(parent)
    , m_borderColor(borderColor)
    , m_outer(outerPadding)
    , m_controller(controller)
    , m_onChanged(std::move(onChanged))
    , m_onLostFocus(std::move(onLostFocus))
    , m_args(std::move(args))
{
    // Zero or negative sizes take the default. The outer padding comes on top: 200x30 with 5 on
    // each side makes a widget of 210x40.
    const int w = qRound(m_args.width > 0 ? m_args.width : uiRatio(200));
    const int h = qRound(m_args.height > 0 ? m_args.height : uiRatio(30));
    setFixedSize(w + m_outer.left() + m_outer.right(), h + m_outer.top() + m_outer.bottom());

    m_field = new PlainTextBox(this);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing a tab character.
    m_field->setTabChangesFocus(true);
    // A given text style is used whole; fontSize counts just when there is none.
    const AppTextStyle text = m_args.textStyle.value_or(
        appTextStyle({.color = 0xFF000000, .fontSize = m_args.fontSize.value_or(uiRatio(14)), .height = 1.2}));
    m_field->setFont(text.font());
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: %1; }")
                               .arg(QColor::fromRgba(text.color).name()));
    m_field->setPlaceholderText(kitText(m_args.hintText));
    onLanguageChanged(m_field, [this] { m_field->setPlaceholderText(kitText(m_args.hintText)); });
    // Text sits in the vertical middle of a one-line box, 10 in from each side.
    m_field->document()->setDocumentMargin(0);
    const QRect box = rect().marginsRemoved(m_outer).adjusted(1, 1, -1, -1);
    const int lineH = m_field->fontMetrics().height();
    // A box 28 high with a line of 18 gets 5 above the text. The lower bound of 0 keeps a line
    // taller than the box from pushing the field above the frame.
    const int vPad = std::max(0, (box.height() - lineH) / 2);
    m_field->setGeometry(box.adjusted(10, vPad, -10, 0));
    if (m_controller)
        m_controller->bind(m_field);
    // This signal also fires when code sets the text, so onChanged is not limited to typing.
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        if (m_onChanged)
            m_onChanged(m_field->toPlainText());
    });
    m_field->installEventFilter(this);
}

void InputTextField::showEvent(QShowEvent*)
{
    // Runs at each showing, so a field hidden and shown again takes the focus again.
    if (m_args.autofocus)
        m_field->setFocus(Qt::OtherFocusReason);
}

bool InputTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
        return false;
    if (event->type() == QEvent::FocusIn) {
        consoleLine(QStringLiteral("TextField   focus"));
        if (m_args.onBeginFocus)
            m_args.onBeginFocus();
    } else if (event->type() == QEvent::FocusOut) {
        consoleLine(QStringLiteral("TextField lost focus"));
        if (m_onLostFocus)
            m_onLostFocus();
    }
    // Nothing is swallowed: the text box still handles its focus event and shows or hides its
    // cursor.
    return false;
}

void InputTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(QPen(m_borderColor, 1));
    const double r = uiRatio(6);
    // The half pixel puts the centre of the 1 wide pen mid-pixel, so the straight edges stay
    // sharp.
    p.drawRoundedRect(QRectF(rect().marginsRemoved(m_outer)).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

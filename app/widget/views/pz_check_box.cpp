/*
 * Draws a round check box and reports taps and the Space key without changing its own state. Both
 * input handlers pass !m_value to the callback, and the look changes only once the owner calls
 * setValue; an owner that does not answer leaves the box as it was.
 */
#include "widget/views/pz_check_box.h"

#include "manager/screen/screen_manage.h"
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PZCheckBox::PZCheckBox(bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    const int s = qRound(uiRatio(20));
    setFixedSize(s, s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PZCheckBox::setValue(bool value)
{
    m_value = value;
    update();
}

void PZCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the 1-pixel outline inside the widget: a 20-pixel box
    // gives an ellipse from 0.5 to 19.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_value) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kThemeColor));
        p.drawEllipse(r);
        const double s = uiRatio(15);
        kit::paintCheckMark(p, QRectF(r.center() - QPointF(s / 2, s / 2), QSizeF(s, s)), Qt::white, std::max(1.5, uiRatio(2)));
    } else {
        p.setPen(QPen(QColor(0xFFAEAEAE), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
    }
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgba(kThemeColor), 1, Qt::DotLine));
        p.drawEllipse(r.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

void PZCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the box and released outside reports nothing.
    if (rect().contains(event->position().toPoint()) && m_onChanged)
        m_onChanged(!m_value);
}

void PZCheckBox::keyPressEvent(QKeyEvent* event)
{
    // Other keys go on to QWidget, so the parent can still handle them.
    if (event->key() == Qt::Key_Space && m_onChanged)
        m_onChanged(!m_value);
    else
        QWidget::keyPressEvent(event);
}

PZCheckBox* pzCheckBox(bool value, std::function<void(bool)> onChanged, QWidget* parent)
{
    return new PZCheckBox(value, std::move(onChanged), parent);
}

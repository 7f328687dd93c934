/*
 * Draws and drives one button from the argument struct it was built with: the constructor fixes
 * the size and wires the click, and each paint reads the arguments again. Mouse, Space and Enter
 * all end in the clicked signal, whose slot decides whether the tap callback runs. Focus events
 * record how the focus arrived, and painting reads that record to choose whether to draw the ring.
 */
#include "widget/app_button.h"
#include "widget/fill_available_width.h"

#include "manager/screen/screen_manage.h"
#include "common/color/app_colors.h"
#include "widget/kit_text.h"

#include <QHBoxLayout>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

QPainterPath roundedBoxPath(const QRectF& r, const CornerRadii& c)
{
    // A radius is held to half the shorter side so that neighbouring corners cannot overlap: in a
    // 100 by 40 box a radius of 30 becomes 20. The box must not have a negative size, because
    // std::clamp needs an upper bound of at least 0.
    const auto clampR = [&](double v) { return std::clamp(v, 0.0, std::min(r.width(), r.height()) / 2); };
    const double tl = clampR(c.topLeft), tr = clampR(c.topRight), bl = clampR(c.bottomLeft), br = clampR(c.bottomRight);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // Qt counts arc angles anticlockwise from three o'clock, so starting at 90 and sweeping -90
    // runs clockwise from the top edge to the right one. With a zero radius the preceding line
    // already ends in the corner.
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

AppButton::AppButton(AppButtonArgs args, QWidget* parent)
    : QAbstractButton(parent)
    , m_args(std::move(args))
{
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, not taken by a click, so a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(qRound(m_args.width.value_or(uiRatio(100))), qRound(m_args.height.value_or(uiRatio(50))));
    if (m_args.customChild) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_args.customChild, 0, Qt::AlignCenter);
        // Presses on the child must reach the button beneath it, or its area would not click.
        m_args.customChild->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A disabled button keeps its look and cursor; only the tap is dropped.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_args.isEnable && m_args.onTap)
            m_args.onTap();
    });
    // The title is translated while painting, so a repaint is enough to show the new language.
    onLanguageChanged(this, [this] { update(); });
}

QSize AppButton::sizeHint() const
{
    return size();
}

AppTextStyle AppButton::titleTextStyle() const
{
    if (m_args.titleStyle)
        return *m_args.titleStyle;
    return appTextStyle({.color = m_args.titleColor.rgba(), .fontSize = m_args.fontSize.value_or(uiRatio(14))});
}

void AppButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = uiRatio(1);
    const double radius = m_args.radius.value_or(uiRatio(6));
    const CornerRadii radii = m_args.borderRadius.value_or(CornerRadii{radius, radius, radius, radius});
    // The pen is centred on the path, so the box is pulled in by half its width; otherwise the
    // outer half would be cut off at the widget's edge. A 1 pixel border on a 100 pixel width runs
    // from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setBrush(m_args.bgColor.value_or(QColor::fromRgba(kThemeColor)));
    p.setPen(m_args.borderColor.alpha() ? QPen(m_args.borderColor, border) : QPen(Qt::NoPen));
    p.drawPath(roundedBoxPath(box, radii));

    if (hasFocus() && m_keyboardFocus) {
        // Keyboard focus only: a thin ring inside the edge.
        QColor ring = QColor::fromRgba(kThemeColor).darker(140);
        ring.setAlpha(180);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ring, std::max(1.0, uiRatio(1.5)), Qt::DotLine));
        p.drawPath(roundedBoxPath(box.adjusted(2, 2, -2, -2), radii));
    }
    if (m_args.customChild)
        return;
    const AppTextStyle style = titleTextStyle();
    p.setFont(style.font());
    p.setPen(QColor::fromRgba(style.color));
    p.drawText(rect(), Qt::AlignCenter, kitText(m_args.title));
}

bool AppButton::event(QEvent* e)
{
    // The tip is translated when it is about to show, and returning true keeps the base class from
    // handling the event as well.
    if (e->type() == QEvent::ToolTip) {
        const QString tip = kitText(m_args.tips);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), tip, this);
        return true;
    }
    if (e->type() == QEvent::FocusIn) {
        // Only a focus the keyboard brought shows the ring; a dialog's default button does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        update();
    } else if (e->type() == QEvent::FocusOut) {
        m_keyboardFocus = false;
        update();
    }
    return QAbstractButton::event(e);
}

void AppButton::keyPressEvent(QKeyEvent* event)
{
    // Enter goes through click(), so it meets the same isEnable check as a mouse click.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

AppButton* appButton(AppButtonArgs args, QWidget* parent)
{
    return new AppButton(std::move(args), parent);
}

void fillAvailableWidth(QWidget* control)
{
    // Lifts both width bounds that setFixedSize() set, since either alone would still hold the
    // control; the height stays fixed.
    control->setMinimumWidth(0);
    control->setMaximumWidth(QWIDGETSIZE_MAX);
    control->setSizePolicy(QSizePolicy::Expanding, control->sizePolicy().verticalPolicy());
}

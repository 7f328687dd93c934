/*
 * Lays out a list row once, in the constructor, and paints its card background, highlight and
 * dividing line behind the views. Space is taken from both ends first: the left icon moves
 * textLeft, the right views move rightEdge and rightUsed, and the text gets what remains. Views
 * passed in the arguments become children of the tile. A click or key press inside the tile ends
 * in onTap.
 */
#include "widget/views/tile_widget.h"

#include "manager/screen/layout_constants.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_button.h"
#include "widget/kit_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TileWidget::TileWidget(double height, TileWidgetArgs args, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setFixedSize(qRound(m_args.width), qRound(height));
    setCursor(Qt::PointingHandCursor);
    // Without onTap the tile has nothing to activate, so Tab passes over it.
    setFocusPolicy(m_args.onTap ? Qt::TabFocus : Qt::NoFocus);
    const QRect inner = rect().marginsRemoved(m_args.padding);
    const int ten = qRound(uiRatio(10));
    const int two = qRound(uiRatio(2));
    // Makes the tile the parent, which then deletes the view. setGeometry cannot override a fixed
    // size, so such a view is moved instead: one 16 wide in a 20-wide box shifts by 2.
    const auto centredIn = [&](QWidget* w, QSize size, int x) {
        w->setParent(this);
        w->setGeometry(x, inner.top() + (inner.height() - size.height()) / 2, size.width(), size.height());
        // A view of fixed size keeps it and is centred in its box.
        if (w->size() != size)
            w->move(x + (size.width() - w->width()) / 2, inner.top() + (inner.height() - w->height()) / 2);
    };

    int textLeft = inner.left() + ten;
    if (m_args.leftIconWidget) {
        const QSize s = m_args.leftIconWidgetSize.value_or(QSize(qRound(uiRatio(20)), qRound(uiRatio(20))));
        centredIn(m_args.leftIconWidget, s, inner.left());
        textLeft = inner.left() + s.width() + ten;
    }
    int rightUsed = ten;
    // QRect::right() is left + width - 1, so 1 is added to get the true edge.
    int rightEdge = inner.right() + 1 - ten;
    // Placed first and so outermost; rightWidget then goes to its left with a gap between them.
    if (m_args.rightIconWidght) {
        const QSize s = m_args.rightIconSize.value_or(QSize(qRound(uiRatio(35)), qRound(uiRatio(40))));
        centredIn(m_args.rightIconWidght, s, rightEdge - s.width());
        rightEdge -= s.width() + ten;
        rightUsed += s.width() + ten;
    }
    if (m_args.rightWidget) {
        const QSize s = m_args.rightWidgetSize.value_or(QSize(qRound(uiRatio(40)), qRound(uiRatio(40))));
        centredIn(m_args.rightWidget, s, rightEdge - s.width());
        m_args.rightWidget->setCursor(Qt::PointingHandCursor);
        rightUsed += s.width();
    }
    // rightUsed sums the margin, views and gap on the right. With uiRatio returning its argument,
    // width 200, no padding and default sizes for the icon on the left and both right views, the
    // text starts at 30 and rightUsed is 95, which leaves 75 up to rightWidget at 105. max stops a
    // crowded row from getting a negative width.
    m_textArea = QRect(textLeft, inner.top() + two, std::max(0, inner.right() + 1 - rightUsed - textLeft), inner.height() - 2 * two);
    if (m_args.textWidgt) {
        m_textView = m_args.textWidgt;
    } else if (!m_args.text.isEmpty()) {
        auto* label = new QLabel(kitText(m_args.text));
        const AppTextStyle style = m_args.textStyle.value_or(appTextStyle());
        label->setFont(style.font());
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(style.color).name()));
        // On the left whatever the text's direction: the right side belongs to the right views.
        label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        // A copy of the key, as the lambda runs after the constructor has returned.
        const QString key = m_args.text;
        onLanguageChanged(label, [label, key] { label->setText(kitText(key)); });
        m_textView = label;
    }
    if (m_textView) {
        m_textView->setParent(this);
        m_textView->setGeometry(m_textArea);
        // Taps on the text reach the tile even if textWidgt handles mouse events of its own.
        m_textView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void TileWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = kCornerRadius();
    const QRectF box(rect());
    QPainterPath clip;
    clip.addRect(box);
    if (m_args.borderRadiusTop || m_args.borderRadiusBottom) {
        clip = roundedBoxPath(box, {m_args.borderRadiusTop ? r : 0, m_args.borderRadiusTop ? r : 0,
                                    m_args.borderRadiusBottom ? r : 0, m_args.borderRadiusBottom ? r : 0});
    }
    // Set before anything is painted, so the highlight and line are also cut at the rounded
    // corners.
    p.setClipPath(clip);
    p.fillRect(rect(), Qt::white);
    if (m_hover || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFFF0F0F0));
        p.drawRoundedRect(box, 6, 6);
    }
    // Painted after the highlight, which would otherwise cover it.
    if (m_args.showCutOffLine) {
        const double ten = uiRatio(10);
        p.fillRect(QRectF(ten, height() - uiRatio(1), width() - 2 * ten, uiRatio(1)), QColor(0xFFE7E7E7));
    }
}

void TileWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()) && m_args.onTap)
        m_args.onTap();
}

void TileWidget::keyPressEvent(QKeyEvent* event)
{
    // Keys that do not activate the tile go on to QWidget and from there to the parent.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && m_args.onTap)
        m_args.onTap();
    else
        QWidget::keyPressEvent(event);
}

void TileWidget::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void TileWidget::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

TileWidget* tileWidget(double height, TileWidgetArgs args, QWidget* parent)
{
    return new TileWidget(height, std::move(args), parent);
}

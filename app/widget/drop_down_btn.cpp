/*
 * Paints a white field with a text and a down arrow, and reports a left click, Space or Enter
 * through one callback. The leading view is a real child, placed once in the constructor, while
 * the rest is drawn. The text is kept as a key and looked up at each paint, so a language change
 * needs just a repaint.
 */
#include "widget/drop_down_btn.h"

#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QString kLead = QStringLiteral("   ");
} // namespace

DropDownBtn::DropDownBtn(QString text, QWidget* leading, std::function<void()> onTap, double height, double leadingLeft,
                         double textLeft, double width, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_onTap(std::move(onTap))
    , m_textLeft(textLeft)
{
    setFixedSize(qRound(width), qRound(height));
    setCursor(Qt::PointingHandCursor);
    // Tab can reach the field, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    if (leading) {
        leading->setParent(this);
        // Clicks pass through the leading view, so pressing on it counts as pressing the field.
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A view with no width or no height yet is given its size hint.
        const QSize s = leading->size().isEmpty() ? leading->sizeHint() : leading->size();
        leading->setGeometry(qRound(leadingLeft), (this->height() - s.height()) / 2, s.width(), s.height());
    }
    onLanguageChanged(this, [this] { update(); });
}

QRect DropDownBtn::textRect() const
{
    // At scale 1 a field 200 wide with its text at 20 gives 20 to 160, clear of the arrow that
    // starts at 175.
    return QRect(qRound(m_textLeft), 0, width() - qRound(uiRatio(60)), height());
}

void DropDownBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (hasFocus()) {
        p.setPen(QPen(QColor::fromRgba(kThemeColor), 1));
        // A pen of width 1 draws one pixel beyond the rectangle at the right and bottom, so both
        // are pulled in to stay visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.setFont(appTextStyle({.fontSize = uiRatio(16)}).font());
    p.setPen(QColor::fromRgba(kBlackColor282828));
    const QRect tr = textRect();
    p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(kLead + kitText(m_text), Qt::ElideRight, tr.width()));
    const double w = uiRatio(15);
    const QRectF arrow(width() - uiRatio(10) - w, (height() - w) / 2, w, w);
    kit::paintAsset(p, arrow, QStringLiteral("assets/icons/tool_down_arrow@2x.png"), QColor(0xFF616161));
}

void DropDownBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // The widget pressed also gets the release, even outside it; the position check lets the user
    // drag off to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void DropDownBtn::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onTap)
        m_onTap();
    else
        QWidget::keyPressEvent(event);
}

DropDownBtn* dropDownBtn(const QString& text, QWidget* leading, std::function<void()> onTap, double height,
                         double leadingLeft, double textLeft, double width, QWidget* parent)
{
    return new DropDownBtn(text, leading, std::move(onTap), height, leadingLeft, textLeft, width, parent);
}

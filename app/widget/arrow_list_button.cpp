/*
 * Shows a text in a box and opens a drop-down list of the rows on a click or key press. The rows
 * and the callback are stored at construction and handed to the list on each opening, so a choice
 * goes straight to the caller. The control does not record it: the shown text is set in the
 * constructor alone. Hover and keyboard focus only change the border.
 */
#include "widget/arrow_list_button.h"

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

bool isActivationKey(QKeyEvent* e)
{
    return e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

ArrowListButton::ArrowListButton(std::vector<ArrowListModel> rows, ArrowListSelect onSelect, QString shownText, double width,
                                 ArrowListButtonArgs args, QWidget* parent)
    : QWidget(parent)
    , m_rows(std::move(rows))
    , m_onSelect(std::move(onSelect))
    , m_shown(std::move(shownText))
    , m_args(std::move(args))
{
    // A width of zero or less asks for the default width.
    setFixedSize(qRound(width > 0 ? width : uiRatio(200)), qRound(uiRatio(40)));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    if (m_args.arrowIcon) {
        m_args.arrowIcon->setParent(this);
        m_args.arrowIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A plain widget without a layout has no valid size hint, so its present size is used
        // instead.
        const QSize s = m_args.arrowIcon->sizeHint().isValid() ? m_args.arrowIcon->sizeHint() : m_args.arrowIcon->size();
        // No layout manages the icon. It is placed once against the right edge and centred
        // vertically, which holds because the control's size is fixed; this-> is needed as the
        // width parameter hides the method.
        m_args.arrowIcon->setGeometry(this->width() - s.width(), (height() - s.height()) / 2, s.width(), s.height());
    }
    onLanguageChanged(this, [this] { update(); });
}

QString ArrowListButton::displayText() const
{
    return kLead + kitText(m_shown);
}

// Without titleLeft the text has the whole control. With it, room for the arrow is taken off the
// width: were uiRatio() to return its argument unchanged, a 200 by 40 control with titleLeft 10
// would give a rectangle at (10, 8) of 160 by 32.
QRect ArrowListButton::textRect() const
{
    if (!m_args.titleLeft)
        return rect();
    const int top = qRound(m_args.titleTop.value_or(uiRatio(8)));
    return QRect(qRound(*m_args.titleLeft), top, width() - qRound(uiRatio(40)), height() - top);
}

void ArrowListButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = uiRatio(8);
    const double border = uiRatio(1);
    p.setBrush(m_args.bgColor);
    // Hover or focus draws the border even without showBoard, and the theme colour then wins over
    // the board colour.
    if (m_args.showBoard || m_hover || hasFocus())
        p.setPen(QPen(QColor(m_args.showBoard && !m_hover && !hasFocus() ? kBoardColor : kThemeColor), border));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), r, r);

    p.setFont(appTextStyle({.fontSize = uiRatio(15)}).font());
    p.setPen(QColor::fromRgba(kBlackColor282828));
    const QRect tr = textRect();
    // Only the text placed by titleLeft is shortened with an ellipsis. Just the horizontal part of
    // textAlign is used, because the vertical place is decided here.
    if (m_args.titleLeft)
        p.drawText(tr, (m_args.textAlign & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                   p.fontMetrics().elidedText(displayText(), Qt::ElideRight, tr.width()));
    else
        p.drawText(tr, (m_args.textAlign & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, displayText());
    if (!m_args.arrowIcon) {
        const double s = uiRatio(20);
        kit::paintDropArrow(p, QRectF(width() - s - uiRatio(4), (height() - s) / 2, s, s), kit::IconDirection::Down,
                            QColor(0xFF616161));
    }
}

void ArrowListButton::open()
{
    // With no rows there is no list to open; the callback gets -1 and an empty text, so it must
    // check the index before using it.
    if (m_rows.empty()) {
        if (m_onSelect)
            m_onSelect(-1, QString());
        return;
    }
    DropDownListArgs list{.itemForShow = m_args.itemForShow, .lineHeight = m_args.lineHeight, .listHeight = m_args.listHeight,
                          .listWidth = m_args.listWidth.value_or(width())};
    dropDownlistDialog(m_args.arrowButtonConfig.value_or(ArrowButtonConfig{}), this, m_rows, m_onSelect, list);
}

void ArrowListButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the control cancels the click, as with an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void ArrowListButton::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to the base class, which leaves them for the parent to handle.
    if (isActivationKey(event) || event->key() == Qt::Key_Down)
        open();
    else
        QWidget::keyPressEvent(event);
}

void ArrowListButton::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void ArrowListButton::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

ArrowListButton* bttonArrowListWidget(std::vector<ArrowListModel> rows, ArrowListSelect onSelect, const QString& shownText,
                                      double width, ArrowListButtonArgs args, QWidget* parent)
{
    return new ArrowListButton(std::move(rows), std::move(onSelect), shownText, width, std::move(args), parent);
}

/*
 * Draws a tool button with an icon over a caption of one or two lines and runs its callback on a
 * click or key press. fitCaption picks the font and line breaks for the fixed cell width; the
 * result is kept in m_caption, from which iconBox and paintEvent take their positions. It is
 * worked out again on a language change. Mouse and keyboard both go through tap(), which drops
 * input while enable is false.
 */
#include "widget/views/top_menu_tool_btn.h"

#include "common/log/llog.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "common/color/app_colors.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

namespace {
constexpr QRgb kDisabledGrey = 0xFF9E9E9E;

QFont topToolCaptionFont()
{
    return appTextStyle({.fontSize = uiRatio(13), .height = 1.1}).font();
}

// The caption broken where its script allows (between words, between the characters of Chinese
// or Japanese) into at most two lines of `width`; none when a piece is wider. `inWords` breaks a
// word too long for the cell, with a hyphen.
std::optional<QStringList> wrappedCaption(const QString& title, const QFont& font, int width, bool inWords)
{
    const QString hyphen = QStringLiteral("-");
    // Room for a hyphen is kept free on each line, so adding one cannot overrun the cell: a width
    // of 70 with a 5-pixel hyphen leaves 65.
    const int room = inWords ? width - QFontMetrics(font).horizontalAdvance(hyphen) : width;
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(inWords ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        // Fails on a third line, or on a piece that could not be broken to fit the room.
        if (lines.size() == 2 || line.naturalTextWidth() > room) {
            fits = false;
            break;
        }
        const int end = line.textStart() + line.textLength();
        QString text = title.mid(line.textStart(), line.textLength()).trimmed();
        // A hyphen is added only where the break splits two letters or digits; a break at a space
        // gets none.
        if (inWords && end < title.size() && title.at(end - 1).isLetterOrNumber() && title.at(end).isLetterOrNumber())
            text += hyphen;
        lines << text;
    }
    // Reached after a failed fit too, since beginLayout has to be paired with endLayout.
    layout.endLayout();
    if (!fits)
        return std::nullopt;
    return lines;
}

} // namespace

TopMenuToolBtn::Caption TopMenuToolBtn::fitCaption(const QString& title, int width)
{
    // The cell keeps its width: a caption that does not fit in two lines is set smaller, down to
    // four fifths; then a word too long for the cell is broken, down to seven tenths; only then
    // is it cut short.
    const QFont base = topToolCaptionFont();
    QFont font = base;
    // The second pass starts again at full size. From a base of 13 pixels the first tries 13 down
    // to 10 (10.4 cut to 10), the second 13 down to 9. This needs a font sized in pixels:
    // pixelSize() is -1 for one sized in points, and both loops would be skipped.
    for (const auto [inWords, smallest] : {std::pair{false, 0.8}, std::pair{true, 0.7}}) {
        for (int px = base.pixelSize(); px >= std::max(1, int(base.pixelSize() * smallest)); --px) {
            font.setPixelSize(px);
            if (const auto lines = wrappedCaption(title, font, width, inWords))
                return {font, *lines};
        }
    }
    // The last resort is a single line at the full font size.
    return {base, {QFontMetrics(base).elidedText(title, Qt::ElideRight, width)}};
}

TopMenuToolBtn::TopMenuToolBtn(QString iconAsset, std::function<void()> onTap, QString titleKey, TopMenuToolBtnArgs args,
                               QWidget* parent)
    : QWidget(parent)
    , m_icon(std::move(iconAsset))
    , m_onTap(std::move(onTap))
    , m_title(std::move(titleKey))
    , m_args(std::move(args))
{
    // Has to come before fitCaption, which is given width().
    setFixedSize(qRound(m_args.width.value_or(uiRatio(70))), qRound(uiRatio(80)));
    // enable changes the cursor, focus and look but does not disable the widget for Qt, so mouse
    // events still arrive.
    setCursor(m_args.enable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(m_args.enable ? Qt::TabFocus : Qt::NoFocus);
    m_caption = fitCaption(kitText(m_title), width());
    onLanguageChanged(this, [this] {
        m_caption = fitCaption(kitText(m_title), width());
        update();
    });
}

// Built on each call, so the title follows the current language; moreTips is added as it stands on
// a line of its own.
QString TopMenuToolBtn::tooltipText() const
{
    QString tip = kitText(m_title);
    if (!m_args.moreTips.isEmpty())
        tip += QLatin1Char('\n') + m_args.moreTips;
    return tip;
}

// Centres icon, gap and caption as one block, so the icon sits lower over a shorter caption. In a
// cell 80 high with an icon of 40, a gap of 4 and 15-pixel lines, two lines put the icon at 3, one
// line at 10.
QRect TopMenuToolBtn::iconBox() const
{
    const int w = qRound(m_args.imageW.value_or(uiRatio(40)));
    const int h = qRound(m_args.imageH.value_or(uiRatio(40)));
    const int captionH = QFontMetrics(m_caption.font).height() * int(m_caption.lines.size());
    const int total = h + qRound(m_args.textTopSpace) + captionH;
    return QRect((width() - w) / 2, (height() - total) / 2, w, h);
}

void TopMenuToolBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRect icon = iconBox();
    if (m_args.enable && (m_hover || hasFocus())) {
        const double r = uiRatio(6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kNattierThemeColor));
        p.drawRoundedRect(QRectF(icon), r, r);
    }
    // The disabled grey replaces the caller's colour; an enabled button without imageColor passes
    // no tint.
    const std::optional<QColor> tint = m_args.enable ? m_args.imageColor : std::optional<QColor>(QColor(kDisabledGrey));
    // The line icons sit inside the hover square with a margin, as the drawn pictures did.
    const double inset = icon.width() * 0.2;
    kit::paintAsset(p, QRectF(icon).adjusted(inset, inset, -inset, -inset), m_icon, tint);
    p.setFont(m_caption.font);
    p.setPen(QColor::fromRgba(m_args.enable ? 0xFF000000 : kDisabledGrey));
    const int lineH = p.fontMetrics().height();
    // QRect::bottom() is the last row inside the icon box, hence the 1.
    int top = icon.bottom() + 1 + qRound(m_args.textTopSpace);
    for (const QString& line : m_caption.lines) {
        p.drawText(QRect(0, top, width(), lineH), Qt::AlignCenter, line);
        top += lineH;
    }
}

void TopMenuToolBtn::tap()
{
    if (!m_args.enable)
        return;
    // Logs the title key, not the translated caption.
    llog().t(QStringLiteral("点击了 ") + m_title);
    if (m_onTap)
        m_onTap();
}

void TopMenuToolBtn::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        tap();
}

void TopMenuToolBtn::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        tap();
    else
        QWidget::keyPressEvent(event);
}

void TopMenuToolBtn::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void TopMenuToolBtn::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

// Tool tips are answered here so that the text is made when it is needed. Returning true even
// without needTips keeps the request from moving on to the parent's tip.
bool TopMenuToolBtn::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        if (m_args.needTips)
            QToolTip::showText(mapToGlobal(rect().center() + QPoint(0, qRound(uiRatio(35)))), tooltipText(), this);
        return true;
    }
    // The highlight depends on hasFocus(), so a focus change needs a repaint; the event still goes
    // to QWidget.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        update();
    return QWidget::event(e);
}

TopMenuToolBtn* topMenuToolBtn(const QString& iconAsset, std::function<void()> onTap, const QString& titleKey,
                               TopMenuToolBtnArgs args, QWidget* parent)
{
    return new TopMenuToolBtn(iconAsset, std::move(onTap), titleKey, std::move(args), parent);
}

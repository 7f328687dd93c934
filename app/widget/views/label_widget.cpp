/*
 * Draws a one-line caption whose text is looked up from its key whenever it is measured or
 * painted. The size hint, the icon's place, the tooltip area and the painting share the same font
 * and insets, so they stay in agreement. With the notice icon the text keeps its size; without it
 * the text shrinks to fit the width.
 */
#include "widget/views/label_widget.h"

#include "env/env.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"
#include "widget/kit_icons.h"
#include "widget/kit_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

LabelWidget::LabelWidget(QString key, LabelWidgetArgs args, QWidget* parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_args(std::move(args))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The caption follows the language by itself; its parent is not rebuilt.
    onLanguageChanged(this, [this] {
        updateGeometry();
        update();
    });
}

QString LabelWidget::text() const
{
    return kitText(m_key);
}

QFont LabelWidget::captionFont() const
{
    // With the icon shown, a caller's fontSize is ignored.
    const double size = m_args.showRightIcon ? uiRatio(15) : m_args.fontSize.value_or(uiRatio(15));
    return appTextStyle({.color = 0xFF000000, .fontSize = size}).font();
}

int LabelWidget::topInset() const
{
    return qRound(m_args.topPadding.value_or(uiRatio(16)));
}

int LabelWidget::bottomInset() const
{
    return qRound(m_args.bottomPadding.value_or(uiRatio(16)));
}

double LabelWidget::textScale() const
{
    if (m_args.showRightIcon)
        return 1;
    const double natural = QFontMetricsF(captionFont()).horizontalAdvance(text());
    // A caption 200 wide in a widget of 150 gives 0.75.
    return natural <= width() || natural <= 0 ? 1.0 : width() / natural;
}

QRect LabelWidget::noticeIconRect() const
{
    if (!m_args.showRightIcon)
        return {};
    const int textW = qCeil(QFontMetricsF(captionFont()).horizontalAdvance(text()));
    const int s = qRound(uiRatio(24));
    const int lineH = QFontMetrics(captionFont()).height();
    return QRect(textW + qRound(uiRatio(5)), topInset() + (lineH - s) / 2, s, s);
}

QSize LabelWidget::sizeHint() const
{
    const QFontMetrics fm(captionFont());
    int w = fm.horizontalAdvance(text());
    // QRect::right() is the last column inside the rectangle, so one is added to get a width.
    if (m_args.showRightIcon)
        w = noticeIconRect().right() + 1;
    return QSize(w, topInset() + fm.height() + bottomInset());
}

QSize LabelWidget::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout make the label narrower than its text, which is when
    // textScale comes into play.
    return QSize(0, sizeHint().height());
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(captionFont());
    p.setPen(Qt::black);
    const int lineH = p.fontMetrics().height();
    const QRect line(0, topInset(), width(), lineH);
    const double scale = textScale();
    if (scale < 1) {
        p.save();
        // With the origin at the left end of the line's middle, scaling keeps the caption
        // left-aligned and vertically centred. The rectangle is widened to match: 150 / 0.75 = 200
        // units, which cover 150 on screen.
        p.translate(0, line.center().y());
        p.scale(scale, scale);
        p.drawText(QRectF(0, -lineH / 2.0, width() / scale, lineH), Qt::AlignLeft | Qt::AlignVCenter, text());
        p.restore();
    } else {
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text());
    }
    if (m_args.showRightIcon) {
        const QString asset = kIsQuorventa ? QStringLiteral("assets/icons/blue_notice@2x.png")
                                           : QStringLiteral("assets/druma/icons/blue_notice@2x.png");
        kit::paintAsset(p, QRectF(noticeIconRect()), asset);
    }
}

bool LabelWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = kitText(m_args.tipsMessage);
        // Only the icon's area shows the tip; elsewhere a tip still open is hidden. The icon test
        // also guards against a label without one, whose rectangle is empty.
        if (m_args.showRightIcon && noticeIconRect().contains(help->pos()) && !tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

LabelWidget* labelWidget(const QString& key, LabelWidgetArgs args, QWidget* parent)
{
    return new LabelWidget(key, std::move(args), parent);
}

/*
 * Watches a widget's events through an event filter and shows a label of its own as the tooltip.
 * The label is created at the first showTip() and then reused, only hidden in between. A language
 * change rewrites an existing label, even a hidden one.
 */
#include "l10n/tooltip_localize.h"

#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"
#include "widget/app_text_style.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

constexpr double kDefaultVerticalOffset = 24;
// The top byte is the alpha: 0xE6 is 230 of 255, about 90 percent opaque.
constexpr QRgb kTipBackground = 0xE6616161;

} // namespace

TooltipLocalize::TooltipLocalize(QWidget* child, const QString& key, std::optional<double> verticalOffset)
    : QObject(child)
    , m_child(child)
    , m_key(key)
    , m_verticalOffset(verticalOffset.value_or(kDefaultVerticalOffset))
{
    child->installEventFilter(this);
    m_language = appLangProvider().watch([this](const LangType&) {
        if (m_tip) {
            m_tip->setText(message());
            m_tip->adjustSize();
        }
    });
}

QString TooltipLocalize::message() const
{
    return keyLookup(m_key);
}

QLabel* TooltipLocalize::shownTip() const
{
    return m_tip && m_tip->isVisible() ? m_tip.data() : nullptr;
}

void TooltipLocalize::showTip()
{
    if (!m_tip) {
        // A window of its own, owned by the widget it explains.
        m_tip = new QLabel(m_child, Qt::ToolTip | Qt::FramelessWindowHint);
        // Without this, a tip lying under the pointer would take mouse events meant for what is
        // below it.
        m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_tip->setTextFormat(Qt::PlainText);
        const AppTextStyle style = appTextStyle({.color = 0xFFFFFFFF, .fontSize = uiRatio(14)});
        m_tip->setFont(style.font());
        m_tip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 4px 8px; }")
                                 .arg(QColor::fromRgba(style.color).name(QColor::HexArgb),
                                      QColor::fromRgba(kTipBackground).name(QColor::HexArgb)));
    }
    m_tip->setText(message());
    // The size must be settled before the move, which centres by width: a centre at (500, 300), a
    // width of 80 and an offset of 24 put the tip at (460, 324).
    m_tip->adjustSize();
    const QPoint centre = m_child->mapToGlobal(m_child->rect().center());
    m_tip->move(centre.x() - m_tip->width() / 2, centre.y() + qRound(m_verticalOffset));
    m_tip->show();
}

void TooltipLocalize::hideTip()
{
    if (m_tip)
        m_tip->hide();
}

bool TooltipLocalize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child) {
        switch (event->type()) {
        case QEvent::ToolTip:
            showTip();
            // Reporting the event as handled keeps Qt from also showing the widget's built-in
            // tooltip.
            return true;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            hideTip();
            // The event goes on to the widget, so a press that hides the tip still works as a
            // click.
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

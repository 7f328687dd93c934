/*
 * A label that looks up its key again whenever the language changes. The constructor settles
 * wrapping, font and colour before the first rebuild(), which stores the full translation and
 * leaves it to showText() to fit it to the width.
 */
#include "l10n/text_localize.h"

#include "l10n/app_lang.h"
#include "l10n/localize.h"
#include "manager/screen/screen_manage.h"

#include <QFontMetrics>
#include <QResizeEvent>

// With the key "tips:" and the suffix ":", "tips" is looked up and ":" is put back after the
// translation. Both pieces are shown even if the key does not contain them.
QString localizedText(const QString& key, const QString& notTranslate, const QString& notTranslatePrefix)
{
    QString remaining = key;
    if (!notTranslate.isEmpty())
        remaining.remove(notTranslate);
    if (!notTranslatePrefix.isEmpty())
        remaining.remove(notTranslatePrefix);
    return notTranslatePrefix + keyLookup(remaining) + notTranslate;
}

TextLocalize::TextLocalize(const QString& key, TextLocalizeArgs args, QWidget* parent)
    : QLabel(parent)
    , m_key(key)
    , m_args(std::move(args))
{
    setTextFormat(Qt::PlainText);
    const bool singleLine = m_args.maxLines && *m_args.maxLines <= 1;
    setWordWrap(!singleLine);
    if (m_args.textAlign)
        setAlignment(*m_args.textAlign);

    const AppTextStyle style = textStyle();
    setFont(style.font());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(style.color));
    setPalette(pal);
    if (m_args.maxLines && *m_args.maxLines > 1) {
        const QFontMetrics metrics(font());
        // The font must be set by now, since the limit is measured from it: 3 lines at a spacing
        // of 18 give 54 pixels plus the margins.
        setMaximumHeight(metrics.lineSpacing() * *m_args.maxLines + contentsMargins().top() + contentsMargins().bottom());
    }

    m_language = appLangProvider().watch([this](const LangType&) { rebuild(); });
    rebuild();
}

AppTextStyle TextLocalize::textStyle() const
{
    if (m_args.style)
        return *m_args.style;
    return appTextStyle({.color = m_args.color.value_or(0xFF282828), .fontSize = m_args.fontSize.value_or(uiRatio(14))});
}

void TextLocalize::setKey(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    rebuild();
}

void TextLocalize::rebuild()
{
    m_localized = localizedText(m_key, m_args.notTranslate, m_args.notTranslatePrefix);
    showText();
}

void TextLocalize::showText()
{
    // Eliding needs a single line, so `overflow` has no effect unless maxLines is at most 1.
    const bool elide = m_args.overflow && *m_args.overflow != Qt::ElideNone && !wordWrap();
    if (!elide || width() <= 0) {
        setText(m_localized);
        return;
    }
    // The cut starts from the full translation, not from the text on show, so widening the label
    // brings the hidden characters back.
    setText(QFontMetrics(font()).elidedText(m_localized, *m_args.overflow, contentsRect().width()));
}

void TextLocalize::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_args.overflow)
        showText();
}

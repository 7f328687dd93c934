#pragma once
// A one-style text that shows a message key in the current language and follows every
// change of language at once. Untranslated pieces (a colon, spaces, a count) given as
// notTranslate / notTranslatePrefix are cut out of the key and shown around the text.
#include "shared/state/subscription.h"
#include "widget/app_text_style.h"

#include <QLabel>
#include <QString>

#include <optional>

struct TextLocalizeArgs {
    std::optional<QRgb> color;        // default 0xFF282828; ignored when style is given
    std::optional<double> fontSize;   // already scaled; default 14 × uiRatio; ignored with style
    std::optional<int> maxLines;      // none: no limit
    QString notTranslate;             // shown after the translation
    QString notTranslatePrefix;       // shown before the translation
    std::optional<Qt::TextElideMode> overflow;  // none: clip
    std::optional<AppTextStyle> style;
    std::optional<Qt::Alignment> textAlign;
};

// The text a TextLocalize shows for a key: the prefix, the key lookup of what remains of
// the key once every occurrence of both pieces is cut out, then the suffix.
QString localizedText(const QString& key, const QString& notTranslate = {}, const QString& notTranslatePrefix = {});

class TextLocalize : public QLabel {
    Q_OBJECT
public:
    explicit TextLocalize(const QString& key, TextLocalizeArgs args = {}, QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    void setKey(const QString& key);
    // The whole text in the current language (before any eliding).
    const QString& localized() const { return m_localized; }
    // The style the text is drawn in.
    AppTextStyle textStyle() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void showText();

    QString m_key;
    TextLocalizeArgs m_args;
    QString m_localized;
    state::Subscription m_language;
};

#pragma once
// A locale as the localization layer sees it: a language code in its current form, an
// optional script and an optional (possibly empty) country code.
#include <QString>

#include <optional>

class LocaleId {
public:
    LocaleId() = default;
    // Deprecated language and country codes are replaced by their successors ("iw" → "he").
    explicit LocaleId(const QString& languageCode, std::optional<QString> scriptCode = std::nullopt,
                      std::optional<QString> countryCode = std::nullopt);

    // The platform's current locale.
    static LocaleId system();

    const QString& languageCode() const { return m_language; }
    const std::optional<QString>& scriptCode() const { return m_script; }
    const std::optional<QString>& countryCode() const { return m_country; }

    // Language, then "_" and the script if any, then "_" and the country if any: "zh_Hant".
    QString toString() const;

    bool operator==(const LocaleId&) const = default;

private:
    QString m_language;
    std::optional<QString> m_script;
    std::optional<QString> m_country;
};

// The successor of a deprecated language subtag, or the code itself.
QString currentLanguageCode(const QString& code);
// The successor of a deprecated country code, or the code itself.
QString currentCountryCode(const QString& code);

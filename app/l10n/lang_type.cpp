/*
 * Keeps the interface languages in one table and answers the lookups from it. Going from a type to
 * its texts indexes the table by enum value, while going from a code to a type searches it.
 * Locales and header codes start from the table's code, except where Chinese needs another
 * spelling.
 */
#include "l10n/lang_type.h"

#include <array>

namespace {

// `code` is what AppLang stores and looks up, `string` is written in the language itself and
// `name` in Chinese. The `system` row has a marker text and an empty name instead.
struct LangInfo {
    LangType type;
    const char16_t* code;
    const char16_t* string;
    const char16_t* name;
};

// In enumeration order.
constexpr std::array<LangInfo, 24> kLangs{{
    {LangType::system, u"system", u"followerSystemLanguage", u""},
    {LangType::en, u"en", u"English", u"英语"},
    {LangType::zh, u"zh", u"简体中文", u"简体中文"},
    {LangType::zht, u"zht", u"繁體中文", u"繁體中文"},
    {LangType::ja, u"ja", u"日本語", u"日语"},
    {LangType::fr, u"fr", u"Français", u"法语"},
    {LangType::it, u"it", u"Italiano", u"意大利"},
    {LangType::de, u"de", u"Deutsch", u"德语"},
    {LangType::es, u"es", u"Español", u"西班牙语"},
    {LangType::pl, u"pl", u"Polski", u"波兰语"},
    {LangType::ru, u"ru", u"Русский", u"俄语"},
    {LangType::th, u"th", u"แบบไทย", u"泰语"},
    {LangType::ko, u"ko", u"한국인", u"韩语"},
    {LangType::pt, u"pt", u"Português", u"葡萄牙语"},
    {LangType::cs, u"cs", u"Čeština", u"捷克语"},
    {LangType::ar, u"ar", u"عربي", u"阿拉伯语"},
    {LangType::sk, u"sk", u"Slovenský jazyk", u"斯洛伐克语"},
    {LangType::el, u"el", u"Ελληνικά", u"希腊语"},
    {LangType::sv, u"sv", u"Svenska", u"瑞典语"},
    {LangType::sl, u"sl", u"Slovenščina", u"斯洛文尼亚语"},
    {LangType::vi, u"vi", u"Tiếng Việt", u"越南语"},
    {LangType::tr, u"tr", u"Türkçe", u"土耳其语"},
    {LangType::hu, u"hu", u"Magyar", u"匈牙利语"},
    {LangType::he, u"he", u"עִבְרִית", u"希伯来语"},
}};

const LangInfo& info(LangType type)
{
    // The enum value is the index, so each LangType member needs a row at its own position. A row
    // out of place would return another language's texts, and a missing one could lead to a read
    // past the array.
    return kLangs[static_cast<std::size_t>(type)];
}

} // namespace

const QList<LangType>& allLangTypes()
{
    static const QList<LangType> all = [] {
        QList<LangType> list;
        for (const LangInfo& lang : kLangs)
            list.append(lang.type);
        return list;
    }();
    return all;
}

QList<LangType> getAllLang()
{
    // Drops the first row, which must stay `system`; the 23 selectable languages remain.
    return allLangTypes().mid(1);
}

LangType langTypeFromValue(const QString& code)
{
    // The comparison is exact and case-sensitive. "zht" finds its row, but "zh-Hant" and an empty
    // code both end as English, so header codes can't be turned back into types here.
    for (const LangInfo& lang : kLangs) {
        if (QStringView(lang.code) == code)
            return lang.type;
    }
    return LangType::en;
}

QString langCode(LangType type)
{
    return QString::fromUtf16(info(type).code);
}

QString langString(LangType type)
{
    return QString::fromUtf16(info(type).string);
}

QString langName(LangType type)
{
    return QString::fromUtf16(info(type).name);
}

LocaleId langLocale(LangType type)
{
    switch (type) {
    case LangType::system:
        // `system` names no language, so it gets English; AppLang::changeLang resolves it to a
        // real language before asking for the locale.
        return LocaleId(QStringLiteral("en"));
    case LangType::zht:
        // "zht" is this table's own code; as a locale it is the language "zh" with the script
        // "Hant".
        return LocaleId(QStringLiteral("zh"), QStringLiteral("Hant"));
    default:
        return LocaleId(langCode(type));
    }
}

// Only the two Chinese types differ from the table: zh becomes "zh-Hans" and zht "zh-Hant", while
// de stays "de".
QString langHeaderCode(LangType type)
{
    switch (type) {
    case LangType::zh:
        return QStringLiteral("zh-Hans");
    case LangType::zht:
        return QStringLiteral("zh-Hant");
    default:
        return langCode(type);
    }
}

bool isZRH(LangType type)
{
    return type == LangType::zh || type == LangType::zht || type == LangType::ja || type == LangType::ko;
}

QString langTypeText(LangType type)
{
    return QStringLiteral("LangType.") + langCode(type);
}

/*
 * Turns language and country codes into their current forms and joins them with an optional script
 * into one locale name. The constructor sends both codes through the two lookup tables, so a
 * LocaleId built from codes holds no code that the tables list as deprecated. system() takes its
 * parts from Qt's system locale and goes through the same constructor, and toString() writes the
 * stored parts as the name.
 */
#include "l10n/locale_id.h"

#include <QHash>
#include <QLocale>

namespace {

// Deprecated language subtags of the IANA language subtag registry with a preferred value.
const QHash<QString, QString>& deprecatedLanguages()
{
    static const QHash<QString, QString> map{
        {"in", "id"},   {"iw", "he"},   {"ji", "yi"},   {"jw", "jv"},   {"mo", "ro"},
        {"aam", "aas"}, {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"},
        {"bjd", "drl"}, {"ccq", "rki"}, {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"},
        {"coy", "pij"}, {"cqu", "quh"}, {"drh", "khk"}, {"drw", "prs"}, {"gav", "dev"},
        {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"}, {"guv", "duz"}, {"hrr", "jal"},
        {"ibi", "opa"}, {"ilw", "gal"}, {"jeg", "oyb"}, {"kgc", "tdf"}, {"kgh", "kml"},
        {"koj", "kwv"}, {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"},
        {"kxe", "tvd"}, {"kzj", "dtp"}, {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"},
        {"meg", "cir"}, {"mst", "mry"}, {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"},
        {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"}, {"oun", "vaj"}, {"pcr", "adx"},
        {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"}, {"pry", "prt"},
        {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
        {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"},
        {"tne", "kak"}, {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"},
        {"xia", "acn"}, {"xkh", "waw"}, {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"},
        {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
    };
    return map;
}

const QHash<QString, QString>& deprecatedCountries()
{
    static const QHash<QString, QString> map{
        {"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"},
    };
    return map;
}

} // namespace

// The match is exact, so "IW" comes back unchanged while "iw" gives "he". No successor in the
// table is itself a key, so one lookup is enough.
QString currentLanguageCode(const QString& code)
{
    return deprecatedLanguages().value(code, code);
}

QString currentCountryCode(const QString& code)
{
    return deprecatedCountries().value(code, code);
}

// An absent country stays absent and an empty one stays empty; equality and toString() tell the
// two apart. The script is stored as given.
LocaleId::LocaleId(const QString& languageCode, std::optional<QString> scriptCode, std::optional<QString> countryCode)
    : m_language(currentLanguageCode(languageCode))
    , m_script(std::move(scriptCode))
    , m_country(countryCode ? std::optional<QString>(currentCountryCode(*countryCode)) : std::nullopt)
{
}

LocaleId LocaleId::system()
{
    const QLocale locale = QLocale::system();
    // The platform names a script only where it tells written forms apart ("zh-Hant-TW").
    std::optional<QString> script;
    const QStringList parts = locale.bcp47Name().split(QLatin1Char('-'));
    // A second part of four characters is the script: "zh-Hant-TW" gives "Hant", while the "US" of
    // "en-US" is left to the territory below.
    if (parts.size() > 1 && parts.at(1).size() == 4)
        script = parts.at(1);
    std::optional<QString> country;
    if (locale.territory() != QLocale::AnyTerritory)
        country = QLocale::territoryToCode(locale.territory());
    return LocaleId(QLocale::languageToCode(locale.language()), script, country);
}

QString LocaleId::toString() const
{
    QString text = m_language;
    if (m_script)
        text += QLatin1Char('_') + *m_script;
    // A country that is present but empty still adds its separator, so "zh" with an empty country
    // gives "zh_".
    if (m_country)
        text += QLatin1Char('_') + *m_country;
    return text;
}

/*
 * Checks how locale names are normalised and matched to a catalog. The small string tools are
 * tested alone through tables of input and expected output; resolve() is then tested with a
 * made-up set of catalogs, which it sees only through a predicate. The last test covers LocaleId,
 * which gives outdated codes in their current form.
 */
#include "l10n/locale_id.h"
#include "l10n/locale_name.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    const char* expected;
};

// Taking the array by reference lets N be deduced, so a table can grow without a count to keep.
template <size_t N>
void expectEach(QString (*tool)(const QString&), const NameCase (&cases)[N])
{
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tool(QString::fromLatin1(c.name)), QString::fromLatin1(c.expected));
    }
}

TEST(LocaleNameTest, CanonicalForm)
{
    // The separator becomes an underscore and a two-letter tail is capitalised, but "zh-hant"
    // keeps its small h and so stays a different name from "zh_Hant".
    const NameCase cases[] = {
        {"en-us", "en_US"}, {"C", "en_ISO"},     {"en", "en"},           {"zh_Hant", "zh_Hant"},
        {"en_US", "en_US"}, {"fil-ph", "fil_PH"}, {"de-DE", "de_DE"},    {"abcd", "abcd"},
        {"english", "english"}, {"zh-hant", "zh_hant"}, {"zh_Hant_TW", "zh_Hant_TW"}, {"ast-es", "ast_ES"},
    };
    expectEach(locale_name::canonicalized, cases);
}

TEST(LocaleNameTest, LanguagePart)
{
    const NameCase cases[] = {
        {"invalid", "in"}, {"e", "e"},     {"en_US", "en"}, {"EN-gb", "en"}, {"DE", "de"},
        {"fil_PH", "fil"}, {"zh_Hant", "zh"}, {"ENGLISH", "ENGLISH"}, {"", ""},
    };
    expectEach(locale_name::languagePart, cases);
}

TEST(LocaleNameTest, TwinsGoBothWays)
{
    // A name without a twin comes back unchanged, and so does one with a region: "iw_IL" is not
    // turned into "he_IL".
    const NameCase cases[] = {
        {"iw", "he"}, {"he", "iw"}, {"in", "id"}, {"id", "in"}, {"no", "nb"},
        {"nb", "no"}, {"tl", "fil"}, {"fil", "tl"}, {"de", "de"}, {"iw_IL", "iw_IL"},
    };
    expectEach(locale_name::twin, cases);
}

TEST(LocaleNameTest, ResolvesInOrderOfPreference)
{
    // "zh_Hant" must be found whole and not cut to "zh", while "iw_IL" matches neither whole nor
    // as "iw" and ends at the twin "he".
    const QSet<QString> catalogs{"en", "he", "zh", "zh_Hant", "pt", "nb", "fil"};
    auto known = [&](const QString& name) { return catalogs.contains(name); };
    const struct {
        const char* name;
        const char* expected;  // nullptr: nothing
    } cases[] = {
        {"zh_TW", "zh"},       {"zh_Hant", "zh_Hant"}, {"zh-Hant", "zh_Hant"}, {"pt_BR", "pt"},
        {"pt-br", "pt"},       {"iw", "he"},           {"iw_IL", "he"},        {"no", "nb"},
        {"tl_PH", "fil"},      {"EN", "en"},           {"xx", nullptr},        {"nl_NL", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> resolved = locale_name::resolve(QString::fromLatin1(c.name), known);
        if (c.expected)
            EXPECT_EQ(resolved, QString::fromLatin1(c.expected));
        else
            EXPECT_FALSE(resolved.has_value());
    }
}

TEST(LocaleIdTest, DeprecatedCodesAreReadInTheirCurrentForm)
{
    EXPECT_EQ(LocaleId("iw").languageCode(), "he");
    EXPECT_EQ(LocaleId("in").languageCode(), "id");
    EXPECT_EQ(LocaleId("mo").languageCode(), "ro");
    EXPECT_EQ(LocaleId("de", std::nullopt, QString("DD")).countryCode(), QString("DE"));
    EXPECT_EQ(LocaleId("zh", QString("Hant")).toString(), "zh_Hant");
    // A country that is present but empty still adds its separator, unlike std::nullopt.
    EXPECT_EQ(LocaleId("de", std::nullopt, QString()).toString(), "de_");
    EXPECT_EQ(LocaleId("zh", QString("Hant"), QString("TW")).toString(), "zh_Hant_TW");
}

} // namespace

/*
 * Pins down the tables behind LangType: the code, header code, locale, text form and list names
 * tied to a member, and the way back from a code to its member. The first test walks its own table
 * in step with allLangTypes(), so the order of the members is fixed as well as their values. The
 * others cover the shown names, the list without system and the fallback for codes that match
 * nothing.
 */
#include "l10n/lang_type.h"

#include <gtest/gtest.h>

namespace {

TEST(LangTypeTest, EveryMemberHasItsCodesLocaleAndHeader)
{
    // Rows stand in the order of allLangTypes(). The three spellings differ for zht: code "zht",
    // header "zh-Hant", locale "zh" with "Hant".
    const struct {
        LangType type;
        const char* code;
        const char* header;
        LocaleId locale;
        bool zrh;
    } cases[] = {
        {LangType::system, "system", "system", LocaleId("en"), false},
        {LangType::en, "en", "en", LocaleId("en"), false},
        {LangType::zh, "zh", "zh-Hans", LocaleId("zh"), true},
        {LangType::zht, "zht", "zh-Hant", LocaleId("zh", QString("Hant")), true},
        {LangType::ja, "ja", "ja", LocaleId("ja"), true},
        {LangType::fr, "fr", "fr", LocaleId("fr"), false},
        {LangType::it, "it", "it", LocaleId("it"), false},
        {LangType::de, "de", "de", LocaleId("de"), false},
        {LangType::es, "es", "es", LocaleId("es"), false},
        {LangType::pl, "pl", "pl", LocaleId("pl"), false},
        {LangType::ru, "ru", "ru", LocaleId("ru"), false},
        {LangType::th, "th", "th", LocaleId("th"), false},
        {LangType::ko, "ko", "ko", LocaleId("ko"), true},
        {LangType::pt, "pt", "pt", LocaleId("pt"), false},
        {LangType::cs, "cs", "cs", LocaleId("cs"), false},
        {LangType::ar, "ar", "ar", LocaleId("ar"), false},
        {LangType::sk, "sk", "sk", LocaleId("sk"), false},
        {LangType::el, "el", "el", LocaleId("el"), false},
        {LangType::sv, "sv", "sv", LocaleId("sv"), false},
        {LangType::sl, "sl", "sl", LocaleId("sl"), false},
        {LangType::vi, "vi", "vi", LocaleId("vi"), false},
        {LangType::tr, "tr", "tr", LocaleId("tr"), false},
        {LangType::hu, "hu", "hu", LocaleId("hu"), false},
        {LangType::he, "he", "he", LocaleId("he"), false},
    };
    // Both sizes must agree before the loop, because at() needs an index inside the list. A new
    // member therefore needs a row here.
    ASSERT_EQ(std::size(cases), size_t(allLangTypes().size()));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.code);
        EXPECT_EQ(allLangTypes().at(qsizetype(i)), c.type);
        EXPECT_EQ(langCode(c.type), c.code);
        EXPECT_EQ(langHeaderCode(c.type), c.header);
        EXPECT_EQ(langLocale(c.type), c.locale);
        EXPECT_EQ(isZRH(c.type), c.zrh);
        EXPECT_EQ(langTypeText(c.type), QStringLiteral("LangType.") + c.code);
        // "system" has to come back as system and not as the English given for unknown codes.
        EXPECT_EQ(langTypeFromValue(c.code), c.type);
    }
}

TEST(LangTypeTest, NamesShownInTheLists)
{
    EXPECT_EQ(langString(LangType::system), "followerSystemLanguage");
    EXPECT_EQ(langName(LangType::system), "");
    EXPECT_EQ(langString(LangType::zht), "繁體中文");
    EXPECT_EQ(langString(LangType::he), "עִבְרִית");
    EXPECT_EQ(langName(LangType::en), "英语");
    EXPECT_EQ(langName(LangType::it), "意大利");
}

TEST(LangTypeTest, AllLangLeavesOutSystem)
{
    const QList<LangType> all = getAllLang();
    // The 24 members less system leave 23.
    ASSERT_EQ(all.size(), 23);
    EXPECT_EQ(all.first(), LangType::en);
    EXPECT_EQ(all.last(), LangType::he);
    EXPECT_FALSE(all.contains(LangType::system));
}

TEST(LangTypeTest, UnknownCodeGivesEnglish)
{
    // Matching is exact: a capital, a trailing blank or the header spelling "zh-Hant" in place of
    // "zht" already counts as unknown.
    for (const char* code : {"nl", "", "EN", "zh-Hant", "zh_Hant", "fr "}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(langTypeFromValue(QString::fromLatin1(code)), LangType::en);
    }
}

} // namespace
